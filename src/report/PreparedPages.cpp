#include "report/PreparedPages.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace Qelvo {

PreparedPage& PreparedPages::addPage(const QSizeF& size)
{
    m_pages.push_back(PreparedPage{size, {}});
    return m_pages.back();
}

int PreparedPages::fontIndex(const TfrxFont& font)
{
    const auto it = std::find(m_fonts.begin(), m_fonts.end(), font);
    if (it != m_fonts.end())
        return int(it - m_fonts.begin());
    m_fonts.push_back(font);
    return int(m_fonts.size() - 1);
}

int PreparedPages::styleIndex(const PreparedStyle& style)
{
    const auto it = std::find(m_styles.begin(), m_styles.end(), style);
    if (it != m_styles.end())
        return int(it - m_styles.begin());
    m_styles.push_back(style);
    return int(m_styles.size() - 1);
}

QString PreparedPages::pageText(int index) const
{
    QStringList lines;
    for (const PreparedObject& object : page(index).objects)
        if (!object.text.isEmpty())
            lines << object.text;
    return lines.join(u'\n');
}

static QString num(double v)
{
    return QString::number(std::round(v * 10) / 10, 'f', 1);
}

static QString fontText(const TfrxFont& font)
{
    QString style;
    if (font.Style & fsBold)
        style += u'B';
    if (font.Style & fsItalic)
        style += u'I';
    if (font.Style & fsUnderline)
        style += u'U';
    return QStringLiteral("%1 %2%3").arg(font.Name, QString::number(font.Size), style.isEmpty() ? QString() : u' ' + style);
}

QString PreparedPages::dump() const
{
    QString out;
    QTextStream s(&out);
    for (int p = 0; p < count(); ++p) {
        const PreparedPage& pg = page(p);
        s << "page " << (p + 1) << " " << num(pg.size.width()) << "x" << num(pg.size.height()) << "\n";
        for (const PreparedObject& o : pg.objects) {
            const PreparedStyle& st = style(o.style);
            s << "  " << o.name << " " << num(o.rect.x()) << "," << num(o.rect.y()) << " " << num(o.rect.width())
              << "x" << num(o.rect.height());
            if (st.frame.Typ)
                s << " frame=" << st.frame.Typ << "/" << int(st.frame.Style);
            if (st.fill.isValid())
                s << " fill=" << st.fill.name();
            if (!o.text.isEmpty()) {
                s << " [" << fontText(font(st.font));
                if (st.hAlign != haLeft)
                    s << (st.hAlign == haRight ? " right" : st.hAlign == haCenter ? " center" : " block");
                s << "]";
                QString text = o.text;
                text.replace(u'\n', QStringLiteral("\\n"));
                s << " \"" << text << "\"";
                for (const TextRun& run : o.runs)
                    if (run.style || run.color.isValid())
                        s << " <" << run.start << "+" << run.length << " s" << run.style
                          << (run.color.isValid() ? u' ' + run.color.name() : QString()) << ">";
            }
            s << "\n";
        }
    }
    return out;
}

} // namespace Qelvo
