// The data-access layer on every database family: types, text forms, navigation,
// client-side order and filter, locate, cached updates and master-detail links.
#include "core/Errors.h"
#include "core/Language.h"
#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "db/TableListing.h"
#include "support/TestDatabases.h"

#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace Qelvo;

// Each data-driven test starts from connect(), which drops the three tables the tests use, and
// cleanup() puts the C locale back after every test function.
class tst_DataSet : public QObject
{
    Q_OBJECT

private:
    // Opens a connection for the family and drops qt_itens, qt_vendas and qt_tipos, so each row
    // starts without leftovers; the caller owns the returned connection and must keep it alive
    // while its data sets are in use.
    std::unique_ptr<Connection> connect(const QString& family)
    {
        auto c = Test::openConnection(family);
        Test::dropTables(
            *c, { QStringLiteral("qt_itens"), QStringLiteral("qt_vendas"), QStringLiteral("qt_tipos") });
        return c;
    }
    // Builds four sales and six items: items 1 and 2 belong to sale 1, item 3 to sale 2, none to
    // sale 3 and items 4 to 6 to sale 4, which gives the counts 2, 1, 0, 3 in the master-detail
    // test; Carla's value is NULL.
    void createSales(Connection& c)
    {
        Test::exec(c,
            QStringLiteral(
                "CREATE TABLE qt_vendas (id_venda INTEGER NOT NULL PRIMARY KEY, cliente VARCHAR(40), "
                "agrupar VARCHAR(1), posicao INTEGER, valor NUMERIC(10,2))"));
        Test::exec(c,
            QStringLiteral("CREATE TABLE qt_itens (id_item INTEGER NOT NULL PRIMARY KEY, id_venda INTEGER, "
                           "produto VARCHAR(40))"));
        const char* rows[] = { "(1, 'Ana', 'N', 3, 10.50)", "(2, 'Bruno', 'S', 2, 1234.56)",
            "(3, 'Carla', 'N', 1, NULL)", "(4, 'Davi', 'S', 1, 0.10)" };
        for (const char* r : rows)
            Test::exec(c, QStringLiteral("INSERT INTO qt_vendas VALUES ") + QLatin1String(r));
        const char* items[] = { "(1, 1, 'Caneta')", "(2, 1, 'Lápis')", "(3, 2, 'Caderno')", "(4, 4, 'Régua')",
            "(5, 4, 'Borracha')", "(6, 4, 'Cola')" };
        for (const char* r : items)
            Test::exec(c, QStringLiteral("INSERT INTO qt_itens VALUES ") + QString::fromUtf8(r));
    }

private Q_SLOTS:
    // Runs after every test function, failed ones included, so a locale set inside a test cannot
    // reach the next one.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void fieldTypes_data() { Test::addFamilyRows(); }
    void fieldTypes()
    {
        QFETCH(QString, family);
        auto c = connect(family);
        const bool mysql = family == QLatin1String("mysql");
        const QString ts = mysql ? QStringLiteral("DATETIME") : QStringLiteral("TIMESTAMP");
        Test::exec(*c,
            QStringLiteral("CREATE TABLE qt_tipos (c_small SMALLINT, c_int INTEGER, c_big BIGINT, "
                           "c_num NUMERIC(10,2), c_dec DECIMAL(15,4), c_dbl DOUBLE PRECISION, c_date DATE, "
                           "c_time TIME, c_ts %1, c_vc VARCHAR(20), c_ch CHAR(5), c_bool BOOLEAN)")
                .arg(ts));
        // These values drive the text checks below: 1234.5 stored in NUMERIC(10,2) must print as
        // 1234,5 in Brazilian Portuguese, without the scale's trailing zero.
        Test::exec(*c,
            QStringLiteral("INSERT INTO qt_tipos VALUES (1, 2, 3, 1234.5, 2.25, 0.5, '2024-12-25', "
                           "'10:30:00', '2024-12-25 10:30:00', 'abc', 'abc', %1)")
                .arg(family == QLatin1String("sqlite") || mysql ? QStringLiteral("1")
                                                                : QStringLiteral("TRUE")));
        DataSet q(c.get());
        q.setSql(QStringLiteral("SELECT * FROM qt_tipos"));
        q.open();
        // SELECT * over the twelve columns created above.
        QCOMPARE(q.fieldCount(), 12);
        // Returns the field type of a column looked up by name; as the C_INT check shows, the
        // lookup ignores letter case.
        const auto type = [&](const char* name) { return q.fieldByName(QLatin1String(name)).dataType(); };
        QVERIFY(isIntegerType(type("c_small")));
        QVERIFY(isIntegerType(type("C_INT"))); // names ignore letter case
        QVERIFY(isIntegerType(type("c_big")));
        // NUMERIC and DECIMAL columns must report a float type, like DOUBLE PRECISION.
        QVERIFY(isFloatType(type("c_num")));
        QVERIFY(isFloatType(type("c_dec")));
        QVERIFY(isFloatType(type("c_dbl")));
        QCOMPARE(type("c_date"), FieldType::ftDate);
        QCOMPARE(type("c_time"), FieldType::ftTime);
        QCOMPARE(type("c_ts"), FieldType::ftDateTime);
        // The VARCHAR column must be none of the numeric or date kinds; its exact type is not
        // pinned.
        QVERIFY(!isIntegerType(type("c_vc")) && !isFloatType(type("c_vc")) && !isDateTimeType(type("c_vc")));
        QCOMPARE(type("c_bool"), FieldType::ftBoolean);

        // Text forms follow the user's locale.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // Brazilian Portuguese gives a comma decimal separator and day/month/year dates.
        QCOMPARE(q.fieldByName(QStringLiteral("c_num")).asString(), QStringLiteral("1234,5"));
        QCOMPARE(q.fieldByName(QStringLiteral("c_date")).asString(), QStringLiteral("25/12/2024"));
        QCOMPARE(q.fieldByName(QStringLiteral("c_time")).asString(), QStringLiteral("10:30:00"));
        QCOMPARE(q.fieldByName(QStringLiteral("c_ts")).asString(), QStringLiteral("25/12/2024 10:30:00"));
        // The CHAR(5) value must read back as abc, with no pad blanks.
        QCOMPARE(q.fieldByName(QStringLiteral("c_ch")).asString(), QStringLiteral("abc"));
        QCOMPARE(q.fieldByName(QStringLiteral("c_int")).asInteger(), 2);
        QCOMPARE(q.fieldByName(QStringLiteral("c_dec")).asFloat(), 2.25);
        QLocale::setDefault(QLocale::c());
        // Switching back at once shows asString reads the default locale at each call, not once
        // when the data set opens.
        QCOMPARE(q.fieldByName(QStringLiteral("c_num")).asString(), QStringLiteral("1234.5"));

        // Types come from the column, also when there are no rows.
        q.close();
        // A query with no rows still gives column types from the result, and field 0 on an empty
        // result is null with an empty text form.
        q.setSql(QStringLiteral("SELECT c_num, c_date FROM qt_tipos WHERE c_int = -1"));
        q.open();
        QVERIFY(q.eof());
        QVERIFY(isFloatType(q.field(0).dataType()));
        QCOMPARE(q.field(1).dataType(), FieldType::ftDate);
        QVERIFY(q.field(0).isNull());
        QCOMPARE(q.field(0).asString(), QString());
    }

    void navigationAndOrder_data() { Test::addFamilyRows(); }
    void navigationAndOrder()
    {
        QFETCH(QString, family);
        auto c = connect(family);
        createSales(*c);
        DataSet q(c.get());
        q.setSql(QStringLiteral("SELECT * FROM qt_vendas ORDER BY id_venda"));
        q.open();
        QCOMPARE(q.recordCount(), 4);
        QStringList names;
        for (q.first(); !q.eof(); q.next())
            names << q.fieldByName(QStringLiteral("cliente")).asString();
        QCOMPARE(names, QStringList({ "Ana", "Bruno", "Carla", "Davi" }));
        // recNo counts from 1, so the last of the four rows is 4.
        QCOMPARE(q.recNo(), 4); // next() on the last row stays there

        // Grouped rows first, each group by position.
        q.setIndexFieldNames(QStringLiteral("agrupar DESC; posicao"));
        names.clear();
        for (q.first(); !q.eof(); q.next())
            names << q.fieldByName(QStringLiteral("cliente")).asString();
        QCOMPARE(names, QStringList({ "Davi", "Bruno", "Carla", "Ana" }));

        // agrupar = 'N' leaves Ana and Carla; changing the text while filtered applies at once,
        // and posicao = 1 keeps Carla and Davi, again two rows; turning filtering off restores all
        // four.
        q.setFilter(QStringLiteral("agrupar = 'N'"));
        q.setFiltered(true);
        QCOMPARE(q.recordCount(), 2);
        q.setFilter(QStringLiteral("posicao = 1"));
        QCOMPARE(q.recordCount(), 2);
        q.setFiltered(false);
        QCOMPARE(q.recordCount(), 4);

        // locate takes a field name and a list of values, moves to the matching row and returns
        // true.
        QVERIFY(q.locate(QStringLiteral("id_venda"), { 3 }));
        QCOMPARE(q.fieldByName(QStringLiteral("cliente")).asString(), QStringLiteral("Carla"));
        // Together the two true flags let lower-case bru match Bruno, so the match ignores case
        // and accepts a leading part of the value.
        QVERIFY(q.locate(QStringLiteral("cliente"), { QStringLiteral("bru") }, true, true));
        QCOMPARE(q.fieldByName(QStringLiteral("id_venda")).asInteger(), 2);
        QVERIFY(!q.locate(QStringLiteral("cliente"), { QStringLiteral("Zé") }));
        // An unknown field name throws DatabaseError instead of returning a field.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q.fieldByName(QStringLiteral("nao_existe")));

        // A grid model shows the same rows in the same order.
        DataSetModel model(&q);
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.index(0, q.fieldIndex(QStringLiteral("cliente"))).data().toString(),
            QStringLiteral("Davi"));
        // Freeing the data set under the model empties the model.
        auto freed = std::make_unique<DataSet>(c.get());
        freed->setSql(q.sql());
        freed->open();
        DataSetModel orphan(freed.get());
        QVERIFY(orphan.columnCount() > 0);
        freed.reset();
        QCOMPARE(orphan.columnCount(), 0);
        QCOMPARE(orphan.rowCount(), 0);
    }

    void cachedUpdates_data() { Test::addFamilyRows(); }
    void cachedUpdates()
    {
        QFETCH(QString, family);
        auto c = connect(family);
        createSales(*c);
        DataSet q(c.get());
        // With cached updates on, edits and deletes stay in the data set until applyUpdates() or
        // cancelUpdates().
        q.setCachedUpdates(true);
        q.setSql(QStringLiteral("SELECT * FROM qt_vendas ORDER BY id_venda"));
        q.open();
        // Renames Ana and deletes Bruno in the cache only; recordCount already drops to 3 although
        // nothing has reached the server.
        q.edit();
        q.fieldByName(QStringLiteral("cliente")).setAsString(QStringLiteral("Ana Maria"));
        q.post();
        q.next();
        q.deleteRecord();
        QVERIFY(q.updatesPending());
        QCOMPARE(q.recordCount(), 3);

        // Uses its own DataSet on the same connection, so it reads the table on the server, not
        // q's cache; the same count of 1 holds before and after applying, for different rows.
        const auto countRows = [&] {
            DataSet check(c.get());
            check.setSql(
                QStringLiteral("SELECT COUNT(*) FROM qt_vendas WHERE cliente = 'Ana Maria' OR id_venda = 2"));
            check.open();
            return check.field(0).asInteger();
        };
        QCOMPARE(countRows(), 1); // only Bruno: nothing written yet

        // Cancelling drops both pending changes: four rows again and Ana's original name on the
        // first row.
        q.cancelUpdates();
        QCOMPARE(q.recordCount(), 4);
        q.first();
        QCOMPARE(q.fieldByName(QStringLiteral("cliente")).asString(), QStringLiteral("Ana"));

        q.edit();
        q.fieldByName(QStringLiteral("cliente")).setAsString(QStringLiteral("Ana Maria"));
        q.post();
        q.next();
        q.deleteRecord();
        // applyUpdates() writes the cached edit and delete to the server and clears
        // updatesPending().
        q.applyUpdates();
        QVERIFY(!q.updatesPending());
        QCOMPARE(countRows(), 1); // Ana Maria written, Bruno deleted
    }

    void masterDetail_data() { Test::addFamilyRows(); }
    void masterDetail()
    {
        QFETCH(QString, family);
        auto c = connect(family);
        createSales(*c);
        DataSet master(c.get());
        master.setSql(QStringLiteral("SELECT * FROM qt_vendas ORDER BY id_venda"));
        DataSet detail(c.get());
        // The :id_venda parameter is filled from the master's current row; setMasterFields names
        // the master column and setDetailFields the detail parameter.
        detail.setSql(QStringLiteral(
            "SELECT i.produto FROM qt_itens i\nWHERE i.id_venda = :id_venda\nORDER BY i.id_item"));
        detail.setMasterSource(&master);
        detail.setMasterFields(QStringLiteral("id_venda"));
        detail.setDetailFields(QStringLiteral("id_venda"));
        master.open();
        detail.open();
        QList<int> counts;
        QStringList products;
        // Each move of the master reloads the detail, giving 2, 1, 0 and 3 items for sales 1 to 4.
        for (master.first(); !master.eof(); master.next()) {
            counts << detail.recordCount();
            for (detail.first(); !detail.eof(); detail.next())
                products << detail.field(0).asString();
        }
        QCOMPARE(counts, QList<int>({ 2, 1, 0, 3 }));
        QCOMPARE(products, QStringList({ "Caneta", "Lápis", "Caderno", "Régua", "Borracha", "Cola" }));

        // While controls are disabled the detail keeps its rows.
        master.first();
        // While controls are disabled the master does not pass its moves on, so the detail keeps
        // sale 1's two items while the master stands on sale 2; enableControls() brings it to sale
        // 2's one item.
        master.disableControls();
        master.next();
        QCOMPARE(detail.recordCount(), 2);
        master.enableControls();
        QCOMPARE(detail.recordCount(), 1);

        // Without a master row the detail has none either.
        master.close();
        // Closing the master leaves the detail open but empty, not closed.
        QVERIFY(detail.active());
        QCOMPARE(detail.recordCount(), 0);
    }

    // A detail linked by several parameters, named in other letter cases than
    // the master's columns, reads for each master row what the join gives.
    void masterDetailSeveralFields_data() { Test::addFamilyRows(); }
    void masterDetailSeveralFields()
    {
        QFETCH(QString, family);
        auto c = connect(family);
        createSales(*c);
        DataSet master(c.get());
        master.setSql(QStringLiteral("SELECT id_venda, posicao, cliente FROM qt_vendas ORDER BY id_venda"));
        DataSet detail(c.get());
        // The parameters are written :ID_VENDA, :Posicao and :CLIENTE while the master columns are
        // lower case, and setMasterFields uses semicolons with and without a space, so the link
        // must match names without regard to case and tolerate the spacing.
        detail.setSql(QStringLiteral("SELECT i.produto FROM qt_itens i\nWHERE i.id_venda = :ID_VENDA AND "
                                     "i.id_item > :Posicao AND i.produto <> :CLIENTE\nORDER BY i.id_item"));
        detail.setMasterSource(&master);
        detail.setMasterFields(QStringLiteral("ID_VENDA; Posicao;CLIENTE"));
        master.open();
        detail.open();
        QStringList linked;
        for (master.first(); !master.eof(); master.next()) {
            for (detail.first(); !detail.eof(); detail.next())
                linked << master.field(0).asString() + u' ' + detail.field(0).asString();
        }
        DataSet joined(c.get());
        // The same conditions as a JOIN give the expected pairs apart from the link: sale 2 keeps
        // Caderno (item 3 > position 2), sale 4 keeps items 4 to 6 (> 1), and sale 1's items 1 and
        // 2 are not above position 3.
        joined.setSql(QStringLiteral(
            "SELECT v.id_venda, i.produto FROM qt_vendas v JOIN qt_itens i ON i.id_venda = v.id_venda AND "
            "i.id_item > v.posicao AND i.produto <> v.cliente ORDER BY v.id_venda, i.id_item"));
        joined.open();
        QStringList expected;
        for (joined.first(); !joined.eof(); joined.next())
            expected << joined.field(0).asString() + u' ' + joined.field(1).asString();
        QCOMPARE(expected, QStringList({ "2 Caderno", "4 Régua", "4 Borracha", "4 Cola" }));
        QCOMPARE(linked, expected);
    }

    void parameters_data() { Test::addFamilyRows(); }
    void parameters()
    {
        QFETCH(QString, family);
        auto c = connect(family);
        createSales(*c);
        DataSet q(c.get());
        // A colon inside a literal is no parameter.
        q.setSql(QStringLiteral("SELECT cliente FROM qt_vendas WHERE id_venda = :id AND cliente <> 'x:y'"));
        // Only :id counts as a parameter; the colon inside the quoted 'x:y' does not.
        QCOMPARE(q.paramNames(), QStringList({ "id" }));
        // Parameter names match regardless of letter case; the value 2 is passed as text and still
        // finds Bruno.
        q.setParam(QStringLiteral("ID"), QStringLiteral("2"));
        q.open();
        QCOMPARE(q.field(0).asString(), QStringLiteral("Bruno"));
        // Setting a name the statement does not contain throws DatabaseError.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q.setParam(QStringLiteral("outro"), 1));

        DataSet insert(c.get());
        insert.setSql(QStringLiteral("INSERT INTO qt_vendas (id_venda, cliente) VALUES (:id, :nome)"));
        insert.setParam(QStringLiteral("id"), QStringLiteral("9"));
        // The quote in O'Brien goes in as a parameter value and must be stored and read back
        // unchanged.
        insert.setParam(QStringLiteral("nome"), QStringLiteral("O'Brien"));
        insert.execute();
        q.close();
        // q keeps its SQL across close(); only the parameter value changes before it is opened
        // again.
        q.setParam(QStringLiteral("id"), QStringLiteral("9"));
        q.open();
        QCOMPARE(q.field(0).asString(), QStringLiteral("O'Brien"));
    }

    // In English the layer's own words change; the database's reason and the SQL reach the user as they are.
    void errorsInEnglish_data() { Test::addFamilyRows(); }
    void errorsInEnglish()
    {
        QFETCH(QString, family);
        auto c = connect(family);
        createSales(*c);
        // installLanguage switches the layer's messages; the scope guard puts Portuguese back if a
        // check leaves the test early.
        QVERIFY(installLanguage(InterfaceLanguage::English));
        auto portugueseAgain = qScopeGuard([] { installLanguage(InterfaceLanguage::Portuguese); });
        DataSet q(c.get());
        const QString wrong = QStringLiteral("SELECT nada FROM qt_vendas");
        q.setSql(wrong);
        try {
            q.open();
            QFAIL("no error");
        } catch (const DatabaseError& e) {
            // The prefix depends on whether the statement failed when prepared or when run, so
            // both verbs are accepted; the driver's own text must end the message unchanged.
            static const QRegularExpression english(
                QStringLiteral("^Error (preparing|running) the SQL statement: "));
            QVERIFY2(e.message().contains(english), qPrintable(e.message()));
            QVERIFY(!e.driverText().isEmpty());
            QVERIFY2(e.message().endsWith(e.driverText()), qPrintable(e.message()));
            QCOMPARE(e.sql(), wrong);
        }
        q.setSql(QStringLiteral("SELECT cliente FROM qt_vendas ORDER BY id_venda"));
        q.open();
        // Runs an action and returns the message of any Error it throws, or "no error", so a
        // missing exception also shows up as a mismatched string.
        const auto messageOf = [](const auto& action) {
            try {
                action();
            } catch (const Error& e) {
                return e.message();
            }
            return QStringLiteral("no error");
        };
        // Reading 'Ana' as an integer raises a conversion error that quotes the value.
        QCOMPARE(messageOf([&] { q.field(0).asInteger(); }),
            QStringLiteral("'Ana' is not a valid integer value."));
        QCOMPARE(messageOf([&] { q.fieldByName(QStringLiteral("nada")); }),
            QStringLiteral("Field \"nada\" not found."));
        // Dismissing the guard and switching by hand lets the last check run in Portuguese inside
        // this test.
        portugueseAgain.dismiss();
        installLanguage(InterfaceLanguage::Portuguese);
        QCOMPARE(messageOf([&] { q.fieldByName(QStringLiteral("nada")); }),
            QStringLiteral("Campo \"nada\" não encontrado."));
    }

    // A data change that returns its row (RETURNING) reads that one row, and the change is made once.
    void returningReadsOneRow_data() { Test::addFamilyRows(); }
    void returningReadsOneRow()
    {
        QFETCH(QString, family);
        if (family == QLatin1String("mysql"))
            QSKIP("MySQL and MariaDB have no INSERT ... RETURNING");
        auto c = connect(family);
        createSales(*c);
        DataSet insert(c.get());
        insert.setSql(QStringLiteral(
            "INSERT INTO qt_vendas (id_venda, cliente) VALUES (77, 'Novo') RETURNING id_venda"));
        // The statement is opened, not executed, so the row it returns is read as a one-row
        // result; the count of 1 below shows opening did not insert sale 77 twice.
        insert.open();
        QCOMPARE(insert.recordCount(), 1);
        QCOMPARE(insert.fieldByName(QStringLiteral("id_venda")).asInteger(), 77);
        DataSet count(c.get());
        count.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM qt_vendas WHERE id_venda = 77"));
        count.open();
        QCOMPARE(count.fieldByName(QStringLiteral("n")).asInteger(), 1);
    }

    void tableListing_data() { Test::addFamilyRows(); }
    void tableListing()
    {
        QFETCH(QString, family);
        auto c = connect(family);
        createSales(*c);
        // The view is dropped first so a rerun can create it again.
        Test::dropTables(*c, { QStringLiteral("qt_vw") });
        Test::exec(*c, QStringLiteral("CREATE VIEW qt_vw AS SELECT id_venda FROM qt_vendas"));
        const QStringList tables = listUserTables(*c, TableKind::Tables);
        const QStringList views = listUserTables(*c, TableKind::Views);
        const auto has = [](const QStringList& l, const char* n) {
            return l.contains(QLatin1String(n), Qt::CaseInsensitive);
        };
        QVERIFY2(has(tables, "qt_vendas"), qPrintable(tables.join(u',')));
        QVERIFY(!has(tables, "qt_vw"));
        QVERIFY2(has(views, "qt_vw"), qPrintable(views.join(u',')));
        // No listed table may carry any of these three prefixes, so the listing leaves out those
        // families' system tables.
        for (const QString& t : tables) {
            QVERIFY2(!t.startsWith(QLatin1String("sqlite_")) && !t.startsWith(QLatin1String("RDB$"))
                    && !t.startsWith(QLatin1String("pg_")),
                qPrintable(t));
        }
        Test::dropTables(*c, { QStringLiteral("qt_vw") });
    }
};

// Supplies main() with a QCoreApplication, since these tests need no widgets.
QTEST_GUILESS_MAIN(tst_DataSet)
#include "tst_dataset.moc"
