#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

namespace Qelvo {

class DataSet;

/** Next sort flag of a shown field: N/empty -> A -> D -> N, or back to A while the field is grouped. */
QString nextOrdenar(const QString& ordenar, const QString& agrupar);

/** Flags after switching grouping: agrupar S <-> N; switching it on turns any sort but "N" into "A". */
struct GroupingFlags
{
    QString ordenar;
    QString agrupar;
};
GroupingFlags toggledAgrupar(const QString& ordenar, const QString& agrupar);

/** Next total flag: S <-> N (empty counts as N). */
QString nextTotalizar(const QString& totalizar);

/**
 * Whether a field of type \a fieldType prints as text (field_type "TEXTO",
 * or any type that reads neither as a number nor as a date): a total of it
 * would print 0 in every subtotal, so it cannot be totalled.
 */
bool isTextField(const QString& fieldType);

/**
 * Why report \a reportId cannot draw its chart of totals ("Gráfico dos
 * totais"), naming the first master that cannot: a master needs a grouped
 * field (Agrupar) and a totalled field (Totalizar, a number) of its own or,
 * when it totals nothing, in one of its details or subdetails. Reads the
 * shown fields of the report's data sources through the gateway. Empty when
 * every master can draw it (or the report has no master).
 */
QString totalsChartProblem(qint32 reportId);

/**
 * Reads a width in centimetres as the user typed it: the locale's decimal
 * separator or a point. Returns false for anything that is not a number
 * greater than zero.
 */
bool parseFieldWidth(const QString& text, double& width);

/**
 * The field window's work on one data source (SelectedNodeId), without
 * widgets: linking a repository entry, the two cached-update data sets of
 * available and shown fields (FieldsDataSet, SelectedFieldsDataSet in the
 * wizard state, owned here), and every action on them. Every change is
 * written at once through the field controller and the gateway.
 *
 * Actions act on the data sets' current rows; before a repository entry is
 * linked (no data sets) and on empty grids they do nothing.
 */
/** What linking a repository entry came to. */
enum class LinkResult {
    Linked, ///< linked and fields generated
    Declined, ///< the user answered No: nothing changed
    Refused, ///< the SQL is not in the select layout (the user was told): nothing changed
};

class FieldConfiguration
{
public:
    FieldConfiguration();
    ~FieldConfiguration();
    FieldConfiguration(const FieldConfiguration&) = delete;
    FieldConfiguration& operator=(const FieldConfiguration&) = delete;

    /**
     * Links the data source to repository entry \a repoId and generates its
     * fields from the entry's SQL. With \a ask (the user picked the entry) it
     * first asks, naming \a repoTitle, and then replaces the data source's
     * field rows. All of it is one transaction: an SQL text that fails or is
     * not in the select layout leaves link and fields as they were; errors
     * propagate.
     */
    LinkResult linkRepository(qint32 repoId, const QString& repoTitle, bool ask);

    /**
     * The repository entry data source \a nodeId is linked to as stored
     * (qelvo_reports.id_reposql; 0 when none). The field window starts from
     * it: an entry merely selected in another window is no request to relink.
     */
    static qint32 storedRepository(qint32 nodeId);

    bool isOpen() const { return m_fields != nullptr; }
    DataSet* fields() const { return m_fields.get(); }
    DataSet* selectedFields() const { return m_selected.get(); }

    /** Reopens both data sets (available fields by title, shown fields by position). */
    void AtualizaGrids();

    /** Shows the current available field in the report (last position), or selects it when shown. */
    void addCurrentField();
    /** Takes the current shown field out of the report; other positions stay. */
    void removeCurrentField();
    /** Moves the current shown field one place up (-1) or down (+1) and renumbers. */
    void moveCurrentField(int step);

    /** Asks a new title for the current available field; true when it was written. */
    bool editTitle();
    /** The same for the current shown field (the same row of the available ones). */
    bool editShownTitle();
    /**
     * Asks a new width in cm for the current available field; a width that is
     * no positive number is refused. The shown fields are read again (they
     * would write the old width back), the available ones are not.
     */
    bool editWidth();
    /** Writes a title typed in place into the current available field, as editTitle does. */
    bool setTitle(const QString& title);
    /** The same for the current shown field. */
    bool setShownTitle(const QString& title);
    /** Writes a width typed in place into the current available field, as editWidth does. */
    bool setWidth(const QString& typed);

    void toggleOrdenar();
    void toggleAgrupar();
    /**
     * Switches the total of the current shown field. Switching it on for a
     * text field is refused with a message saying why (isTextField); nothing
     * is stored then. True when the flag was written.
     */
    bool toggleTotalizar();

private:
    void setFlags(const QList<QPair<const char*, QString>>& flags, bool renumber);
    void publish();
    /** Reads the shown fields again, the current one staying current. */
    void rereadShownFields();
    /** Makes the available field of the current shown one current. */
    bool locateShownInAll();

    std::unique_ptr<DataSet> m_fields;
    std::unique_ptr<DataSet> m_selected;
};

} // namespace Qelvo
