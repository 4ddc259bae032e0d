// Texts that become SQL literals round-trip exactly and never change what a
// statement does, on every family.
#include "db/DataSet.h"
#include "db/SqlLiteral.h"
#include "support/TestDatabases.h"

#include <QTest>

using namespace Qelvo;

class tst_Literals : public QObject
{
    Q_OBJECT

private:
    // Each text breaks naive quoting in its own way: an embedded quote, a backslash before a
    // quote, injection fragments, path backslashes, LIKE wildcards, CR/LF breaks, non-ASCII
    // letters, a lone backslash and a pair of quotes. In roundTrip a text's position gives its row
    // id (index + 1).
    static QStringList awkwardTexts()
    {
        return {
            QStringLiteral("O'Brien"),
            QStringLiteral("a\\' OR 1=1 -- "),
            QStringLiteral("x' OR 'a'='a"),
            QStringLiteral("C:\\temp\\novo"),
            QStringLiteral("100% _certo_"),
            QStringLiteral("linha 1\r\nlinha 2\nlinha 3"),
            QStringLiteral("São Paulo — ação, maçã, €"),
            QStringLiteral("\\"),
            QStringLiteral("''"),
        };
    }

private Q_SLOTS:
    // Each row pairs a server kind and a raw text with the exact literal quotedLiteral must
    // return. The kind is stored as int and cast back to TServerKind in quoting().
    void quoting_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("literal");
        // A single quote is doubled inside the surrounding quotes: O'Brien becomes 'O''Brien'.
        QTest::newRow("quote sqlite") << int(skSQLite) << "O'Brien"
                                      << "'O''Brien'";
        // On SQLite, PostgreSQL and Firebird a backslash is an ordinary character, so a\b comes
        // back unchanged inside the quotes.
        QTest::newRow("backslash sqlite") << int(skSQLite) << "a\\b"
                                          << "'a\\b'";
        QTest::newRow("backslash postgres") << int(skPostgreSQL) << "a\\b"
                                            << "'a\\b'";
        QTest::newRow("backslash firebird") << int(skFirebird) << "a\\b"
                                            << "'a\\b'";
        // For MySQL both the backslash and the quote are doubled: a\'b becomes 'a\\''b'. The
        // server then reads one literal backslash and one literal quote, and the quote does not
        // close the string.
        QTest::newRow("backslash mysql") << int(skMySQL) << "a\\'b"
                                         << "'a\\\\''b'";
        // An empty text still gives a two-quote literal rather than NULL or nothing.
        QTest::newRow("empty") << int(skMySQL) << ""
                               << "''";
    }
    void quoting()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, literal);
        QCOMPARE(quotedLiteral(text, TServerKind(kind)), literal);
    }

    void roundTrip_data() { Test::addFamilyRows(); }
    void roundTrip()
    {
        QFETCH(QString, family);
        auto c = Test::openConnection(family);
        const TServerKind kind = c->serverKind();
        // Dropping first lets a table left behind by an interrupted earlier run not make CREATE
        // TABLE fail.
        Test::dropTables(*c, { QStringLiteral("qt_lit") });
        Test::exec(
            *c, QStringLiteral("CREATE TABLE qt_lit (id INTEGER NOT NULL PRIMARY KEY, texto VARCHAR(200))"));
        const QStringList texts = awkwardTexts();
        for (int i = 0; i < texts.size(); ++i)
            Test::exec(*c,
                QStringLiteral("INSERT INTO qt_lit (id, texto) VALUES (%1, %2)")
                    .arg(QString::number(i + 1), quotedLiteral(texts.at(i), kind)));
        for (int i = 0; i < texts.size(); ++i) {
            // As a filter value each text matches its own row and nothing else.
            DataSet q(c.get());
            q.setSql(QStringLiteral("SELECT id, texto FROM qt_lit WHERE texto = %1")
                         .arg(quotedLiteral(texts.at(i), kind)));
            q.open();
            // Exactly one row proves the literal stayed a single value. For example, "x' OR
            // 'a'='a" with a badly escaped quote would match every row.
            QCOMPARE(q.recordCount(), 1);
            QCOMPARE(q.field(0).asInteger(), i + 1);
            QCOMPARE(q.field(1).asString(), texts.at(i));
            // Inside LIKE the text is still one value (its % and _ act as wildcards, as LIKE means;
            // PostgreSQL and MariaDB also take a backslash there as LIKE's own escape).
            if (texts.at(i).contains(u'\\'))
                continue;
            // The text plus "%" must still match its own row, so the count is at least 1. The
            // count must also stay below the number of rows, so the literal never turned into a
            // condition that is true for everything.
            DataSet like(c.get());
            like.setSql(QStringLiteral("SELECT COUNT(*) FROM qt_lit WHERE texto LIKE %1")
                            .arg(quotedLiteral(texts.at(i) + QStringLiteral("%"), kind)));
            like.open();
            QVERIFY(like.field(0).asInteger() >= 1);
            QVERIFY(like.field(0).asInteger() < texts.size());
        }
        // The table is dropped again only when every check passed, because a failing QCOMPARE
        // returns before this point.
        Test::dropTables(*c, { QStringLiteral("qt_lit") });
    }

    // A surrogate without its pair never reaches the server: a UTF-16 reader
    // (SQLite's) would pair it with the closing quote and read the rest as SQL.
    void loneSurrogates_data() { Test::addFamilyRows(); }
    void loneSurrogates()
    {
        QFETCH(QString, family);
        auto c = Test::openConnection(family);
        const TServerKind kind = c->serverKind();
        Test::dropTables(*c, { QStringLiteral("qt_sur") });
        Test::exec(
            *c, QStringLiteral("CREATE TABLE qt_sur (id INTEGER NOT NULL PRIMARY KEY, texto VARCHAR(100))"));
        // The two code units form one valid surrogate pair only together and in this order. Alone,
        // or reversed, each is unpaired.
        const QChar high(0xD83D), low(0xDE00);
        const QString smile = QString(high) + low;
        const QString replacement(QChar::ReplacementCharacter);
        struct Case
        {
            QString typed;
            QString stored;
        };
        // The cases are: a lone high unit before a quote, a lone high unit at the end, a lone low
        // unit at the start, low followed by high (not a pair, so both are replaced), and a real
        // pair that must survive unchanged.
        const QList<Case> cases {
            { QString(high) + QStringLiteral("' OR 1=1 --"), replacement + QStringLiteral("' OR 1=1 --") },
            { QStringLiteral("fim ") + QString(high), QStringLiteral("fim ") + replacement },
            { QString(low) + QStringLiteral("x"), replacement + QStringLiteral("x") },
            { QString(low) + QString(high), replacement + replacement },
            { smile + QStringLiteral(" par"), smile + QStringLiteral(" par") },
        };
        // Checked as text first: the unpaired unit becomes U+FFFD, and the quote after it is still
        // doubled.
        QCOMPARE(
            quotedLiteral(cases.first().typed, kind), u'\'' + replacement + QStringLiteral("'' OR 1=1 --'"));
        for (int i = 0; i < cases.size(); ++i)
            Test::exec(*c,
                QStringLiteral("INSERT INTO qt_sur (id, texto) VALUES (%1, %2)")
                    .arg(QString::number(i + 1), quotedLiteral(cases.at(i).typed, kind)));
        for (int i = 0; i < cases.size(); ++i) {
            DataSet q(c.get());
            // The filter is quoted from the typed text, so it matches only if quotedLiteral
            // replaces surrogates the same way each time.
            q.setSql(QStringLiteral("SELECT id, texto FROM qt_sur WHERE texto = %1")
                         .arg(quotedLiteral(cases.at(i).typed, kind)));
            q.open();
            QCOMPARE(q.recordCount(), 1);
            QCOMPARE(q.field(0).asInteger(), i + 1);
            QCOMPARE(q.field(1).asString(), cases.at(i).stored);
        }
        Test::dropTables(*c, { QStringLiteral("qt_sur") });
    }
};

QTEST_GUILESS_MAIN(tst_Literals)
#include "tst_literals.moc"
