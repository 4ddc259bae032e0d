#pragma once

#include "report/PreparedPages.h"

#include <QRectF>

#include <memory>
#include <vector>

namespace Qelvo {

enum class BandKind;
class TfrxBand;
class TfrxComponent;
class TfrxReportPage;

/** Where a band sits on the design page: its title strip and, below it, its area. */
struct BandSlot
{
    TfrxBand* band = nullptr;
    QRectF label;
    QRectF area;
};

/**
 * The design page in report units: paper and margins, and the bands one
 * below the other in the order they print (by Top), each under a title strip.
 * The page grows past the paper when the bands need more room, so nothing is
 * ever out of reach.
 */
class DesignLayout
{
public:
    explicit DesignLayout(const TfrxReportPage& page);

    static constexpr double labelHeight = 17;
    static constexpr double bandGap = 6;

    const TfrxReportPage& page() const { return m_page; }
    QSizeF size() const { return m_size; }
    QSizeF paperSize() const { return m_paper; }
    /** The printable area of the paper (inside the margins). */
    QRectF printable() const { return m_printable; }
    const std::vector<BandSlot>& bands() const { return m_bands; }
    const BandSlot* slotOf(const TfrxComponent* band) const;
    /** An object's or a band's rectangle on the page (a band: its area). */
    QRectF rectOnPage(const TfrxComponent& object) const;

    /** The band whose title or area holds the point; nullptr when none. */
    const BandSlot* bandAt(const QPointF& point) const;

    /** The name of a kind of band as the designer shows it: "Dados mestre", "Rodapé de grupo" ... */
    static QString kindTitle(BandKind kind);
    /** "Dados mestre: master_Vendas (frxDBVendas)" and the like. */
    static QString bandTitle(const TfrxBand& band);

    /**
     * The page as prepared objects: band frames and fills and the objects with
     * their design text, so the painter that draws preview and PDF draws it.
     */
    std::unique_ptr<PreparedPages> preparedPage() const;

private:
    const TfrxReportPage& m_page;
    QSizeF m_size;
    QSizeF m_paper;
    QRectF m_printable;
    std::vector<BandSlot> m_bands;
};

} // namespace Qelvo
