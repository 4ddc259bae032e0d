#pragma once

#include <QProcess>
#include <QString>

namespace Qelvo::Test {

/** The text of a PDF file as pdftotext -layout reads it: what a reader of the PDF sees. */
inline QString pdfText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), file, QStringLiteral("-") });
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace Qelvo::Test
