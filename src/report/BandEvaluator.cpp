/*
 * Turns report bands into positioned page objects in two stages. compile() runs once per band: it
 * registers fonts and styles with the prepared pages, splits each memo's text into literal and
 * expression parts, parses the expressions, and flags memos that use page numbers. evaluate() runs
 * each time a band prints. It evaluates the parts for the current rows, lays out each text with
 * the measurer and, in a stretched band, grows the band and resizes its memos. Page-dependent
 * memos are recorded as DeferredText, and finish() later fills in their page parts.
 */
#include "report/BandEvaluator.h"

#include <algorithm>

#include "core/Errors.h"
#include "report/ChartDrawing.h"
#include "report/DisplayFormat.h"
#include "report/ExpressionParser.h"
#include "report/TfrxBands.h"
#include "report/TfrxChartView.h"
#include "report/TfrxMemoView.h"

#include <QCoreApplication>

namespace Qelvo {

namespace {
// Gives the helpers in this namespace tr() under the BandEvaluator translation context.
struct BandEvaluatorTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::BandEvaluator)
};

// An expression's error names the object holding it: a report has many.
[[noreturn]] void rethrowNamed(const Error& error, const TfrxMemoView& memo, const TfrxBand& band)
{
    // The original message is kept but prefixed with the object and band names. Parse errors from
    // compile() and evaluation errors from evaluate() both leave through here.
    throw Error(BandEvaluatorTexts::tr("Objeto \"%1\" da banda \"%2\": %3")
                    .arg(memo.name(), band.name(), error.message()));
}
} // namespace

BandEvaluator::BandEvaluator(PreparedPages& pages, TextMeasurer& measurer)
    : m_pages(pages)
    , m_measurer(measurer)
{
}

std::unique_ptr<CompiledBand> BandEvaluator::compile(const TfrxBand& band, Expr::Scope& scope)
{
    auto compiled = std::make_unique<CompiledBand>();
    compiled->band = &band;
    // A band gets a frame object only when it has a frame type or a valid colour. Otherwise
    // frameStyle stays -1 and evaluate() adds no frame.
    if (band.Frame.Typ || band.Color.isValid()) {
        PreparedStyle style;
        style.font = m_pages.fontIndex(band.Font);
        style.frame = band.Frame;
        style.fill = band.Color;
        compiled->frameStyle = m_pages.styleIndex(style);
    }
    for (const auto& child : band.children()) {
        // Only memo children are compiled here; other children are skipped.
        const auto* memo = dynamic_cast<const TfrxMemoView*>(child.get());
        if (!memo)
            continue;
        CompiledMemo cm;
        cm.memo = memo;
        PreparedStyle style;
        style.font = m_pages.fontIndex(memo->Font);
        style.fill = memo->Color;
        style.frame = memo->Frame;
        style.hAlign = memo->HAlign;
        style.vAlign = memo->VAlign;
        style.wordWrap = memo->WordWrap;
        cm.style = m_pages.styleIndex(style);
        // Windows line ends become "\n" once, so offsets of tags and lines agree.
        QString text = memo->Text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        // Each part is either a literal kept as it is or an expression parsed once here, so
        // evaluate() does no parsing per row.
        for (const Expr::TextPart& part : Expr::splitText(text, memo->AllowExpressions)) {
            CompiledMemo::Part p;
            if (part.isExpression) {
                try {
                    p.expression = Expr::parse(part.text, scope);
                } catch (const Error& e) {
                    rethrowNamed(e, *memo, band);
                }
                // A single part that uses page numbers marks the whole memo as page-dependent.
                cm.pageDependent = cm.pageDependent || p.expression.usesPageNumbers;
            } else {
                p.literal = part.text;
            }
            cm.parts.push_back(std::move(p));
        }
        compiled->memos.push_back(std::move(cm));
    }
    return compiled;
}

QString BandEvaluator::partText(const CompiledMemo::Part& part, const TfrxMemoView& memo) const
{
    // A null root marks a literal part.
    if (!part.expression.root)
        return part.literal;
    const QVariant value = part.expression.root->eval();
    // For a bare field reference, the field's own display text is also handed to formatValue.
    if (part.expression.bareField) {
        const QString fieldText = part.expression.bareField->displayText();
        return formatValue(value, memo.DisplayFormat, &fieldText);
    }
    return formatValue(value, memo.DisplayFormat);
}

void BandEvaluator::setText(PreparedObject& object, const QList<TextPiece>& pieces, const CompiledMemo& memo)
{
    // Markup is parsed only when HTML tags are allowed and some literal piece contains '<'. A '<'
    // that appears only inside a data value never turns markup on.
    const bool markup = memo.memo->AllowHTMLTags
        && std::any_of(pieces.begin(), pieces.end(),
            [](const TextPiece& p) { return !p.data && p.text.contains(u'<'); });
    if (markup) {
        // Tags come from the object's own text only; values print as they are.
        RichTextBuilder builder;
        for (const TextPiece& piece : pieces) {
            // Data pieces are appended as plain text, so any tag characters in a value print as
            // written.
            if (piece.data)
                builder.appendPlain(piece.text);
            else
                builder.appendMarkup(piece.text);
        }
        RichText rich = builder.take();
        object.text = std::move(rich.plain);
        object.runs = std::move(rich.runs);
    } else if (pieces.size() == 1) {
        object.text = pieces.front().text; // shares the value's text: many objects print the same
        // Clearing matters in finish(), where the object may still hold runs from its earlier
        // text.
        object.runs.clear();
    } else {
        QString text;
        for (const TextPiece& piece : pieces)
            text += piece.text;
        object.text = std::move(text);
        object.runs.clear();
    }
}

BandInstance BandEvaluator::evaluate(const CompiledBand& band, double width)
{
    BandInstance result;
    // The band starts at its designed height, and only stretching can raise it.
    result.height = band.band->Height;
    const bool stretched = band.band->Stretched;
    if (band.frameStyle >= 0) {
        PreparedObject frame;
        frame.name = band.band->name();
        frame.style = band.frameStyle;
        result.objects.push_back(std::move(frame));
    }
    // Memo objects follow the optional frame object, so memo i sits at firstMemo + i in the second
    // pass.
    const size_t firstMemo = result.objects.size();
    std::vector<double> needed; // text height + padding, per memo
    needed.reserve(band.memos.size());

    for (const CompiledMemo& cm : band.memos) {
        const TfrxMemoView& memo = *cm.memo;
        PreparedObject object;
        object.name = memo.name();
        object.style = cm.style;
        object.rect = QRectF(memo.Left, memo.Top, memo.Width, memo.Height);
        QList<TextPiece> pieces;
        pieces.reserve(qsizetype(cm.parts.size()));
        try {
            if (cm.pageDependent) {
                DeferredText deferred;
                // This is the index the object will have once it is pushed at the end of this loop
                // body.
                deferred.object = result.objects.size();
                deferred.memo = &cm;
                for (const CompiledMemo::Part& part : cm.parts) {
                    // Page parts are evaluated now with the current page numbers to size the text,
                    // but their slot in partTexts is left empty for finish() to fill. The other
                    // parts' texts are kept.
                    const bool later = part.expression.root && part.expression.usesPageNumbers;
                    const QString piece = partText(part, memo); // current page numbers: a fair size estimate
                    deferred.partTexts << (later ? QString() : piece);
                    // The second field marks expression values as data for setText.
                    pieces.append({ piece, part.expression.root != nullptr });
                }
                result.deferred.push_back(std::move(deferred));
            } else {
                for (const CompiledMemo::Part& part : cm.parts)
                    pieces.append({ partText(part, memo), part.expression.root != nullptr });
            }
        } catch (const Error& e) {
            rethrowNamed(e, memo, *band.band);
        }
        setText(object, pieces, cm);
        const auto placement
            = m_measurer.place(object.text, object.runs, m_pages.style(cm.style), object.rect.size());
        object.singleLine = placement.singleLine;
        object.textPos = placement.textPos;
        // needed holds, for each memo, the height its text takes plus the gap above and below it.
        needed.push_back(placement.textHeight + 2 * textGapY);
        // Every stretching memo can push the band's bottom down. A memo at Top 10 that needs 34
        // makes the band at least 44 high.
        if (stretched && memo.StretchMode != smDontStretch)
            result.height = std::max(result.height, memo.Top + needed.back());
        result.objects.push_back(std::move(object));
    }

    // This pass runs only after every memo is measured, because smMaxHeight depends on the final
    // band height.
    if (stretched) {
        for (size_t i = 0; i < band.memos.size(); ++i) {
            const TfrxMemoView& memo = *band.memos[i].memo;
            PreparedObject& object = result.objects[firstMemo + i];
            double height = object.rect.height();
            if (memo.StretchMode == smMaxHeight)
                height = result.height - memo.Top;
            else if (memo.StretchMode == smActualHeight)
                height = std::max(height, needed[i]);
            // An unchanged height skips the second layout.
            if (height == object.rect.height())
                continue;
            object.rect.setHeight(height);
            if (memo.VAlign != vaTop) // the text moves with the new height
                object.textPos
                    = m_measurer
                          .place(object.text, object.runs, m_pages.style(object.style), object.rect.size())
                          .textPos;
        }
    }
    // Charts are added after stretching, at their designed position, and they do not affect the
    // band height.
    for (const CompiledChart& chart : band.charts)
        addChart(chart, result);
    if (band.frameStyle >= 0)
        result.objects.front().rect = QRectF(0, 0, width, result.height);
    return result;
}

void BandEvaluator::addChart(const CompiledChart& compiled, BandInstance& instance)
{
    const TfrxChartView& chart = *compiled.chart;
    // The chart's marks are appended to the instance's objects, placed from the chart's Left and
    // Top.
    drawChart(chart, *compiled.series, QPointF(chart.Left, chart.Top), m_pages, m_measurer, instance.objects);
}

void BandEvaluator::finish(const DeferredText& deferred, PreparedObject& object)
{
    // Only page parts are evaluated again. The other parts reuse the texts kept by evaluate(), so
    // their values stay as they were when the band printed, whatever the data holds now.
    const CompiledMemo& cm = *deferred.memo;
    QList<TextPiece> pieces;
    for (size_t i = 0; i < cm.parts.size(); ++i) {
        const CompiledMemo::Part& part = cm.parts[i];
        pieces.append(
            { part.expression.root && part.expression.usesPageNumbers ? partText(part, *cm.memo)
                                                                      : deferred.partTexts[qsizetype(i)],
                part.expression.root != nullptr });
    }
    setText(object, pieces, cm);
    // The rect keeps its size, so a longer final text, such as a larger page total, is placed
    // within the height chosen during evaluate().
    const auto placement
        = m_measurer.place(object.text, object.runs, m_pages.style(object.style), object.rect.size());
    object.singleLine = placement.singleLine;
    object.textPos = placement.textPos;
}

} // namespace Qelvo
