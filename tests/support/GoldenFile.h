#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <QTest>

// Golden files: expected outputs kept beside the tests (tests/<area>/golden/).
// Run a test with QELVO_UPDATE_GOLDEN=1 to write them from the current output,
// then review the diff before committing.
namespace Qelvo::Test {

/** \a name is relative to the tests folder, e.g. "report/golden/simple.txt". */
inline QString goldenPath(const QString& name)
{
    // CTest sets QELVO_SOURCE_DIR; a test started by hand falls back to its build's source dir.
    QString root = qEnvironmentVariable("QELVO_SOURCE_DIR");
    if (root.isEmpty())
        root = QStringLiteral(QELVO_TEST_SOURCE_DIR);
    return root + QStringLiteral("/tests/") + name;
}

/** Empty when `actual` equals the golden file; otherwise where they first differ. */
inline QString compareWithGolden(const QString& name, const QString& actual)
{
    const QString path = goldenPath(name);
    if (qEnvironmentVariableIntValue("QELVO_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("cannot write ") + path;
        out.write(actual.toUtf8());
        return {};
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("missing golden file %1 (run with QELVO_UPDATE_GOLDEN=1)").arg(path);
    const QStringList expected = QString::fromUtf8(in.readAll()).split(u'\n');
    const QStringList got = actual.split(u'\n');
    for (qsizetype i = 0; i < std::max(expected.size(), got.size()); ++i) {
        const QString e = i < expected.size() ? expected[i] : QStringLiteral("<end>");
        const QString g = i < got.size() ? got[i] : QStringLiteral("<end>");
        if (e != g)
            return QStringLiteral("%1 differs at line %2:\n expected: %3\n actual:   %4")
                .arg(name, QString::number(i + 1), e, g);
    }
    return {};
}

} // namespace Qelvo::Test

/** Fails (and ends) the calling test function when \a actual differs from the golden file \a name. */
#define QELVO_VERIFY_GOLDEN(name, actual)                                                                    \
    do {                                                                                                     \
        const QString qelvoGoldenDiff = Qelvo::Test::compareWithGolden(name, actual);                        \
        QVERIFY2(qelvoGoldenDiff.isEmpty(), qPrintable(qelvoGoldenDiff));                                    \
    } while (false)
