#pragma once

#include "report/TfrxReport.h"

#include <functional>

namespace Qelvo::Testing {

/** A field row of a data source as the layout builder reads it. */
struct LayoutField
{
    QString name;
    QString title;
    QString type;      // "TEXTO", "NUMERO", "VALOR", "DATA"
    QString widthCm;   // text, as stored; not a number -> default width
    bool group = false;
    bool total = false;
};

/**
 * Places bands and text objects into a page step by step the way the
 * run-time layout generator does: group bands, the column-title band with the
 * report title, the data band, detail bands inside, then totals bands and the
 * grand total. Tests and the benchmark use it to drive the engine with the
 * objects and properties the real generator sets.
 */
class LayoutBuilder
{
public:
    explicit LayoutBuilder(TfrxReportPage* page);

    /**
     * One data source: kind 1 master, 2 detail, 3 subdetail. `children`
     * builds the data sources below it, between its data band and its totals.
     */
    void dataSource(int kind, const QString& name, TfrxDBDataset* dataSet, const QList<LayoutField>& fields,
                    const QString& description = {}, const std::function<void()>& children = {});

private:
    void groupBand(const LayoutField* field, const QString& text);
    void titleBand(const QList<LayoutField>& fields);
    void dataBand(int kind, const QList<LayoutField>& fields, const QString& bandName, TfrxDBDataset* dataSet);
    void totalsBand(const QList<LayoutField>& fields, TfrxDBDataset* dataSet, const QString& bandName);
    TfrxMemoView* memo(TfrxBand* band, const QString& text, double widthCm, const QString& type);
    TfrxSysMemoView* memoTotal(TfrxBand* band, const QString& text, double widthCm, const QString& type);
    static void applyFormat(TfrxMemoView* memo, const QString& type);

    TfrxReportPage* m_page;
    double m_top = 0;
    double m_memoLeft = 0;
    double m_topMemo = 0;
    QString m_title;
    QString m_dataSetName;
    bool m_grandTotal = false;
};

/** Rounds to four decimals, as the generator's fixed-point lengths do. */
double fixed4(double value);

} // namespace Qelvo::Testing
