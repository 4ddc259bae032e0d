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

/**
 * The composed SQL of one data source of a report run, and the readable
 * description of its filters. The two travel apart, so that nothing either
 * holds ("|" included) can move text from one into the other.
 */
struct TFilterText
{
    QString id; ///< the data source's id_report in decimal
    QString description; ///< empty when no filter applies
    QString name; ///< the data source's name (relatorio)
    qint32 masterId = 0; ///< 0 for a master; else the master whose filter box prints this description
    QString sql;
    bool hasCommand = true; ///< false: the data source has no SQL command of the repository yet

    /**
     * The entry as text, as the SQL file under temp/ keeps it: the
     * description and "|" in front of the SQL when there is a description
     * (or when the SQL itself holds "|", so that the first "|" always
     * separates them).
     */
    QString stored() const;
};

/** The composed entries of a report run, one per data source. */
using TFilterTexts = QList<TFilterText>;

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

    /** Hands \a connection to the wizard: the connection and its server family, always together. */
    void useConnection(Connection* connection);

    void reset() { *this = WizardState(); }
};

WizardState& wizardState();

/** The wizard's connection; raises a DatabaseError when there is none. */
Connection& activeConnection();

} // namespace Qelvo
