#pragma once

// Both PDF writers on the same prepared pages, read back with poppler's tools:
// the direct writer's pages must raster like the Qt writer's (antialiasing
// aside) and give the same text.

#include "report/PreparedPages.h"
#include "report/TfrxPDFExport.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace Qelvo::Test {

/** Standard output of a program, or "<program failed: ...>" when it fails. */
inline QString runTool(const QString& program, const QStringList& args, QString* errors = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2%3>")
            .arg(program, QString::fromLocal8Bit(p.readAllStandardError()),
                QString::fromLocal8Bit(p.readAllStandardOutput()));
    if (errors)
        *errors = QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline void writePdf(const PreparedPages& pages, const QString& file, TfrxPDFExport::Engine engine)
{
    TfrxPDFExport pdf;
    pdf.FileName = file;
    pdf.PdfEngine = engine;
    pdf.exportPages(pages);
}

/** The pages of \a file at \a dpi, greyscale. */
inline QList<QImage> rasterPages(const QString& file, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("p"));
    runTool(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-png"), file,
            prefix });
    QList<QImage> images;
    QStringList names = QDir(dir.path()).entryList({ QStringLiteral("p-*.png") }, QDir::Files, QDir::Name);
    // pdftoppm numbers pages with as many digits as the last one needs: sorted by name is page order.
    for (const QString& name : std::as_const(names))
        images << QImage(dir.filePath(name)).convertToFormat(QImage::Format_Grayscale8);
    return images;
}

/**
 * Where two rasters of a page differ by more than antialiasing: a pixel
 * counts when no pixel of the other image within one pixel of it is within
 * \a tolerance grey levels (edges land a fraction of a pixel apart, so their
 * grey levels move by one neighbour at most). Empty when they agree.
 */
inline QString rasterDifference(const QImage& a, const QImage& b, int tolerance = 80)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(a.width())
            .arg(a.height())
            .arg(b.width())
            .arg(b.height());
    const auto near = [&](const QImage& x, const QImage& y, int px, int py) {
        const int v = x.constScanLine(py)[px];
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int qx = px + dx, qy = py + dy;
                if (qx >= 0 && qy >= 0 && qx < y.width() && qy < y.height()
                    && std::abs(v - int(y.constScanLine(qy)[qx])) <= tolerance)
                    return true;
            }
        return false;
    };
    int count = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.constScanLine(y)[x] != b.constScanLine(y)[x] && (!near(a, b, x, y) || !near(b, a, x, y))) {
                if (!count++)
                    first = QPoint(x, y);
            }
    if (!count)
        return {};
    return QStringLiteral("%1 pixels differ, the first at %2,%3").arg(count).arg(first.x()).arg(first.y());
}

/**
 * Compares the direct writer's file \a direct with the Qt writer's \a qt of
 * the same \a pageCount pages: text (pdftotext, in reading order), every
 * page's raster at 100 dpi, and qpdf's check of the direct writer's file.
 * Empty when all agree.
 */
inline QString comparePdfFiles(const QString& direct, const QString& qt, int pageCount)
{
    // In reading order. (With -layout the count of spaces between columns can
    // differ by one: Qt's writer states glyph widths some thousandths narrower
    // than the font's, and -layout measures gaps with them.)
    const QString textA = runTool(QStringLiteral("pdftotext"), { direct, QStringLiteral("-") });
    const QString textB = runTool(QStringLiteral("pdftotext"), { qt, QStringLiteral("-") });
    if (textA != textB)
        return QStringLiteral("pdftotext differs:\n--- direct\n%1\n--- qt\n%2").arg(textA, textB);
    QString warnings;
    const QString check = runTool(QStringLiteral("qpdf"), { QStringLiteral("--check"), direct }, &warnings);
    if (!check.contains(QStringLiteral("No syntax or stream encoding errors")) || !warnings.isEmpty())
        return QStringLiteral("qpdf --check: %1 %2").arg(check, warnings);
    const QList<QImage> a = rasterPages(direct, 100);
    const QList<QImage> b = rasterPages(qt, 100);
    if (a.size() != b.size() || a.size() != pageCount)
        return QStringLiteral("pages: direct %1, qt %2, prepared %3")
            .arg(a.size())
            .arg(b.size())
            .arg(pageCount);
    for (qsizetype i = 0; i < a.size(); ++i)
        if (const QString d = rasterDifference(a[i], b[i]); !d.isEmpty())
            return QStringLiteral("page %1: %2").arg(i + 1).arg(d);
    return {};
}

/** Writes \a pages with both writers into \a dir and compares them (comparePdfFiles()). */
inline QString compareWriters(const PreparedPages& pages, const QString& dir)
{
    const QString direct = QDir(dir).filePath(QStringLiteral("direct.pdf"));
    const QString qt = QDir(dir).filePath(QStringLiteral("qt.pdf"));
    writePdf(pages, direct, TfrxPDFExport::Engine::Direct);
    writePdf(pages, qt, TfrxPDFExport::Engine::Qt);
    return comparePdfFiles(direct, qt, pages.count());
}

} // namespace Qelvo::Test
