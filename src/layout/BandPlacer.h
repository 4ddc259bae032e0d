#pragma once

#include "layout/FixedPoint.h"
#include "layout/LayoutField.h"

#include <functional>
#include <vector>

namespace Qelvo {

class TfrxBand;
class TfrxDataBand;
class TfrxDBDataset;
class TfrxGroupFooter;
class TfrxGroupHeader;
class TfrxMemoView;
class TfrxReportPage;
class TfrxSysMemoView;

/**
 * Places the generated layout of a report into its page: group bands, the
 * column-title band with the report title, the data band, and the totals
 * bands, with every object's geometry, font and format. Pure: it works on the
 * page only, from field values already read, so the engine's tests and
 * benchmark drive exactly what a report run generates.
 *
 * Bands stand in creation order: each new band's Top is 10 units below the
 * previous one. Lengths are four-decimal fixed point (see Fixed4).
 */
/**
 * A totalled field of a detail or subdetail, as the totals of the data
 * sources above it take it: summed over that data band's printed rows.
 */
struct RolledTotal
{
    LayoutField field;
    QString dataSetName; ///< the report data set (frxDBFaturas)
    QString bandName; ///< the data band whose rows it sums (detail_Faturas)
};

class BandPlacer
{
public:
    explicit BandPlacer(TfrxReportPage* page);

    /** The row height: 0.5 cm. */
    static Fixed4 rowHeight();

    /**
     * Every band of one data source, in order: the outer group band with the
     * filter description and the report title (masters), one group band per
     * group field, the column titles, the data band, then \a children (the
     * data sources below it), one totals band per group field and the grand
     * total (masters). A master without rows gets its box, its column titles
     * and a line saying no row met the filter instead of data and totals.
     * Raises a ConversionError naming a field whose width is outside the page.
     */
    void placeDataSource(
        const LayoutSource& source, TfrxDBDataset* dataSet, const std::function<void()>& children = {});

    /** The box of the last master placed (filter description and notices). */
    TfrxGroupHeader* lastFilterBox() const { return FFilterBox; }
    /** Whether the last master placed got the chart of totals it asked for (LayoutSource::totalsChart). */
    bool lastChartDrawn() const { return m_chartDrawn; }

    /** A master as placed: what it was placed from and the bands it (and its details) got. */
    struct PlacedMaster
    {
        LayoutSource source;
        TfrxDBDataset* dataSet = nullptr;
        int top = 0; ///< the Top of its first band; the others follow by 10
        std::vector<TfrxBand*> bands;
    };
    const std::vector<PlacedMaster>& placedMasters() const { return m_masters; }
    /**
     * Lays the master \a index out again as one whose rows all stayed out:
     * its box, its column titles and the no-rows line, in the place its bands
     * held. For a master whose every row was left out for want of detail rows
     * (known only once the report is prepared).
     */
    void replaceWithNoRows(size_t index);

    /**
     * Fills a master's box: "Filtro dos Dados" with the description when
     * there is one, then each notice on its own line. Empty, the box takes no
     * room. A run calls it again when it learns of a notice after preparing.
     */
    static void fillFilterBox(TfrxGroupHeader* band, const QString& description, const QStringList& notices);

    // The steps, as a run calls them.
    /** A group band for \a field, or with none the master's outer band carrying \a text (the description). */
    void CriaBandaGrupo(const LayoutField* field, const QString& text);
    void CriaBandaTitulos(const QList<LayoutField>& fields);
    void CriaBandaDados(CatalogueKind kind, const QList<LayoutField>& fields, const QString& bandName,
        TfrxDBDataset* dataSet);
    /**
     * One totals band: a sum under every totalled field's column and \a label
     * ("Total País: [value]", "Total geral", formatted as \a labelType) at
     * its left. No band without a totalled field.
     */
    void CriaBandaTotais(const QList<LayoutField>& fields, TfrxDBDataset* dataSet, const QString& bandName,
        const QString& label = {}, const QString& labelType = QStringLiteral("TEXTO"),
        const QList<RolledTotal>& rolled = {});
    /**
     * The chart band after a master's grand total: the first totalled field
     * per value of the first (outermost) group field, titled "<total> por
     * <group>"; a line over dates, else horizontal bars. None when the fields
     * have no group or no total (canChartTotals).
     */
    void CriaBandaGrafico(const QList<LayoutField>& fields, TfrxDBDataset* dataSet, const QString& bandName,
        const QList<RolledTotal>& rolled = {});
    /**
     * Whether the fields give a chart of totals: a group field and a totalled
     * one, or, when the master totals nothing, a totalled field of a detail
     * (\a rolled).
     */
    static bool canChartTotals(const QList<LayoutField>& fields, const QList<RolledTotal>& rolled = {});
    /** The title of a chart of totals: "VALOR TOTAL por CLIENTE". */
    static QString chartTitle(const QString& totalTitle, const QString& groupTitle);
    /** The data band of a master without rows: one line saying so, printed once. */
    void CriaBandaSemDados(const QString& bandName);
    TfrxMemoView* CriaMemo(TfrxBand* owner, const QString& text, Fixed4 widthCm, const QString& fieldType);
    TfrxSysMemoView* CriaMemoTotal(
        TfrxBand* owner, const QString& text, Fixed4 widthCm, const QString& fieldType);

private:
    void placeSource(
        const LayoutSource& source, TfrxDBDataset* dataSet, const std::function<void()>& children);
    /** Puts \a memo at FMemoLeft with the field type's format and advances FMemoLeft by its width. */
    void place(TfrxMemoView* memo, Fixed4 widthCm, Fixed4 defaultWidthCm, const QString& fieldType);
    Fixed4 widthOf(const LayoutField& field, Fixed4 fallbackCm) const;
    void labelTotals(TfrxGroupFooter* band, const QString& label, const QString& type, Fixed4 roomCm);
    void checkWidths(const QList<LayoutField>& fields) const;
    /** The rolled totals' titles and sums after FMemoLeft, or right-aligned on a line of their own. */
    void placeRolledTotals(TfrxGroupFooter* band, const QList<RolledTotal>& rolled);

    /** Per data source being placed, the totals of the data sources below it, as they are placed. */
    std::vector<QList<RolledTotal>> m_rolling;
    bool m_chartDrawn = false;
    std::vector<PlacedMaster> m_masters;
    TfrxDataBand* m_lastDataBand = nullptr;

    Fixed4 FTopMemo;
    QString FTitulo;
    Fixed4 FMemoLeft;
    Fixed4 FHeight;
    int FTop = 0;
    TfrxReportPage* FPage = nullptr;
    TfrxGroupHeader* FFilterBox = nullptr;
    bool FTotalizadorGeral = false;
};

} // namespace Qelvo
