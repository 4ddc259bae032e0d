#pragma once

#include "db/ServerKind.h"

#include <QString>
#include <QStringList>

namespace Qelvo {

class Connection;
class DataSet;
class TfrxReport;

/** Catalogue data a tree node carries (the catalogue row it stands for). */
struct TMyTreeNodeFields
{
    qint32 ID = 0; ///< id_report (0 for the root)
    qint32 ID_Pai = 0; ///< id_report_pai (0 at the top level)
    qint32 ID_RepoSQL = 0; ///< id_reposql (0 when none is linked)
    QString Caption; ///< relatorio, also the node's text
    QString Tipo; ///< modulo, submodulo, relatorio, 1-master, 2-detail, 3-subdetail
    QString SqlReport; ///< kept for compatibility; nothing fills it
};

/** Name=value list where the name is a data source id and the value its composed SQL. */
using TFilterTexts = QList<QPair<QString, QString>>;

/**
 * The state the wizard's windows share: the current catalogue selection and
 * the objects handed to the wizard by the main window. One process-wide
 * instance (wizardState()); windows and controllers read and write it on the
 * user-interface thread only. reset() brings it back to its start values.
 */
struct WizardState
{
    QString ReportIdList;
    TFilterTexts FilterTexts;
    TfrxReport* ReportComponent = nullptr;
    Connection* ActiveConnection = nullptr;
    qint32 SelectedNodeId = 0;
    qint32 SelectedParentId = 0;
    qint32 SelectedRepoSqlId = 0;
    QString SelectedNodeType;
    QString SelectedNodeCaption;
    TServerKind ServerKind = skMySQL;
    DataSet* FieldsDataSet = nullptr;
    DataSet* SelectedFieldsDataSet = nullptr;
    QString SelectedReportTitle;

    void reset() { *this = WizardState(); }
};

WizardState& wizardState();

/**
 * 1-based position of the last occurrence of \a sub in \a text, case-sensitive;
 * 0 when it does not occur or \a sub is empty.
 */
int LastPos(const QString& sub, const QString& text);

/**
 * An id read as text: NULL, empty or not a number all mean "none" (0), as the
 * catalogue reads its parent and repository ids. \a isNumber tells which it was.
 */
qint32 integerOrZero(const QString& text, bool* isNumber = nullptr);

} // namespace Qelvo
