// The editing windows' work without widgets, on every database family: the
// catalogue editor's creating and deleting rules, and the field window's
// linking, ordering, titles, widths and flags.
#include "FieldTestSupport.h"

#include "core/Errors.h"
#include "core/Language.h"
#include "wizard/catalogue/CatalogueEditing.h"
#include "wizard/catalogue/CatalogueTree.h"
#include "wizard/catalogue/QelvoRepoSQL.h"
#include "wizard/catalogue/ReportOptions.h"
#include "wizard/fields/FieldConfiguration.h"
#include "wizard/fields/QelvoTrataDados.h"
#include "wizard/filters/FilterSets.h"
#include "wizard/state/DialogSeam.h"
#include "wizard/state/WizardState.h"

#include <QLocale>
#include <QTest>
#include <optional>

using namespace Qelvo;

namespace {
/** Records every box; answers questions and input boxes from scripts (an exhausted input script cancels). */
class Script final : public DialogResponder
{
public:
    // Every text the code under test shows, in order: a message as its text alone, a question or
    // input box as its caption, a bar, then its text or starting value. The tests compare this
    // list whole, so the order in which the editor asks and refuses is part of what they check.
    QStringList shown;
    // Answers to question boxes, used front to back. When the list is empty every further question
    // is answered No.
    QList<bool> answers;
    // Values typed into input boxes, used front to back. When the list is empty the box counts as
    // cancelled and the value is left as it was.
    QStringList inputs;

    // Icon and caption are dropped, so a refusal such as "Selecione um módulo." is recorded as
    // that sentence alone.
    void message(Icon, const QString&, const QString& text) override { shown << text; }
    bool question(const QString& caption, const QString& text, bool) override
    {
        // The default answer the editor offers is ignored. Only the scripted answer decides, so a
        // question reads here like "Excluir|Deseja excluir Lotes?".
        shown << caption + u'|' + text;
        // takeFirst uses each answer once. With { false, true } the first delete is declined and
        // the second goes through.
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    bool input(const QString& caption, const QString&, QString& value) override
    {
        // The starting value is recorded before it is replaced. A new module's box therefore
        // appears as "Novo Módulo|", with an empty value after the bar.
        shown << caption + u'|' + value;
        // An exhausted script cancels. In the catalogue test the first "Novo Módulo" box gets no
        // input, so nothing is inserted.
        if (inputs.isEmpty())
            return false;
        value = inputs.takeFirst();
        return true;
    }
};

QString cell(const QString& sql)
{
    auto q = ReportWizard().QelvoDatabase().CreateQuery(sql, false, true);
    q->first();
    return q->eof() ? QStringLiteral("<none>") : q->field(0).asString();
}

qint32 idOf(const QString& name)
{
    return cell(QStringLiteral("SELECT id_report FROM qelvo_reports WHERE relatorio = '%1'").arg(name))
        .toInt();
}

/** Makes the wizard state describe the catalogue row \a id as the editor's selection does. */
void select(qint32 id)
{
    // Reads the whole catalogue row, so the selection below carries the same parent, tipo, caption
    // and repository link that the editor would take from its tree.
    auto q = ReportWizard().QelvoDatabase().CreateQuery(
        QStringLiteral("SELECT * FROM qelvo_reports WHERE id_report = %1").arg(id), false, true);
    q->first();
    WizardState& s = wizardState();
    s.SelectedNodeId = id;
    // The parent id lets the editing rules check where a new row may go.
    s.SelectedParentId = q->fieldByName(QStringLiteral("id_report_pai")).asInteger();
    s.SelectedNodeType = q->fieldByName(QStringLiteral("tipo")).asString();
    s.SelectedNodeCaption = q->fieldByName(QStringLiteral("relatorio")).asString();
    // Read as text and then converted, so a row with no repository link (a new row reads as empty
    // there) gives 0.
    s.SelectedRepoSqlId = q->fieldByName(QStringLiteral("id_reposql")).asString().toInt();
}

/** field_name of the shown fields in list order, with their positions. */
QStringList shownFields(DataSet& rows)
{
    // Rows are read by index, so the list is built without moving the dataset's current row. Tests
    // check recNo() right after calling it. Names are lowered, so "NOME" at position 1 becomes
    // "nome=1" whatever the case of the stored name.
    QStringList result;
    for (int r = 0; r < rows.recordCount(); ++r)
        result << rows.valueAt(r, rows.fieldIndex(QStringLiteral("field_name"))).toString().toLower() + u'='
                + rows.valueAt(r, rows.fieldIndex(QStringLiteral("posicao"))).toString();
    return result;
}

// Makes the named field the current row and returns whether it was found. Callers wrap it in
// QVERIFY, so a missing field stops the test before an action runs on whatever row happened to be
// current.
bool goTo(DataSet& rows, const QString& name)
{
    return rows.locate(QStringLiteral("field_name"), { name }, true);
}
} // namespace

// Drives the catalogue editor and the field window through their non-widget code. Each box they
// would show is answered by a Script put in place of the dialog responder, and every effect is
// checked in the catalogue tables through cell().
class tst_Editing : public QObject
{
    Q_OBJECT

    std::unique_ptr<Connection> m_connection;
    // Emplaced in init and reset in cleanup, so every test function runs inside its own wizard
    // scope.
    std::optional<Test::WizardScope> m_scope;
    // The responder shared with the dialog seam. m_previous holds the one it replaced, and cleanup
    // puts that one back.
    std::shared_ptr<Script> m_script;
    std::shared_ptr<DialogResponder> m_previous;

    // Opens the catalogue for the family first and then installs a fresh Script. Each data row
    // therefore starts with empty shown, answers and inputs lists.
    void prepare(const QString& family)
    {
        m_connection = Test::openWizardCatalogue(family);
        m_script = std::make_shared<Script>();
        // setDialogResponder hands back the responder it replaces. That value is kept so cleanup
        // can restore it.
        m_previous = setDialogResponder(m_script);
    }

    /** A data source "Clientes" linked to nothing and a repository entry over qt_ctl_clientes; returns the
     * entry. */
    qint32 prepareFields(const QString& family)
    {
        // Builds on prepare. The user tables give qt_ctl_clientes, which becomes the repository
        // entry.
        prepare(family);
        Test::createUserTables(*m_connection, family);
        // The master is inserted at the root, with parent 0 and no repository link.
        Test::exec(*m_connection,
            QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai) "
                           "VALUES ('Clientes', '1-master', 0)"));
        // The new master becomes the selection, which is the data source that the field window
        // edits in the tests.
        select(idOf(QStringLiteral("Clientes")));
        // The generated SQL comes back as lines and is saved joined with CRLF, as a single entry
        // titled "Clientes".
        const QStringList sql
            = ReportWizard().QelvoTrataDados()->GenerateSQL(QStringLiteral("qt_ctl_clientes"));
        ReportWizard().QelvoRepoSQL()->Salvar(
            0, QStringLiteral("Clientes"), sql.join(QStringLiteral("\r\n")));
        // The entry is found again by its title, so prepareFields returns its id for
        // linkRepository.
        return cell(QStringLiteral("SELECT id_reposql FROM qelvo_reposql WHERE titulo = 'Clientes'")).toInt();
    }

private Q_SLOTS:
    // No locale is passed here. Tests that parse typed numbers set the default locale themselves.
    void init() { m_scope.emplace(); }
    void cleanup()
    {
        m_scope.reset();
        // std::exchange clears m_previous while restoring it, so a responder is restored at most
        // once per test.
        if (m_previous)
            setDialogResponder(std::exchange(m_previous, nullptr));
        m_connection.reset();
    }

    // Each row gives the current sort and group flags and three expectations. The first is what
    // nextOrdenar steps the sort to. The other two are the sort and group flags that
    // toggledAgrupar returns.
    void flagRules_data()
    {
        QTest::addColumn<QString>("ordenar");
        QTest::addColumn<QString>("agrupar");
        QTest::addColumn<QString>("nextSort");
        QTest::addColumn<QString>("groupedSort");
        QTest::addColumn<QString>("grouped");
        // Ungrouped, the sort steps N to A. Grouping a field sorted N keeps N and sets the group
        // flag to S.
        QTest::newRow("ungrouped N") << "N"
                                     << "N"
                                     << "A"
                                     << "N"
                                     << "S";
        // Ungrouped, A steps to D. Grouping keeps A.
        QTest::newRow("ungrouped A") << "A"
                                     << "N"
                                     << "D"
                                     << "A"
                                     << "S";
        // Ungrouped, D steps back to N. Grouping a field sorted D turns its sort into A.
        QTest::newRow("ungrouped D back to N") << "D"
                                               << "N"
                                               << "N"
                                               << "A"
                                               << "S";
        // Grouped, the sort only alternates, so D steps to A. Ungrouping keeps D and sets the
        // group flag to N.
        QTest::newRow("grouped D back to A") << "D"
                                             << "S"
                                             << "A"
                                             << "D"
                                             << "N";
        // An empty group flag behaves as grouped: the empty sort steps to A, and toggling ungroups
        // to N while the sort stays empty.
        QTest::newRow("empty sort, empty group") << ""
                                                 << ""
                                                 << "A"
                                                 << ""
                                                 << "N";
        // Same rule with a sort: D under an empty group steps to A as a grouped field would, and
        // toggling gives N while keeping D.
        QTest::newRow("empty group counts as grouped") << "D"
                                                       << ""
                                                       << "A"
                                                       << "D"
                                                       << "N";
        // An unrecognised sort is never stepped. Grouping replaces it with A.
        QTest::newRow("unknown sort stays") << "X"
                                            << "N"
                                            << "X"
                                            << "A"
                                            << "S";
        // A padded " N " is not stepped, but grouping keeps it, blanks included.
        QTest::newRow("grouping keeps N sort") << " N "
                                               << "N"
                                               << " N "
                                               << " N "
                                               << "S";
    }
    void flagRules()
    {
        QFETCH(QString, ordenar);
        QFETCH(QString, agrupar);
        QFETCH(QString, nextSort);
        QFETCH(QString, grouped);
        QFETCH(QString, groupedSort);
        // The two functions are checked on the same inputs: nextOrdenar alone, then both flags
        // from toggledAgrupar.
        QCOMPARE(nextOrdenar(ordenar, agrupar), nextSort);
        const GroupingFlags flags = toggledAgrupar(ordenar, agrupar);
        QCOMPARE(flags.agrupar, grouped);
        QCOMPARE(flags.ordenar, groupedSort);
    }

    // Widths typed into the field window: the locale in force, the text typed, whether it is
    // accepted, and the value it yields. Refused text always yields 0.
    void widths_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("width");
        QTest::newRow("comma, pt_BR") << "pt_BR"
                                      << " 2,5 " << true << 2.5;
        // A point is accepted in pt_BR as well, so 2.5 also gives 2.5.
        QTest::newRow("point, pt_BR") << "pt_BR"
                                      << "2.5" << true << 2.5;
        QTest::newRow("point, C") << "C"
                                  << "3.25" << true << 3.25;
        QTest::newRow("letters") << "pt_BR"
                                 << "abc" << false << 0.0;
        // Non-positive widths are refused: -3 here, and 0 in the next row.
        QTest::newRow("negative") << "pt_BR"
                                  << "-3" << false << 0.0;
        QTest::newRow("zero") << "C"
                              << "0" << false << 0.0;
        QTest::newRow("empty") << "C"
                               << "" << false << 0.0;
    }
    void widths()
    {
        QFETCH(QString, typed);
        QFETCH(double, width);
        QFETCH(QString, locale);
        QFETCH(bool, valid);
        // The default locale is process-wide. The fields test sets pt_BR itself instead of relying
        // on a row run before it.
        QLocale::setDefault(QLocale(locale));
        // Starting at 0 lets a refused row check that the parser leaves the out value at 0.
        double parsed = 0;
        QCOMPARE(parseFieldWidth(typed, parsed), valid);
        QCOMPARE(parsed, width);
    }

    void catalogue_data() { Test::addFamilyRows(); }
    void catalogue()
    {
        QFETCH(QString, family);
        prepare(family);
        Script& script = *m_script;
        // A name with a quote, a backslash, a percent sign, a bar and a literal %1. Reading it
        // back unchanged shows that the editor's insert neither breaks on nor rewrites any of
        // them.
        const QString odd = QStringLiteral("Vendas d'Oeste \\ 50% | %1");

        // Nothing selected: only a module can be made; cancelling inserts nothing.
        QVERIFY(!CatalogueEditing::novoItem(CatalogueRowKind::SubModulo));
        QVERIFY(!CatalogueEditing::novoItem(CatalogueRowKind::Modulo));
        QCOMPARE(script.shown, QStringList({ "Selecione um módulo.", "Novo Módulo|" }));
        QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM qelvo_reports")), QStringLiteral("0"));

        // The first module gets the odd name, the second an empty one, and both are inserted.
        script.inputs = QStringList { odd, QString() };
        QVERIFY(CatalogueEditing::novoItem(CatalogueRowKind::Modulo));
        QVERIFY(CatalogueEditing::novoItem(CatalogueRowKind::Modulo)); // an empty name is accepted
        // The module with the non-empty name is the one every later row is built under.
        const qint32 module = cell(
            QStringLiteral("SELECT id_report FROM qelvo_reports WHERE relatorio <> '' AND tipo = 'modulo'"))
                                  .toInt();
        QVERIFY(module > 0);
        QCOMPARE(cell(QStringLiteral("SELECT relatorio FROM qelvo_reports WHERE id_report = %1").arg(module)),
            odd);
        QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM qelvo_reports WHERE relatorio = ''")),
            QStringLiteral("1"));

        // Each kind under the kind above it, with the parent's id and its own tipo.
        struct Step
        {
            CatalogueRowKind kind;
            const char* name;
            const char* tipo;
        };
        // The five kinds below a module, each to be created under the one before, with the tipo
        // each must store.
        const Step steps[] = { { CatalogueRowKind::SubModulo, "Mensal", "submodulo" },
            { CatalogueRowKind::Relatorio, "Resumo", "relatorio" },
            { CatalogueRowKind::Master, "Pedidos", "1-master" },
            { CatalogueRowKind::Detail, "Itens", "2-detail" },
            { CatalogueRowKind::SubDetail, "Lotes", "3-subdetail" } };
        // parent follows the chain, so each step checks the new row's id_report_pai against the
        // row created just before it.
        qint32 parent = module;
        select(parent);
        for (const Step& step : steps) {
            // The wrong selection first: the kind below needs this one.
            if (step.kind != CatalogueRowKind::SubModulo) {
                script.shown.clear();
                QVERIFY(!CatalogueEditing::novoItem(CatalogueRowKind::SubModulo));
                QCOMPARE(script.shown, QStringList { "Selecione um módulo." });
            }
            script.shown.clear();
            script.inputs = QStringList { QString::fromUtf8(step.name) };
            QVERIFY(CatalogueEditing::novoItem(step.kind));
            // The expected caption comes from catalogueRowRule, the same table the editor asks
            // from, followed by the empty starting value.
            QCOMPARE(script.shown.value(0), catalogueRowRule(step.kind).inputCaption + u'|');
            const qint32 id = idOf(QString::fromUtf8(step.name));
            QCOMPARE(
                cell(QStringLiteral("SELECT id_report_pai FROM qelvo_reports WHERE id_report = %1").arg(id)),
                QString::number(parent));
            QCOMPARE(cell(QStringLiteral("SELECT tipo FROM qelvo_reports WHERE id_report = %1").arg(id)),
                QString::fromUtf8(step.tipo));
            // A new row has no repository link, so its id_reposql reads as empty text.
            QCOMPARE(
                cell(QStringLiteral("SELECT id_reposql FROM qelvo_reports WHERE id_report = %1").arg(id)),
                QString());
            select(id);
            parent = id;
        }
        QCOMPARE(
            catalogueRowRule(CatalogueRowKind::Detail).inputCaption, QStringLiteral("Nova fonte detalhe"));

        // Data source checks.
        select(idOf(QStringLiteral("Resumo")));
        script.shown.clear();
        QVERIFY(!CatalogueEditing::dataSourceSelected());
        QVERIFY(CatalogueEditing::reportSelected());
        select(module);
        QVERIFY(!CatalogueEditing::reportSelected());
        QCOMPARE(script.shown, QStringList({ "Selecione uma fonte de dados.", "Selecione um relatório." }));

        // Deleting: nothing selected, a row with sub-items, No, then Yes with its fields.
        wizardState().SelectedNodeId = 0;
        script.shown.clear();
        QVERIFY(!CatalogueEditing::excluirItem());
        // Itens still has Lotes under it, so the delete is refused with a message and no question.
        select(idOf(QStringLiteral("Itens")));
        QVERIFY(!CatalogueEditing::excluirItem());
        const qint32 lotes = idOf(QStringLiteral("Lotes"));
        // A field row for Lotes, so the successful delete can be seen removing fields along with
        // the row.
        Test::insertField(*m_connection, lotes, QStringLiteral("nome"), QStringLiteral("NOME"),
            QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("'N'"));
        select(lotes);
        // The first delete is declined and leaves the selection as it was. The second is accepted.
        // Both questions appear in shown.
        script.answers = { false, true };
        QVERIFY(!CatalogueEditing::excluirItem());
        QCOMPARE(wizardState().SelectedNodeId, lotes);
        QVERIFY(CatalogueEditing::excluirItem());
        QCOMPARE(script.shown,
            QStringList({ "Selecione um item.", "Existem sub-itens ligados ao item selecionado.",
                "Excluir|Deseja excluir Lotes?", "Excluir|Deseja excluir Lotes?" }));
        QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM qelvo_reports WHERE id_report = %1").arg(lotes)),
            QStringLiteral("0"));
        QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM qelvo_fields WHERE id_report = %1").arg(lotes)),
            QStringLiteral("0"));
        // The selection no longer names the deleted row.
        QCOMPARE(wizardState().SelectedNodeId, 0);
        QCOMPARE(wizardState().SelectedNodeType, QString());

        // A report goes with its saved filters and options; another report's stay.
        const qint32 resumo = idOf(QStringLiteral("Resumo"));
        // The module is not deleted below, so its filter set and options must survive the deletes
        // under it.
        const qint32 other = module; // a row that stays
        FilterSets(*m_connection, resumo).save(QStringLiteral("Mensal"), {});
        FilterSets(*m_connection, other).save(QStringLiteral("Mensal"), {});
        ReportOptions(*m_connection, resumo).setTotalsChart(true);
        ReportOptions(*m_connection, other).setTotalsChart(true);
        // Itens, then Pedidos, then Resumo: each is a leaf by its turn because the row under it
        // has already gone. One Yes answer is used per delete.
        script.answers = { true, true, true };
        for (const char* name : { "Itens", "Pedidos", "Resumo" }) {
            select(idOf(QString::fromUtf8(name)));
            QVERIFY(CatalogueEditing::excluirItem());
        }
        for (const char* table : { "qelvo_filter_sets", "qelvo_report_options" }) {
            // The table name fills %1 here, and %2 stays for the report id filled in below.
            const QString count
                = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id_report = %2").arg(QLatin1String(table));
            QCOMPARE(cell(count.arg(resumo)), QStringLiteral("0"));
            QCOMPARE(cell(count.arg(other)), QStringLiteral("1"));
        }
    }

    // In English the editor asks and refuses in English while the rows it
    // writes keep the catalogue's own tipo values.
    void catalogueInEnglish()
    {
        prepare(QStringLiteral("sqlite"));
        Script& script = *m_script;
        // After installLanguage the messages and captions switch to English, while the tipo
        // written for a module stays "modulo".
        QVERIFY(installLanguage(InterfaceLanguage::English));
        QCOMPARE(catalogueRootCaption(), QStringLiteral("Reports"));
        QVERIFY(!CatalogueEditing::novoItem(CatalogueRowKind::SubModulo));
        script.inputs = QStringList { QStringLiteral("Vendas") };
        QVERIFY(CatalogueEditing::novoItem(CatalogueRowKind::Modulo));
        const qint32 module = idOf(QStringLiteral("Vendas"));
        QCOMPARE(cell(QStringLiteral("SELECT tipo FROM qelvo_reports WHERE id_report = %1").arg(module)),
            QStringLiteral("modulo"));
        select(module);
        QVERIFY(!CatalogueEditing::reportSelected());
        script.answers = { true };
        QVERIFY(CatalogueEditing::excluirItem());
        // The refusal, the input caption, the report check and the delete question, in the order
        // they were raised, all in English.
        QCOMPARE(script.shown,
            QStringList({ "Select a module.", "New Module|", "Select a report.", "Delete|Delete Vendas?" }));
        QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM qelvo_reports")), QStringLiteral("0"));
    }

    void fields_data() { Test::addFamilyRows(); }
    void fields()
    {
        QFETCH(QString, family);
        const qint32 repo = prepareFields(family);
        Script& script = *m_script;
        // pt_BR makes "2,5" a valid width for the edits below.
        QLocale::setDefault(QLocale(QStringLiteral("pt_BR")));
        // prepareFields leaves the Clientes master selected. Its id is the id_report that stored
        // fields are read back under.
        const qint32 source = wizardState().SelectedNodeId;

        FieldConfiguration config;
        // Before an entry is linked every action does nothing.
        config.addCurrentField();
        config.moveCurrentField(-1);
        config.toggleAgrupar();
        QVERIFY(!config.editTitle());
        QVERIFY(script.shown.isEmpty());

        // Passing false links without asking. Linking sets the selected repository id, shares the
        // field dataset with the wizard state and stores the link on the catalogue row.
        QCOMPARE(config.linkRepository(repo, QStringLiteral("Clientes"), false), LinkResult::Linked);
        QCOMPARE(wizardState().SelectedRepoSqlId, repo);
        QCOMPARE(wizardState().FieldsDataSet, config.fields());
        QCOMPARE(
            cell(QStringLiteral("SELECT id_reposql FROM qelvo_reports WHERE id_report = %1").arg(source)),
            QString::number(repo));
        DataSet& all = *config.fields();
        DataSet& shown = *config.selectedFields();
        // All four columns of qt_ctl_clientes are offered, and none is shown yet.
        QCOMPARE(all.recordCount(), 4);
        QCOMPARE(shown.recordCount(), 0);

        // Show three fields; adding one that is shown only selects it.
        for (const char* name : { "nome", "cidade", "id" }) {
            QVERIFY(goTo(all, QString::fromLatin1(name)));
            config.addCurrentField();
        }
        QCOMPARE(shownFields(shown), QStringList({ "nome=1", "cidade=2", "id=3" }));
        // nome is already shown, so adding it again only makes it current. It is the first row,
        // recNo 1, and no second copy appears.
        QVERIFY(goTo(all, QStringLiteral("nome")));
        config.addCurrentField();
        QCOMPARE(shown.recNo(), 1);
        // A newly shown field is stored ungrouped, with agrupar N.
        QCOMPARE(Test::storedFields(source).value("nome").agrupar, QStringLiteral("N"));

        // Up from the top and down from the bottom do nothing; id moves up.
        shown.first();
        config.moveCurrentField(-1);
        shown.last();
        config.moveCurrentField(1);
        QCOMPARE(shownFields(shown), QStringList({ "nome=1", "cidade=2", "id=3" }));
        // Moving the last field up swaps it with the one above, renumbers both and keeps it
        // current.
        config.moveCurrentField(-1);
        QCOMPARE(shownFields(shown), QStringList({ "nome=1", "id=2", "cidade=3" }));
        QCOMPARE(shown.fieldByName(QStringLiteral("field_name")).asString().toLower(), QStringLiteral("id"));

        // Removing the middle field closes the gap; moving still swaps the order.
        config.removeCurrentField();
        QCOMPARE(shownFields(shown), QStringList({ "nome=1", "cidade=2" }));
        shown.last();
        config.moveCurrentField(-1);
        QCOMPARE(shownFields(shown), QStringList({ "cidade=1", "nome=2" }));

        // Title and width: typed text kept as typed, 2,5 stored as 2.5, bad widths refused.
        QVERIFY(goTo(all, QStringLiteral("nome")));
        // The first input goes to editTitle. The next three go to editWidth in turn: "2,5" is
        // accepted, then "abc" and "-3" are each refused.
        script.inputs = QStringList { QStringLiteral("Nome d'[cliente]"), QStringLiteral("2,5"),
            QStringLiteral("abc"), QStringLiteral("-3") };
        QVERIFY(config.editTitle());
        QVERIFY(goTo(all, QStringLiteral("nome")));
        QVERIFY(config.editWidth());
        QVERIFY(!config.editWidth());
        QVERIFY(!config.editWidth());
        Test::StoredField nome = Test::storedFields(source).value("nome");
        QCOMPARE(nome.title, QStringLiteral("Nome d'[cliente]"));
        // Each refused width shows "Tamanho inválido" once, so two of them appear.
        QCOMPARE(script.shown.filter(QStringLiteral("Tamanho inválido")).size(), 2);

        // Flags: grouping moves the field to the front, sort cycles A/D while grouped, totals toggle.
        QVERIFY(goTo(shown, QStringLiteral("nome")));
        // Grouping stores agrupar S with sort A. nome is already first, so the order does not
        // change.
        config.toggleAgrupar();
        QCOMPARE(shownFields(shown), QStringList({ "nome=1", "cidade=2" }));
        nome = Test::storedFields(source).value("nome");
        QCOMPARE(nome.agrupar + nome.ordenar, QStringLiteral("SA"));
        // While grouped the sort only alternates, A to D and back to A. The field is found again
        // before each toggle so the toggle acts on nome.
        for (const char* expected : { "D", "A" }) {
            QVERIFY(goTo(shown, QStringLiteral("nome")));
            config.toggleOrdenar();
            QCOMPARE(Test::storedFields(source).value("nome").ordenar, QString::fromLatin1(expected));
        }
        // A text field is not totalled (numbers are: chartAndTextTotals); its other flags stay.
        QVERIFY(goTo(shown, QStringLiteral("cidade")));
        // cidade holds text, so totalling is refused and nothing is written, neither totalizar nor
        // ordenar.
        QVERIFY(!config.toggleTotalizar());
        QCOMPARE(Test::storedFields(source).value("cidade").totalizar, QStringLiteral("N"));
        QCOMPARE(Test::storedFields(source).value("cidade").ordenar, QString()); // untouched

        // The width survives the flags and renumbering, which write the shown rows whole.
        QCOMPARE(cell(QStringLiteral(
                     "SELECT COUNT(*) FROM qelvo_fields WHERE id_report = %1 AND UPPER(field_name) = 'NOME' "
                     "AND tamanho = 2.5")
                          .arg(source)),
            QStringLiteral("1"));
        // Picking the entry again and answering No changes nothing.
        const auto before = Test::storedFields(source);
        script.answers = { false };
        // Passing true makes the window ask first. The scripted No leaves every stored field as it
        // was.
        QCOMPARE(config.linkRepository(repo, QStringLiteral("Clientes"), true), LinkResult::Declined);
        QCOMPARE(Test::storedFields(source).size(), before.size());
        QVERIFY(script.shown.last().startsWith(
            QStringLiteral("Repositório SQL|Deseja gerar os fields com base no repositório 'Clientes'?")));

        // An entry whose SQL fails, or that is not in the select layout, costs no field and keeps the link.
        ReportWizard().QelvoRepoSQL()->Salvar(
            0, QStringLiteral("Quebrado"), QStringLiteral("SELECT\n  x.y\nFROM nada x"));
        ReportWizard().QelvoRepoSQL()->Salvar(0, QStringLiteral("Linha"), QStringLiteral("SELECT a FROM b"));
        const qint32 broken
            = cell(QStringLiteral("SELECT id_reposql FROM qelvo_reposql WHERE titulo = 'Quebrado'")).toInt();
        const qint32 oneLine
            = cell(QStringLiteral("SELECT id_reposql FROM qelvo_reposql WHERE titulo = 'Linha'")).toInt();
        // Both questions are answered Yes, so the throw and the refusal come from the entries
        // themselves. Neither link is stored, and the earlier link and fields stay.
        script.answers = { true, true };
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, config.linkRepository(broken, QStringLiteral("Quebrado"), true));
        QCOMPARE(config.linkRepository(oneLine, QStringLiteral("Linha"), true), LinkResult::Refused);
        QVERIFY(script.shown.last().contains(QStringLiteral("não está no formato esperado")));
        QCOMPARE(wizardState().SelectedRepoSqlId, repo);
        QCOMPARE(
            cell(QStringLiteral("SELECT id_reposql FROM qelvo_reports WHERE id_report = %1").arg(source)),
            QString::number(repo));
        QCOMPARE(Test::storedFields(source).value("nome").title, QStringLiteral("Nome d'[cliente]"));
        QCOMPARE(Test::storedFields(source).size(), before.size());
    }

    // "Totalizar" on a text field is refused with a message, on a number
    // stored; the chart of totals says which master cannot draw it: one
    // without a group, or without a total of its own or of a detail.
    void chartAndTextTotals_data() { Test::addFamilyRows(); }
    void chartAndTextTotals()
    {
        QFETCH(QString, family);
        const qint32 repo = prepareFields(family);
        Script& script = *m_script;
        // The Clientes master from prepareFields, moved below under a new report so that
        // totalsChartProblem has a master to judge.
        const qint32 clientes = wizardState().SelectedNodeId;
        Test::exec(*m_connection,
            QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai) "
                           "VALUES ('Relatório', 'relatorio', 0)"));
        const qint32 report = idOf(QStringLiteral("Relatório"));
        Test::exec(*m_connection,
            QStringLiteral("UPDATE qelvo_reports SET id_report_pai = %1 WHERE id_report = %2")
                .arg(report)
                .arg(clientes));
        // A master with no fields at all lacks both a group and a numeric total, and the message
        // names both.
        QCOMPARE(totalsChartProblem(report),
            QStringLiteral("Sem gráfico para \"Clientes\": falta um field em \"Agrupar\" e um numérico em "
                           "\"Totalizar\"."));

        FieldConfiguration config;
        QCOMPARE(config.linkRepository(repo, QStringLiteral("Clientes"), false), LinkResult::Linked);
        DataSet& all = *config.fields();
        DataSet& shown = *config.selectedFields();
        for (const char* name : { "nome", "cidade", "id" }) {
            QVERIFY(goTo(all, QString::fromLatin1(name)));
            config.addCurrentField();
        }
        // Text: refused, said with the field's title; nothing stored.
        QVERIFY(goTo(shown, QStringLiteral("cidade")));
        // The title is read before the refusal, because the refusal message begins with that title
        // in quotes.
        const QString title = Test::storedFields(clientes).value("cidade").title;
        QVERIFY(!config.toggleTotalizar());
        QCOMPARE(Test::storedFields(clientes).value("cidade").totalizar, QStringLiteral("N"));
        QVERIFY2(script.shown.last().startsWith(QStringLiteral("\"%1\" é um field de texto").arg(title)),
            qPrintable(script.shown.last()));
        QVERIFY(script.shown.last().contains(QStringLiteral("sairia 0")));

        // Grouped without a total: the total is what is missing.
        QVERIFY(goTo(shown, QStringLiteral("nome")));
        config.toggleAgrupar();
        const QString noTotal = QStringLiteral(
            "Sem gráfico para \"Clientes\": falta um field numérico em \"Totalizar\" (nele ou num detail).");
        QCOMPARE(totalsChartProblem(report), noTotal);

        // A number is totalled: the chart can be drawn.
        QVERIFY(goTo(shown, QStringLiteral("id")));
        // id is numeric, so it can be totalled, and the chart has nothing missing. Toggling it
        // again switches the total off.
        QVERIFY(config.toggleTotalizar());
        QCOMPARE(Test::storedFields(clientes).value("id").totalizar, QStringLiteral("S"));
        QCOMPARE(totalsChartProblem(report), QString());
        QVERIFY(goTo(shown, QStringLiteral("id")));
        QVERIFY(config.toggleTotalizar());
        QCOMPARE(totalsChartProblem(report), noTotal);

        // A text total stored before the refusal counts for nothing, and can be switched off.
        Test::exec(*m_connection,
            QStringLiteral(
                "UPDATE qelvo_fields SET totalizar = 'S' WHERE id_report = %1 AND field_title = '%2'")
                .arg(QString::number(clientes), title));
        QCOMPARE(totalsChartProblem(report), noTotal);
        // AtualizaGrids reloads the rows, so the window sees the stored S. Toggling it then
        // succeeds in switching the total off.
        config.AtualizaGrids();
        QVERIFY(goTo(shown, QStringLiteral("cidade")));
        QVERIFY(config.toggleTotalizar());
        QCOMPARE(Test::storedFields(clientes).value("cidade").totalizar, QStringLiteral("N"));

        // A detail's total serves a master that totals nothing; a text one does not.
        Test::exec(*m_connection,
            QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai) "
                           "VALUES ('Pedidos', '2-detail', %1)")
                .arg(clientes));
        const qint32 pedidos = idOf(QStringLiteral("Pedidos"));
        // Inserts a shown, ungrouped, totalled field of the given type at the given position into
        // the Pedidos detail.
        const auto insertTotal = [&](const QString& name, const QString& type, int posicao) {
            Test::exec(*m_connection,
                QStringLiteral(
                    "INSERT INTO qelvo_fields (id_report, field, field_name, field_title, field_type, "
                    "field_filtro, tamanho, posicao, agrupar, totalizar) "
                    "VALUES (%1, 'p.%2', '%2', '%2', '%3', 'N', 2, %4, 'N', 'S')")
                    .arg(QString::number(pedidos), name, type, QString::number(posicao)));
        };
        // A text total in the detail does not count for the master. A VALOR total does, and the
        // problem clears.
        insertTotal(QStringLiteral("obs"), QStringLiteral("TEXTO"), 1);
        QCOMPARE(totalsChartProblem(report), noTotal);
        insertTotal(QStringLiteral("valor_total"), QStringLiteral("VALOR"), 2);
        QCOMPARE(totalsChartProblem(report), QString());

        // A second master with neither is named; without its group the first is named first.
        Test::exec(*m_connection,
            QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai) "
                           "VALUES ('Outro', '1-master', %1)")
                .arg(report));
        QVERIFY(totalsChartProblem(report).startsWith(QStringLiteral("Sem gráfico para \"Outro\": falta")));
        QVERIFY(goTo(shown, QStringLiteral("nome")));
        // This toggle ungroups nome. Clientes keeps its detail's total and lacks only the group,
        // and it is named before Outro.
        config.toggleAgrupar();
        QCOMPARE(totalsChartProblem(report),
            QStringLiteral("Sem gráfico para \"Clientes\": falta um field em \"Agrupar\"."));
        // A report without masters has no chart to say anything of.
        QCOMPARE(totalsChartProblem(pedidos), QString());
    }

    // Positions stay 1..n without ties after every add, remove and move, also
    // from stored positions that tie (a catalogue written before).
    void positionsStayInSequence_data() { Test::addFamilyRows(); }
    void positionsStayInSequence()
    {
        QFETCH(QString, family);
        const qint32 repo = prepareFields(family);
        const qint32 source = wizardState().SelectedNodeId;
        FieldConfiguration config;
        QCOMPARE(config.linkRepository(repo, QStringLiteral("Clientes"), false), LinkResult::Linked);
        DataSet& all = *config.fields();
        DataSet& shown = *config.selectedFields();
        for (const char* name : { "nome", "cidade", "id" }) {
            QVERIFY(goTo(all, QString::fromLatin1(name)));
            config.addCurrentField();
        }
        // Out and back in: it goes last, numbered after the others, and stays current.
        QVERIFY(goTo(shown, QStringLiteral("cidade")));
        config.removeCurrentField();
        QCOMPARE(shownFields(shown), QStringList({ "nome=1", "id=2" }));
        QVERIFY(goTo(all, QStringLiteral("cidade")));
        config.addCurrentField();
        QCOMPARE(shownFields(shown), QStringList({ "nome=1", "id=2", "cidade=3" }));
        QCOMPARE(
            shown.fieldByName(QStringLiteral("field_name")).asString().toLower(), QStringLiteral("cidade"));
        config.moveCurrentField(-1);
        QCOMPARE(shownFields(shown), QStringList({ "nome=1", "cidade=2", "id=3" }));

        // Every shown field at one stored position: a move goes by the list's order and numbers all.
        Test::exec(*m_connection,
            QStringLiteral("UPDATE qelvo_fields SET posicao = 4 WHERE id_report = %1 AND posicao IS NOT NULL")
                .arg(source));
        config.AtualizaGrids();
        // The names in the order the reloaded list shows the tied rows, which is the order the
        // move must work from.
        QStringList before;
        for (int r = 0; r < shown.recordCount(); ++r)
            before << shownFields(shown).at(r).section(u'=', 0, 0);
        // Moving the last field up swaps the second and third names in that order. Every row is
        // then renumbered 1 to 3, and the moved field is current at recNo 2.
        shown.last();
        config.moveCurrentField(-1);
        before.swapItemsAt(1, 2);
        QCOMPARE(shownFields(shown),
            QStringList({ before.at(0) + QStringLiteral("=1"), before.at(1) + QStringLiteral("=2"),
                before.at(2) + QStringLiteral("=3") }));
        QCOMPARE(shown.recNo(), 2);
        // The stored rows say the same.
        const auto stored = Test::storedFields(source);
        // The stored posicao of each field matches its place in the list.
        for (int place = 0; place < 3; ++place)
            QCOMPARE(stored.value(before.at(place)).posicao, QString::number(place + 1));
    }
};

// Runs the tests with a QCoreApplication, so no widget is ever created.
QTEST_GUILESS_MAIN(tst_Editing)
#include "tst_editing.moc"
