// The main window driven as a user drives it: its layout, the settings file
// and the keyring, connecting on every database family, the wizard and
// designer buttons, the file pickers and the help button.
#include "db/Connection.h"
#include "report/TfrxReport.h"
#include "support/FakePasswordStore.h"
#include "support/ScriptedFilePick.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabases.h"
#include "support/WindowTest.h"
#include "support/WizardTesting.h"
#include "ui/WizardUi.h"
#include "ui/app/DesktopLinks.h"
#include "ui/app/PendingWindows.h"
#include "ui/principal/TViewPrincipal.h"
#include "wizard/catalogue/CatalogueSchema.h"
#include "wizard/connection/TdmUniDAC.h"
#include "wizard/state/WindowHooks.h"
#include "wizard/state/WizardState.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QToolButton>

#include <optional>

using namespace Qelvo;
using Test::control;
using Ui::TFrameButton;
using Ui::TViewPrincipal;
using Icon = DialogResponder::Icon;

namespace {
// Returns the whole file decoded as UTF-8, for checking what the window saved.
QString readFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// Truncate replaces any earlier content, so the file holds exactly the given bytes. QVERIFY inside
// a helper returns from the helper only, while the failure is still recorded for the running test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Lists the combo's item texts, not its edit text, so a provider that was typed but never saved
// does not appear.
QStringList comboItems(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

/** The main window with its connection module and a fake keyring, shown. */
struct MainWindow
{
    // The module and the keyring are declared before the window that is built from them. They
    // therefore exist when its constructor runs, and they are destroyed after it.
    TdmUniDAC dm;
    Test::FakePasswordStore keyring;
    TViewPrincipal window { dm, keyring };

    // The window is shown and exposed before any test types or clicks, so input reaches visible
    // widgets.
    MainWindow()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QLineEdit* edit(const char* name) { return control<QLineEdit>(window, name); }
    QComboBox* provider() { return control<QComboBox>(window, "edProvider"); }
    // The action buttons are named FrameButton1 to FrameButton5. The tests use 1 to connect, 2 for
    // the reports window, 3 for the designer, 4 to save and 5 for help.
    TFrameButton* button(int n)
    {
        return control<TFrameButton>(window, qPrintable(QStringLiteral("FrameButton%1").arg(n)));
    }
    /** Chooses a server family by typing it, as edProviderChange sees it. */
    void chooseProvider(const QString& text) { Test::typeInto(provider()->lineEdit(), text); }
    // Types all six fields in a fixed order. The DLL path is typed empty unless one is given.
    void fill(const QString& host, const QString& port, const QString& user, const QString& password,
        const QString& database, const QString& dll = {})
    {
        Test::typeInto(edit("edHostName"), host);
        Test::typeInto(edit("edPort"), port);
        Test::typeInto(edit("edUserName"), user);
        Test::typeInto(edit("edPassword"), password);
        Test::typeInto(edit("edDatabase"), database);
        Test::typeInto(edit("edDLL"), dll);
    }
    /** Connects to the family's test database through the window's fields and button. */
    void connectTo(const QString& family)
    {
        // A Connection configured for the family only supplies the server, port, user and database
        // to type. The password comes from QELVO_TEST_PASSWORD.
        Connection reference;
        Test::configure(reference, family);
        // The test's family keys become the names a user would type: mysql is entered as MariaDB,
        // and any family not listed is entered as Firebird.
        chooseProvider(family == QLatin1String("sqlite") ? QStringLiteral("SQLite")
                : family == QLatin1String("postgresql")  ? QStringLiteral("PostgreSQL")
                : family == QLatin1String("mysql")       ? QStringLiteral("MariaDB")
                                                         : QStringLiteral("Firebird"));
        fill(reference.server(), QString::number(reference.port()), reference.username(),
            qEnvironmentVariable("QELVO_TEST_PASSWORD"), reference.database());
        Test::clickButton(button(1));
        QVERIFY(dm.Connection.connected());
    }
    // Reads the six fields in the same order fill writes them, so the lists compare directly with
    // what was typed.
    QStringList fields()
    {
        QStringList values;
        for (const char* name : { "edHostName", "edPort", "edUserName", "edPassword", "edDatabase", "edDLL" })
            values << edit(name)->text();
        return values;
    }
};

/** Records what the desktop was asked to open. */
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Each URL handed to the desktop, in order. The help test reads these instead of a browser
    // opening them.
    QList<QUrl> opened;
public Q_SLOTS:
    // This slot is registered by name with QDesktopServices::setUrlHandler, so it must stay a slot
    // taking a QUrl.
    void open(const QUrl& url) { opened << url; }
};
} // namespace

// The window reads and writes qelvoreport_demo.ini in the working directory, so each test makes a
// ScratchWorkingDir before the window. ScopedScript records message boxes and answers questions
// from its answers list instead of showing them. The recorded texts, icons and captions are what
// most tests check.
class tst_MainWindow : public QObject
{
    Q_OBJECT

    std::optional<Test::WizardScope> m_scope;

private Q_SLOTS:
    void initTestCase()
    {
        // The help page setting lives in the user's configuration: keep the test's own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Test::scratchDir() + QStringLiteral("/config")));
        // The wizard hooks are installed once for the run. Tests that swap in pending-window
        // notices reset the hooks and reinstall these at their end.
        Ui::installWizardUi();
    }
    void init()
    {
        m_scope.emplace();
        // Both hooks are cleared before each test, so the reports and designer buttons reach no
        // real window unless a test sets its own lambda. With no designer hook, button 3 shows a
        // box instead, as designReport checks.
        windowHooks().showConfigRelatorios = nullptr;
        windowHooks().designReport = nullptr;
    }
    void cleanup() { m_scope.reset(); }

    // Positions are compared exactly, while a zero width or height leaves that dimension
    // unchecked. The caption column holds a label's text, a frame button's caption or the combo's
    // current text. It is empty where nothing is compared.
    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Image1") << "Image1" << QRect(0, 0, 522, 66) << QString();
        QTest::newRow("Label6") << "Label6" << QRect(8, 81, 0, 0) << "Server";
        // With no settings file the combo starts on MariaDB, as firstStartWithoutSettingsFile also
        // checks.
        QTest::newRow("edProvider") << "edProvider" << QRect(8, 99, 248, 0) << "MariaDB";
        QTest::newRow("Label1") << "Label1" << QRect(8, 127, 0, 0) << "Host Name";
        QTest::newRow("edHostName") << "edHostName" << QRect(8, 143, 184, 0) << QString();
        QTest::newRow("Label2") << "Label2" << QRect(198, 127, 0, 0) << "Port";
        QTest::newRow("edPort") << "edPort" << QRect(198, 143, 58, 0) << QString();
        QTest::newRow("Label3") << "Label3" << QRect(8, 175, 0, 0) << "User Name";
        QTest::newRow("edUserName") << "edUserName" << QRect(8, 191, 121, 0) << QString();
        QTest::newRow("Label4") << "Label4" << QRect(135, 176, 0, 0) << "Password";
        QTest::newRow("edPassword") << "edPassword" << QRect(135, 192, 121, 0) << QString();
        QTest::newRow("Label5") << "Label5" << QRect(8, 227, 0, 0) << "Database";
        QTest::newRow("edDatabase") << "edDatabase" << QRect(8, 243, 228, 0) << QString();
        QTest::newRow("Image4") << "Image4" << QRect(240, 246, 16, 16) << QString();
        QTest::newRow("Label7") << "Label7" << QRect(8, 273, 0, 0) << "DLL";
        QTest::newRow("edDLL") << "edDLL" << QRect(8, 291, 228, 0) << QString();
        QTest::newRow("Image5") << "Image5" << QRect(240, 294, 16, 16) << QString();
        // Captions are Portuguese except "Design Report", which englishTexts expects unchanged in
        // English too.
        QTest::newRow("FrameButton1") << "FrameButton1" << QRect(304, 87, 200, 45) << "Conectar ao Banco";
        QTest::newRow("FrameButton2")
            << "FrameButton2" << QRect(304, 136, 200, 45) << "Configurar Relatórios";
        QTest::newRow("FrameButton3") << "FrameButton3" << QRect(304, 183, 200, 45) << "Design Report";
        QTest::newRow("FrameButton4") << "FrameButton4" << QRect(304, 231, 200, 45) << "Salvar Configurações";
        QTest::newRow("FrameButton5") << "FrameButton5" << QRect(304, 280, 200, 45) << "Ajuda";
        QTest::newRow("lblEmpresa") << "lblEmpresa" << QRect(8, 321, 0, 0) << "Empresa";
        QTest::newRow("edEmpresa") << "edEmpresa" << QRect(8, 339, 248, 0) << QString();
        QTest::newRow("Memo1") << "Memo1" << QRect(8, 369, 496, 216) << QString();
        // The About entry takes the free corner under "Ajuda", beside the company field.
        QTest::newRow("btnSobre") << "btnSobre" << QRect(304, 337, 200, 24) << QString();
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        Test::ScratchWorkingDir dir;
        MainWindow w;
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(w.window.size(), QSize(522, 585));
        QCOMPARE(w.window.minimumSize(), w.window.maximumSize());
        QCOMPARE(w.window.windowTitle(), QStringLiteral("Qelvo Report Wizard Demo"));
        QWidget* widget = w.window.findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->pos(), geometry.topLeft());
        if (geometry.width() > 0)
            QCOMPARE(widget->width(), geometry.width());
        if (geometry.height() > 0)
            QCOMPARE(widget->height(), geometry.height());
        // Rows with an empty caption, such as the picture labels, skip the text check.
        if (auto* label = qobject_cast<QLabel*>(widget); label && !caption.isEmpty())
            QCOMPARE(label->text(), caption);
        if (auto* button = qobject_cast<TFrameButton*>(widget))
            QCOMPARE(button->caption(), caption);
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            QCOMPARE(combo->currentText(), caption);
    }

    // The English interface: the window's own texts read in English, and none clips.
    void englishTexts_data()
    {
        QTest::addColumn<QString>("name");
        // Buttons are compared by caption, the memo by one contained line, text labels by text,
        // and picture labels by tooltip.
        QTest::addColumn<QString>("text"); // caption, label, tooltip or a line of the help text
        QTest::newRow("FrameButton1") << "FrameButton1"
                                      << "Connect to Database";
        QTest::newRow("FrameButton2") << "FrameButton2"
                                      << "Configure Reports";
        QTest::newRow("FrameButton3") << "FrameButton3"
                                      << "Design Report";
        QTest::newRow("FrameButton4") << "FrameButton4"
                                      << "Save Settings";
        QTest::newRow("FrameButton5") << "FrameButton5"
                                      << "Help";
        QTest::newRow("Label6") << "Label6"
                                << "Server";
        // Image4 is a picture label without text, so the branch below checks its tooltip.
        QTest::newRow("Image4") << "Image4"
                                << "Choose file";
        QTest::newRow("Memo1") << "Memo1"
                               << "\"Save Settings\" stores the chosen server's details";
    }
    void englishTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        Test::ScratchWorkingDir dir;
        const Test::EnglishInterface english;
        MainWindow w;
        QWidget* widget = w.window.findChild<QWidget*>(name);
        QVERIFY(widget);
        // The button's inner label must be at least as wide as the English caption in its font, so
        // no translated caption is cut off.
        if (auto* button = qobject_cast<TFrameButton*>(widget)) {
            QCOMPARE(button->caption(), text);
            QVERIFY(button->Label1->fontMetrics().horizontalAdvance(text) <= button->Label1->width());
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
            QVERIFY2(memo->toPlainText().contains(text), qPrintable(memo->toPlainText()));
        } else if (auto* label = qobject_cast<QLabel*>(widget); label && label->pixmap().isNull()) {
            QCOMPARE(label->text(), text);
        } else {
            QCOMPARE(widget->toolTip(), text);
        }
        // The English texts must not change the fixed window size.
        QCOMPARE(w.window.size(), QSize(522, 585));
    }

    // In English the server families, the settings file and the window's logic
    // stay as they are; only what the user reads changes.
    void englishWindowWorksAsBefore()
    {
        Test::ScratchWorkingDir dir;
        Test::ScopedScript script;
        const Test::EnglishInterface english;
        {
            MainWindow w;
            // An empty provider makes the first save refuse, giving the first expected box.
            w.chooseProvider(QString());
            Test::clickButton(w.button(4));
            w.chooseProvider(QStringLiteral("PostgreSQL"));
            // The PostgreSQL section is saved without a password, and the reports button then
            // fails for lack of a connection, giving the second box.
            w.fill("db.example", "5432", "ana", QString(), "vendas");
            Test::clickButton(w.button(4));
            Test::clickButton(w.button(2));
        }
        // The boxes read in English while the ini keeps its section and key names unchanged.
        QCOMPARE(script->texts(),
            (QStringList { QStringLiteral("Choose or type the server before saving the settings."),
                QStringLiteral("Not connected to the database.") }));
        const QString ini = readFile(QStringLiteral("qelvoreport_demo.ini"));
        QVERIFY2(ini.contains(QStringLiteral("[PostgreSQL]"))
                && ini.contains(QStringLiteral("HostName=db.example")),
            qPrintable(ini));

        // A second window reads the saved section back, and its list holds only that one family.
        MainWindow w;
        QCOMPARE(comboItems(w.provider()), QStringList { QStringLiteral("PostgreSQL") });
        w.chooseProvider(QStringLiteral("PostgreSQL"));
        QCOMPARE(w.fields(), (QStringList { "db.example", "5432", "ana", "", "vendas", "" }));

        // Connected, the boxes and the notice of a window the program lacks read in English too.
        Test::openConnection(QStringLiteral("sqlite"));
        Connection sqlite;
        Test::configure(sqlite, QStringLiteral("sqlite"));
        w.chooseProvider(QStringLiteral("SQLite"));
        // SQLite needs only the database path. Typing "0" leaves the port empty, as
        // portFieldTakesPortsOnly shows.
        w.fill({}, QStringLiteral("0"), {}, {}, sqlite.database());
        Test::clickButton(w.button(1));
        QVERIFY(w.dm.Connection.connected());
        QCOMPARE(script->boxes.last().text, QStringLiteral("The connection was established successfully."));
        QCOMPARE(script->boxes.last().caption, QStringLiteral("Qelvo Report Wizard Demo"));
        // The catalogue is reset so button 2 reaches the window hook instead of stopping at the
        // catalogue question.
        Test::resetCatalogue(w.dm.Connection);
        // The notices replace the hooks with a message that the window is missing. The hooks are
        // reset and the wizard UI reinstalled at the end, so later tests see the usual hooks.
        Ui::installPendingWindowNotices();
        Test::clickButton(w.button(2));
        QCOMPARE(script->boxes.last().text,
            QStringLiteral(
                "The \"Configure Reports\" window is not part of this version of the program yet."));
        windowHooks() = WindowHooks();
        Ui::installWizardUi();
    }

    void outlinesAndPassword()
    {
        Test::ScratchWorkingDir dir;
        MainWindow w;
        // The first three buttons each have their own outline colour.
        QCOMPARE(w.button(1)->outlineColor(), QColor(0x00, 0x80, 0xFF));
        QCOMPARE(w.button(2)->outlineColor(), QColor(0xFF, 0x6A, 0x6A));
        QCOMPARE(w.button(3)->outlineColor(), QColor(0x43, 0xB6, 0x85));
        QCOMPARE(w.edit("edPassword")->echoMode(), QLineEdit::Password);
        QVERIFY(control<QPlainTextEdit>(w.window, "Memo1")->isReadOnly());
    }

    void tabOrder()
    {
        Test::ScratchWorkingDir dir;
        MainWindow w;
        // The last name repeats the first, which shows that Tab wraps from the memo back to the
        // host field.
        const QStringList expected { "edHostName", "edPort", "edUserName", "edPassword", "edDatabase",
            "edProvider", "edDLL", "edEmpresa", "FrameButton1", "FrameButton2", "FrameButton3",
            "FrameButton4", "FrameButton5", "Memo1", "edHostName" };
        w.edit("edHostName")->setFocus();
        QStringList visited;
        for (int i = 0; i < expected.size(); ++i) {
            QWidget* focus = QApplication::focusWidget();
            // Focus may sit in an inner child, such as the combo's line edit or a part of a frame
            // button, so parents are walked up to the nearest expected name. "?" marks focus
            // outside the list.
            while (focus && !expected.contains(focus->objectName()))
                focus = focus->parentWidget();
            visited << (focus ? focus->objectName() : QStringLiteral("?"));
            // Tab is sent to the focused widget itself, the same one read at the top of the loop.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited, expected);
    }

    void firstStartWithoutSettingsFile()
    {
        Test::ScratchWorkingDir dir;
        MainWindow w;
        // With no ini in the scratch directory the list is empty and the combo shows its default.
        // The temp directory is created, but no ini is written until a save.
        QCOMPARE(comboItems(w.provider()), QStringList());
        QCOMPARE(w.provider()->currentText(), QStringLiteral("MariaDB"));
        // QStringList(6) is six empty strings, one per field.
        QCOMPARE(w.fields(), QStringList(6));
        QVERIFY(QDir(QStringLiteral("temp")).exists());
        QVERIFY(!QFile::exists(QStringLiteral("qelvoreport_demo.ini")));
        QVERIFY(!control<QLabel>(w.window, "Image1")->pixmap().isNull());
    }

    void settingsRoundTrip()
    {
        Test::ScratchWorkingDir dir;
        Test::ScopedScript script;
        {
            MainWindow w;
            // The fields follow the chosen family. MySQL shows an empty section, and PostgreSQL
            // again restores the saved values from the file and the keyring.
            w.chooseProvider(QStringLiteral("PostgreSQL"));
            w.fill("db.example", "5432", "ana", "s3nh@", "vendas", "/opt/libpq.so");
            Test::clickButton(w.button(4));
            w.chooseProvider(QStringLiteral("MySQL"));
            QCOMPARE(w.fields(), QStringList(6));
            w.chooseProvider(QStringLiteral("PostgreSQL"));
            QCOMPARE(w.fields(),
                (QStringList { "db.example", "5432", "ana", "s3nh@", "vendas", "/opt/libpq.so" }));
            // The list is read at creation only.
            QCOMPARE(comboItems(w.provider()), QStringList());
            // The password is kept in the keyring under passwordKey of the family's name.
            QCOMPARE(w.keyring.entries.value(Ui::passwordKey("PostgreSQL")), QStringLiteral("s3nh@"));
        }
        const QString ini = readFile(QStringLiteral("qelvoreport_demo.ini"));
        // The ini must hold neither the password nor any PassWord key in any case.
        QVERIFY2(!ini.contains(QStringLiteral("s3nh@")), qPrintable(ini));
        QVERIFY(!ini.contains(QStringLiteral("PassWord"), Qt::CaseInsensitive));
        // The keys are written in this order inside the section, separated only by whitespace.
        QVERIFY(QRegularExpression(QStringLiteral("\\[PostgreSQL\\]\\s*HostName=db.example\\s*Port=5432\\s*"
                                                  "UserName=ana\\s*Database=vendas\\s*Dll=/opt/libpq.so"))
                    .match(ini)
                    .hasMatch());
        // A save with the keyring running shows no box.
        QCOMPARE(script->boxes.size(), 0);
        MainWindow again;
        // A new window lists the saved section, since the list is read at creation.
        QCOMPARE(comboItems(again.provider()), QStringList { QStringLiteral("PostgreSQL") });
    }

    void freelyTypedSection()
    {
        Test::ScratchWorkingDir dir;
        {
            MainWindow w;
            // A name that is no known server family still becomes its own section, saved and then
            // listed on the next start.
            w.chooseProvider(QStringLiteral("Teste"));
            w.fill("h", "1", "u", QString(), "d");
            Test::clickButton(w.button(4));
        }
        MainWindow w;
        QCOMPARE(comboItems(w.provider()), QStringList { QStringLiteral("Teste") });
        w.chooseProvider(QStringLiteral("Teste"));
        QCOMPARE(w.fields(), (QStringList { "h", "1", "u", "", "d", "" }));
    }

    void oldClearPasswordMovesToKeyring()
    {
        Test::ScratchWorkingDir dir;
        Test::ScopedScript script;
        // This ini holds clear PassWord keys in two sections. Loading SQLite shows its password,
        // and saving that section moves the password into the keyring and drops it from the file.
        writeFile(QStringLiteral("qelvoreport_demo.ini"),
            "[SQLite]\r\nHostName=\r\nPort=0\r\nUserName=\r\nPassWord=velha\r\nDatabase=a.db\r\nDll=\r\n\r\n"
            "[MySQL]\r\nHostName=m\r\nPassWord=outra\r\n");
        MainWindow w;
        w.chooseProvider(QStringLiteral("SQLite"));
        QCOMPARE(w.edit("edPassword")->text(), QStringLiteral("velha"));
        Test::clickButton(w.button(4));
        QCOMPARE(w.keyring.entries.value(Ui::passwordKey("SQLite")), QStringLiteral("velha"));
        const QString ini = readFile(QStringLiteral("qelvoreport_demo.ini"));
        QVERIFY2(!ini.contains(QStringLiteral("velha")), qPrintable(ini));
        QVERIFY2(ini.contains(QStringLiteral("PassWord=outra")),
            qPrintable(ini)); // other sections wait for their save
        QCOMPARE(script->boxes.size(), 0);
        // A password kept in the keyring wins over one left in a file.
        w.chooseProvider(QStringLiteral("MySQL"));
        // The entry is made under the lower-case spelling while the section is named MySQL, and
        // the test expects it to be found all the same.
        w.keyring.entries.insert(Ui::passwordKey("mysql"), QStringLiteral("nova"));
        // Choosing the family a second time makes the window read the keyring again after the
        // insert.
        w.chooseProvider(QStringLiteral("MySQL"));
        QCOMPARE(w.edit("edPassword")->text(), QStringLiteral("nova"));
    }

    void withoutKeyringTheSaveSaysSoOnce()
    {
        Test::ScratchWorkingDir dir;
        Test::ScopedScript script;
        MainWindow w;
        // With the keyring service down, the save still writes the other fields but not the
        // password.
        w.keyring.serviceRunning = false;
        w.chooseProvider(QStringLiteral("PostgreSQL"));
        w.fill("h", "5432", "u", "segredo", "d");
        Test::clickButton(w.button(4));
        Test::clickButton(w.button(4));
        // Two saves give only one Information box, so the notice is shown once per window.
        QCOMPARE(script->boxes.size(), 1);
        QCOMPARE(script->boxes.at(0).icon, Icon::Information);
        QVERIFY(script->boxes.at(0).text.contains(QStringLiteral("a senha não foi guardada")));
        const QString ini = readFile(QStringLiteral("qelvoreport_demo.ini"));
        QVERIFY(ini.contains(QStringLiteral("HostName=h")));
        QVERIFY(!ini.contains(QStringLiteral("segredo")));
    }

    void settingsFileThatCannotBeWritten()
    {
        Test::ScratchWorkingDir dir;
        Test::ScopedScript script;
        // A directory at the ini's path makes both reading and writing the settings fail.
        QVERIFY(QDir().mkdir(QStringLiteral("qelvoreport_demo.ini"))); // not writable as a file, even by root
        MainWindow w;
        w.chooseProvider(QStringLiteral("SQLite"));
        // The window says at once that the file cannot be read, then once more when the save fails.
        QCOMPARE(script->boxes.size(), 1);
        QCOMPARE(script->boxes.at(0).icon, Icon::Error);
        QVERIFY2(script->boxes.at(0).text.contains(
                     QStringLiteral("\"qelvoreport_demo.ini\" existe mas não pôde ser lido")),
            qPrintable(script->boxes.at(0).text));
        // The save fails on the file after the keyring step would run; the empty keyring shows the
        // password was not stored either.
        w.fill("", "0", "", "p", "x.db");
        Test::clickButton(w.button(4));
        QCOMPARE(script->boxes.size(), 2);
        QCOMPARE(script->boxes.at(1).icon, Icon::Error);
        QVERIFY2(script->boxes.at(1).text.contains(QStringLiteral("qelvoreport_demo.ini")),
            qPrintable(script->boxes.at(1).text));
        QVERIFY(w.keyring.entries.isEmpty()); // nothing half-saved
        // The window stays open after both errors.
        QVERIFY(w.window.isVisible());
    }

    void corruptSettingsFile()
    {
        Test::ScratchWorkingDir dir;
        Test::ScopedScript script;
        QByteArray garbage;
        // 512 generated bytes are placed ahead of readable sections, followed by a section header
        // that is never closed.
        for (int i = 0; i < 512; ++i)
            garbage.append(char((i * 37) % 256));
        writeFile(QStringLiteral("qelvoreport_demo.ini"),
            garbage + "\n[PostgreSQL]\nHostName=pg\nPort=5432\n[Quebrada\nHostName=x\n\x00\xff\n");
        MainWindow w;
        // The readable PostgreSQL section must still be listed and loaded, with no box shown.
        QVERIFY(comboItems(w.provider()).contains(QStringLiteral("PostgreSQL")));
        w.chooseProvider(QStringLiteral("PostgreSQL"));
        QCOMPARE(w.edit("edHostName")->text(), QStringLiteral("pg"));
        QCOMPARE(w.edit("edPort")->text(), QStringLiteral("5432"));
        QCOMPARE(script->boxes.size(), 0);
    }

    // The server list holds the file's sections: Enter on a typed name adds nothing.
    void serverListHoldsSavedSectionsOnly()
    {
        Test::ScratchWorkingDir dir;
        writeFile(QStringLiteral("qelvoreport_demo.ini"), "[SQLite]\r\nPort=0\r\n");
        MainWindow w;
        w.chooseProvider(QStringLiteral("Nunca Salvo"));
        // An editable QComboBox inserts the typed text on Return by default. Here the list must
        // stay the file's sections, while the typed name remains the current text.
        QTest::keyClick(w.provider()->lineEdit(), Qt::Key_Return);
        QCOMPARE(comboItems(w.provider()), QStringList { QStringLiteral("SQLite") });
        QCOMPARE(w.provider()->currentText(), QStringLiteral("Nunca Salvo"));
    }

    // The port field takes a TCP port (1 to 65535) or nothing.
    void portFieldTakesPortsOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("usual") << "5432"
                               << "5432";
        QTest::newRow("highest") << "65535"
                                 << "65535";
        // Characters the field refuses are dropped as they are typed. After "7000", the final "0"
        // would make 70000, beyond 65535, so it is refused.
        QTest::newRow("beyond 65535") << "70000"
                                      << "7000";
        // A leading zero is refused, since 0 is no port, which leaves the field empty.
        QTest::newRow("zero") << "0"
                              << "";
        // Only the digits of "-3a0 5" are kept, giving "305".
        QTest::newRow("letters and signs") << "-3a0 5"
                                           << "305";
    }
    void portFieldTakesPortsOnly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Test::ScratchWorkingDir dir;
        MainWindow w;
        Test::typeInto(w.edit("edPort"), typed);
        QCOMPARE(w.edit("edPort")->text(), kept);
        // Whatever was kept counts as acceptable input, including the empty field.
        QVERIFY(w.edit("edPort")->hasAcceptableInput());
    }

    // Showing the window and choosing a family never wait for the keyring: its
    // answer fills the password when it comes, unless the user typed one first.
    // A click that needs the password (save, connect) may wait for it.
    void keyringIsNotWaitedFor()
    {
        Test::ScratchWorkingDir dir;
        Test::ScopedScript script;
        writeFile(QStringLiteral("qelvoreport_demo.ini"), "[PostgreSQL]\r\nHostName=h\r\nPort=1\r\n");
        // The window is built by hand so the keyring can be set to answer later. The provider is
        // set before show, before the first keyring request is made.
        TdmUniDAC dm;
        Test::FakePasswordStore keyring;
        keyring.entries.insert(Ui::passwordKey("PostgreSQL"), QStringLiteral("guardada"));
        keyring.answerLater = true;
        TViewPrincipal window(dm, keyring);
        window.setProviderText(QStringLiteral("PostgreSQL"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* password = control<QLineEdit>(window, "edPassword");
        // Showing blocked on no read: one request is pending, the host is already filled from the
        // file, and the password stays empty until the answer arrives.
        QCOMPARE(keyring.waitedReads, 0);
        QCOMPARE(keyring.pending.size(), 1);
        QCOMPARE(control<QLineEdit>(window, "edHostName")->text(), QStringLiteral("h"));
        QCOMPARE(password->text(), QString());
        // answer delivers the pending reply, which fills the password field.
        keyring.answer();
        QCOMPARE(password->text(), QStringLiteral("guardada"));

        // A password typed before the answer stays.
        auto* provider = control<QComboBox>(window, "edProvider");
        // Choosing PostgreSQL again sends a new request. The password typed before its answer is
        // kept.
        Test::typeInto(provider->lineEdit(), QStringLiteral("PostgreSQL"));
        Test::typeInto(password, QStringLiteral("digitada"));
        keyring.answer();
        QCOMPARE(password->text(), QStringLiteral("digitada"));
        // An answer for a family no longer chosen is dropped.
        Test::typeInto(provider->lineEdit(), QStringLiteral("PostgreSQL"));
        Test::typeInto(provider->lineEdit(), QStringLiteral("MySQL"));
        Test::typeInto(password, QStringLiteral("outra"));
        keyring.answer();
        QCOMPARE(password->text(), QStringLiteral("outra"));
        QCOMPARE(keyring.waitedReads, 0);

        // Saving before the answer came keeps the kept password, not an empty field.
        Test::typeInto(provider->lineEdit(), QStringLiteral("PostgreSQL"));
        // The field is empty again because the new request is still pending.
        QCOMPARE(password->text(), QString());
        Test::clickButton(control<Ui::TFrameButton>(window, "FrameButton4"));
        // The save made the one waited read and filled the field from it before storing.
        QCOMPARE(keyring.waitedReads, 1);
        QCOMPARE(password->text(), QStringLiteral("guardada"));
        QCOMPARE(keyring.entries.value(Ui::passwordKey("PostgreSQL")), QStringLiteral("guardada"));
        // The reply that arrives after the save changes nothing and raises no box.
        keyring.answer();
        QCOMPARE(script->boxes.size(), 0);
    }

    void connectFromTheWindow_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("typed"); // the provider as a user might type it
        for (const QString& family : Test::families()) {
            // Each family is typed as a user might, with stray spaces or another case (" sqlite ",
            // "PostgreSQL "), and mysql as MariaDB. The window must still recognise each one.
            const QString typed = family == QLatin1String("sqlite") ? QStringLiteral(" sqlite ")
                : family == QLatin1String("postgresql")             ? QStringLiteral("PostgreSQL ")
                : family == QLatin1String("mysql")                  ? QStringLiteral("MariaDB")
                                                                    : QStringLiteral("Firebird");
            QTest::newRow(qPrintable(family)) << family << typed;
        }
    }
    void connectFromTheWindow()
    {
        QFETCH(QString, family);
        QFETCH(QString, typed);
        Connection reference;
        Test::configure(reference, family);
        if (family == QLatin1String("sqlite"))
            Test::openConnection(family); // makes the database file
        Test::ScratchWorkingDir dir;
        Test::ScopedScript script;
        MainWindow w;
        // ServerKind is first set to a kind that is not the family's, so the later comparison
        // shows the window set it from the chosen provider.
        wizardState().ServerKind = family == QLatin1String("mysql") ? skSQLite : skMySQL;
        w.chooseProvider(typed);
        w.fill(reference.server(), QString::number(reference.port()), reference.username(),
            qEnvironmentVariable("QELVO_TEST_PASSWORD"), reference.database());
        Test::clickButton(w.button(1));
        QCOMPARE(script->texts(), QStringList { QStringLiteral("A conexão foi estabelecida com sucesso.") });
        QCOMPARE(script->boxes.at(0).icon, Icon::Information);
        QCOMPARE(script->boxes.at(0).caption, QStringLiteral("Qelvo Report Wizard Demo"));
        QVERIFY(w.dm.Connection.connected());
        QCOMPARE(wizardState().ServerKind, Test::kindOf(family));
        Test::resetCatalogue(w.dm.Connection);

        // The wizard button hands the report component and the connection to the wizard.
        int opened = 0;
        windowHooks().showConfigRelatorios = [&] {
            ++opened;
            // The hook runs inside the click, and the wizard state must already point at this
            // window's connection and report component.
            QCOMPARE(wizardState().ActiveConnection, &w.dm.Connection);
            QCOMPARE(wizardState().ReportComponent, &w.window.frxReport1());
        };
        Test::clickButton(w.button(2));
        QCOMPARE(opened, 1);
        QCOMPARE(script->boxes.size(), 1);

        // Connecting again with the same settings reopens the same connection object.
        Test::clickButton(w.button(1));
        QVERIFY(w.dm.Connection.connected());
        // A second success box is added for the repeated connect.
        QCOMPARE(script->boxes.size(), 2);

        // SQLite has no password to get wrong, so its row ends here.
        if (family == QLatin1String("sqlite"))
            return;
        // A wrong password: one error box naming the server, closed connection,
        // the family kept; the right one works again.
        wizardState().ServerKind = family == QLatin1String("mysql") ? skSQLite : skMySQL;
        // ServerKind is made wrong again, so the failed attempt can be seen to leave it untouched.
        Test::typeInto(w.edit("edPassword"), QStringLiteral("errada"));
        Test::clickButton(w.button(1));
        QCOMPARE(script->boxes.size(), 3);
        QCOMPARE(script->boxes.at(2).icon, Icon::Error);
        QVERIFY2(script->boxes.at(2).text.contains(QStringLiteral("Não foi possível conectar")),
            qPrintable(script->boxes.at(2).text));
        QVERIFY(!w.dm.Connection.connected());
        QCOMPARE_NE(wizardState().ServerKind, Test::kindOf(family));
        Test::typeInto(w.edit("edPassword"), qEnvironmentVariable("QELVO_TEST_PASSWORD"));
        Test::clickButton(w.button(1));
        QVERIFY(w.dm.Connection.connected());
        QCOMPARE(wizardState().ServerKind, Test::kindOf(family));
    }

    void failedConnections_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("database");
        // The message column is a fragment the error text must contain: the database file name for
        // SQLite, the unknown-provider text, or the connection error for an unreachable server.
        QTest::addColumn<QString>("message");
        // No port is the family's own (SQLite has none): the attempt is made.
        QTest::newRow("empty port") << "SQLite"
                                    << ""
                                    << "x.db"
                                    << "x.db";
        // The field takes digits only: the letter never reaches the connection.
        QTest::newRow("port typed with a letter") << "SQLite"
                                                  << "12a"
                                                  << "x.db"
                                                  << "x.db";
        QTest::newRow("unknown provider") << "Teste"
                                          << "0"
                                          << "x.db"
                                          << "Provedor de banco de dados desconhecido";
        QTest::newRow("missing SQLite file") << "SQLite"
                                             << "0"
                                             << "nao_existe.db"
                                             << "nao_existe.db";
        QTest::newRow("unreachable server") << "PostgreSQL"
                                            << "1"
                                            << "db"
                                            << "Não foi possível conectar";
    }
    void failedConnections()
    {
        QFETCH(QString, provider);
        QFETCH(QString, port);
        QFETCH(QString, database);
        QFETCH(QString, message);
        Test::ScratchWorkingDir dir;
        Test::ScopedScript script;
        MainWindow w;
        // skFirebird is set beforehand and must still be there after each failure.
        wizardState().ServerKind = skFirebird;
        w.chooseProvider(provider);
        w.fill(QStringLiteral("127.0.0.1"), port, QStringLiteral("u"), QStringLiteral("p"), database);
        Test::clickButton(w.button(1));
        QCOMPARE(script->boxes.size(), 1);
        QCOMPARE(script->boxes.at(0).icon, Icon::Error);
        QCOMPARE(script->boxes.at(0).caption, QStringLiteral("Qelvo Report Wizard Demo"));
        QVERIFY2(script->boxes.at(0).text.contains(message), qPrintable(script->boxes.at(0).text));
        QVERIFY(!w.dm.Connection.connected());
        QCOMPARE(wizardState().ServerKind, skFirebird);

        // The window stays usable: the next attempt works.
        Test::openConnection(QStringLiteral("sqlite"));
        // The same window then connects to the test SQLite database, showing that the failure left
        // it usable.
        Connection sqlite;
        Test::configure(sqlite, QStringLiteral("sqlite"));
        w.chooseProvider(QStringLiteral("SQLite"));
        w.fill({}, QStringLiteral("0"), {}, {}, sqlite.database());
        Test::clickButton(w.button(1));
        QVERIFY(w.dm.Connection.connected());
        QCOMPARE(script->boxes.last().text, QStringLiteral("A conexão foi estabelecida com sucesso."));
    }

    void wizardBeforeConnecting()
    {
        Test::ScratchWorkingDir dir;
        Test::ScopedScript script;
        int opened = 0;
        windowHooks().showConfigRelatorios = [&] { ++opened; };
        MainWindow w;
        // Without a connection, button 2 shows one error box and never calls the hook.
        Test::clickButton(w.button(2));
        QCOMPARE(opened, 0);
        QCOMPARE(script->boxes.size(), 1);
        QCOMPARE(script->boxes.at(0).icon, Icon::Error);
        QCOMPARE(script->boxes.at(0).text, QStringLiteral("Não conectado ao banco."));
    }

    void missingWizardWindowSaysSo()
    {
        Test::ScratchWorkingDir dir;
        Test::ScopedScript script;
        Ui::installPendingWindowNotices();
        Test::openConnection(QStringLiteral("sqlite"));
        Connection sqlite;
        Test::configure(sqlite, QStringLiteral("sqlite"));
        MainWindow w;
        w.chooseProvider(QStringLiteral("SQLite"));
        w.fill({}, QStringLiteral("0"), {}, {}, sqlite.database());
        Test::clickButton(w.button(1));
        Test::resetCatalogue(w.dm.Connection);
        Test::clickButton(w.button(2));
        // Box 0 is the connection success box; box 1 is the notice naming the missing window.
        QCOMPARE(script->boxes.size(), 2);
        QCOMPARE(script->boxes.at(1).icon, Icon::Error);
        QVERIFY2(script->boxes.at(1).text.contains(QStringLiteral("Configurar Relatórios")),
            qPrintable(script->boxes.at(1).text));
        windowHooks() = WindowHooks();
        Ui::installWizardUi();
    }

    // A database without the catalogue: the wizard button offers to create the
    // tables for the connected family instead of opening an editor that fails.
    void catalogueTablesOffered_data() { Test::addFamilyRows(); }
    void catalogueTablesOffered()
    {
        QFETCH(QString, family);
        if (family == QLatin1String("sqlite"))
            Test::openConnection(family); // makes the database file
        Test::ScratchWorkingDir dir;
        Test::ScopedScript script;
        int opened = 0;
        windowHooks().showConfigRelatorios = [&] { ++opened; };
        MainWindow w;
        w.connectTo(family);
        Connection& db = w.dm.Connection;
        // The catalogue tables are dropped after connecting, and the success box is cleared, so
        // the counted boxes start from the question.
        Test::dropTables(db, catalogueTableNames());
        script->boxes.clear();
        const QString offer = QStringLiteral("O banco não tem as tabelas do catálogo. Criar agora?");

        // Declined: nothing made, nothing opened.
        script->answers = { false };
        Test::clickButton(w.button(2));
        QCOMPARE(script->texts(), QStringList { offer });
        QCOMPARE(opened, 0);
        QCOMPARE(existingCatalogueTables(db), QStringList());

        // Accepted: the tables, a word that they are there, then the editor.
        script->answers = { true };
        Test::clickButton(w.button(2));
        QCOMPARE(opened, 1);
        QCOMPARE(existingCatalogueTables(db), catalogueTableNames());
        // The three boxes are the declined question, the accepted question, and the note naming
        // the tables made.
        QCOMPARE(script->boxes.size(), 3);
        QCOMPARE(script->boxes.at(1).text, offer);
        QCOMPARE(script->boxes.at(2).icon, Icon::Information);
        QVERIFY2(script->boxes.at(2).text.contains(QStringLiteral("qelvo_fields")),
            qPrintable(script->boxes.at(2).text));
        // The tables take the rows the wizard writes.
        Test::exec(db,
            QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai) VALUES ('Vendas', "
                           "'modulo', 0)"));

        // Present: no question.
        Test::clickButton(w.button(2));
        // With all tables present the hook runs again and no box is added.
        QCOMPARE(opened, 2);
        QCOMPARE(script->boxes.size(), 3);

        // Only some of them: an error naming what is missing, no editor.
        Test::dropTables(db, { QStringLiteral("qelvo_fields") });
        Test::clickButton(w.button(2));
        QCOMPARE(opened, 2);
        QCOMPARE(script->boxes.size(), 4);
        QCOMPARE(script->boxes.at(3).icon, Icon::Error);
        QVERIFY2(script->boxes.at(3).text.contains(QStringLiteral("qelvo_fields")),
            qPrintable(script->boxes.at(3).text));
        // The catalogue is reset so the shared test database is left ready for the next row.
        Test::resetCatalogue(db);
    }

    // A file database has no server, port, login or client library: those
    // fields are greyed and say why; a server family gets them back. A stale
    // port kept for SQLite does not stop its connection.
    void fileDatabaseGreysServerFields()
    {
        Test::ScratchWorkingDir dir;
        Test::ScopedScript script;
        // The SQLite section carries a host and a non-numeric port left over from before.
        writeFile(QStringLiteral("qelvoreport_demo.ini"), "[SQLite]\r\nPort=abc\r\nHostName=velho\r\n");
        Test::openConnection(QStringLiteral("sqlite"));
        Connection sqlite;
        Test::configure(sqlite, QStringLiteral("sqlite"));
        MainWindow w;
        // These are the five fields only a server family uses; the database field and its picker
        // stay enabled.
        const char* server[] = { "edHostName", "edPort", "edUserName", "edPassword", "edDLL" };
        w.chooseProvider(QStringLiteral("PostgreSQL"));
        for (const char* name : server)
            QVERIFY2(w.edit(name)->isEnabled(), name);
        w.chooseProvider(QStringLiteral("sqlite"));
        for (const char* name : server) {
            QVERIFY2(!w.edit(name)->isEnabled(), name);
            // Each greyed field's tooltip contains "Database".
            QVERIFY2(w.edit(name)->toolTip().contains(QStringLiteral("Database")), name);
        }
        // Image5, the DLL picker, is greyed with the server fields, while Image4, the database
        // picker, stays enabled.
        QVERIFY(!control<QLabel>(w.window, "Image5")->isEnabled());
        QVERIFY(w.edit("edDatabase")->isEnabled());
        QVERIFY(control<QLabel>(w.window, "Image4")->isEnabled());
        // The settings stay as saved; the port kept there is not used.
        QCOMPARE(w.edit("edHostName")->text(), QStringLiteral("velho"));
        QCOMPARE(w.edit("edPort")->text(), QStringLiteral("abc"));
        Test::typeInto(w.edit("edDatabase"), sqlite.database());
        Test::clickButton(w.button(1));
        QVERIFY(w.dm.Connection.connected());
        QCOMPARE(script->texts(), QStringList { QStringLiteral("A conexão foi estabelecida com sucesso.") });

        // A server family's port that is not a number: the message names the field.
        writeFile(QStringLiteral("qelvoreport_demo.ini"), "[PostgreSQL]\r\nPort=abc\r\n");
        // The ini is rewritten after the window opened, and choosing PostgreSQL reads the section
        // again, so the new Port=abc reaches the field.
        w.chooseProvider(QStringLiteral("PostgreSQL"));
        QVERIFY(w.edit("edPort")->isEnabled());
        Test::clickButton(w.button(1));
        QCOMPARE(script->boxes.size(), 2);
        QCOMPARE(script->boxes.at(1).icon, Icon::Error);
        // The exact message gives the key name, the value in quotes, then the reason.
        QCOMPARE(script->boxes.at(1).text, QStringLiteral("Port: 'abc' não é um valor inteiro válido."));
    }

    void mainWindowIsCentred()
    {
        Test::ScratchWorkingDir dir;
        MainWindow w;
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Offsets up to 8 horizontally and 16 vertically pass. Position (0,0) fails, since it
        // marks a window that was never placed.
        const QPoint offset = w.window.geometry().center() - screen.center();
        // Within the frame's margins: the window manager adds those around the client area.
        QVERIFY2(qAbs(offset.x()) <= 8 && qAbs(offset.y()) <= 16 && w.window.pos() != QPoint(0, 0),
            qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    }

    void designReport()
    {
        Test::ScratchWorkingDir dir;
        Test::ScopedScript script;
        MainWindow w;
        // Without the designer in the program: one clear box.
        Test::clickButton(w.button(3));
        QCOMPARE(script->boxes.size(), 1);
        QVERIFY(script->boxes.at(0).text.contains(QStringLiteral("designer")));

        QStringList designed;
        QList<DesignSession> sessions;
        // ownReport stays true only if every call received the window's own report object.
        bool ownReport = true;
        windowHooks().designReport = [&](TfrxReport& report, const DesignSession& session) {
            ownReport = ownReport && &report == &w.window.frxReport1();
            designed << (report.FindObject(QStringLiteral("Page1")) ? QStringLiteral("Page1")
                                                                    : QStringLiteral("vazio"));
            sessions << session;
        };
        // No connection and no template: an empty report.
        Test::clickButton(w.button(3));
        // The template found whatever the case of its name.
        QVERIFY(QFile::copy(
            QString::fromLocal8Bit(qgetenv("QELVO_SOURCE_DIR")) + QStringLiteral("/resources/Modelo1.fr3"),
            QStringLiteral("Modelo1.fr3")));
        Test::clickButton(w.button(3));
        // A broken template: its file error once, then the designer on an empty report.
        QFile broken(QStringLiteral("Modelo1.fr3"));
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("<TfrxReport><nao fecha");
        broken.close();
        Test::clickButton(w.button(3));
        QVERIFY(ownReport);
        // Only the good template gives Page1; with no template, or a broken one, the designer
        // opens on an empty report.
        QCOMPARE(designed,
            (QStringList { QStringLiteral("vazio"), QStringLiteral("Page1"), QStringLiteral("vazio") }));
        // The two boxes are the no-designer box and one file error for the broken template.
        QCOMPARE(script->boxes.size(), 2);
        QCOMPARE(script->boxes.at(1).icon, Icon::Error);
        // "Salvar" writes the template that was read, by its own name; without
        // one (missing or broken) the first save asks, proposing modelo1.fr3.
        QCOMPARE(sessions.at(0).fileName, QString());
        QCOMPARE(sessions.at(1).fileName, QStringLiteral("Modelo1.fr3"));
        QCOMPARE(sessions.at(2).fileName, QString());
        for (const DesignSession& session : sessions)
            QCOMPARE(session.proposedFileName, QStringLiteral("modelo1.fr3"));
    }

    void filePickers_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("edit");
        // Each picture label opens the file dialog for the edit beside it.
        QTest::newRow("Image4") << "Image4"
                                << "edDatabase";
        QTest::newRow("Image5") << "Image5"
                                << "edDLL";
    }
    void filePickers()
    {
        QFETCH(QString, image);
        QFETCH(QString, edit);
        Test::ScratchWorkingDir dir;
        MainWindow w;
        // The dialog is answered with a name relative to the scratch directory, and the edit must
        // receive the absolute path in native separators.
        Test::ScriptedFilePick pick(QStringLiteral("escolhido.db"));
        QLabel* picker = control<QLabel>(w.window, qPrintable(image));
        // The click lands inside the 16 by 16 picture.
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(pick.askedFilter(), QStringLiteral("Todos Arquivos (*)"));
        QCOMPARE(w.edit(qPrintable(edit))->text(),
            QDir::toNativeSeparators(dir.filePath(QStringLiteral("escolhido.db"))));
        pick.setAnswer({}); // cancelled: nothing changes
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(w.edit(qPrintable(edit))->text(),
            QDir::toNativeSeparators(dir.filePath(QStringLiteral("escolhido.db"))));
    }

    // "Sobre": the program's version and Qt's, what it is, its terms; in
    // Portuguese, and in English when asked. It is the only control in its
    // corner and takes no place in the tab order.
    void aboutBox_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("version");
        QTest::newRow("portuguese") << false << "Sobre o Qelvo Report Wizard"
                                    << "Versão";
        QTest::newRow("english") << true << "About Qelvo Report Wizard"
                                 << "Version";
    }
    void aboutBox()
    {
        QFETCH(bool, english);
        QFETCH(QString, caption);
        QFETCH(QString, version);
        // EnglishInterface is made only for the english row, and the optional keeps it alive until
        // the test ends.
        std::optional<Test::EnglishInterface> inEnglish;
        if (english)
            inEnglish.emplace();
        Test::ScratchWorkingDir dir;
        Test::ScopedScript script;
        MainWindow w;
        auto* about = control<QToolButton>(w.window, "btnSobre");
        QCOMPARE(about->focusPolicy(), Qt::NoFocus);
        // No direct child of the window may overlap the button's rectangle.
        for (QWidget* other : w.window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(other == about || !other->geometry().intersects(about->geometry()),
                qPrintable(other->objectName()));
        QTest::mouseClick(about, Qt::LeftButton);
        QCOMPARE(script->boxes.size(), 1);
        QCOMPARE(script->boxes.at(0).icon, DialogResponder::Icon::Information);
        QCOMPARE(script->boxes.at(0).caption, caption);
        const QString text = script->boxes.at(0).text;
        // The version line holds the word for version, the program's version, then Qt's runtime
        // version in parentheses.
        QVERIFY2(text.contains(
                     QStringLiteral("%1 %2 (Qt %3)")
                         .arg(version, QStringLiteral(QELVO_TEST_VERSION), QString::fromLatin1(qVersion()))),
            qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("LGPL")), qPrintable(text));
    }

    void helpButton()
    {
        Test::ScratchWorkingDir dir;
        Test::ScopedScript script;
        UrlRecorder recorder;
        // Both file and https URLs go to the recorder, so nothing opens. The first click opens the
        // bundled guide as a local file.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
        MainWindow w;
        Test::clickButton(w.button(5));
        QCOMPARE(recorder.opened.size(), 1);
        QVERIFY(recorder.opened.at(0).isLocalFile());
        QVERIFY(recorder.opened.at(0).toLocalFile().endsWith(QStringLiteral("guide/index.html")));
        QVERIFY(QFile::exists(recorder.opened.at(0).toLocalFile()));
        // The guide shows the windows: every picture it names is there beside it.
        const QFileInfo guide(recorder.opened.at(0).toLocalFile());
        const QString page = readFile(guide.filePath());
        // Each img src is resolved relative to the guide's directory and must exist there. The
        // counter grows once per match, after its check, and at least five pictures must be found.
        const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
        int pictures = 0;
        for (auto it = image.globalMatch(page); it.hasNext(); ++pictures) {
            const QString picture = it.next().captured(1);
            QVERIFY2(QFile::exists(guide.dir().filePath(picture)), qPrintable(picture));
        }
        QVERIFY(pictures >= 5);
        for (const char* topic :
            { "Limite de linhas", ":id_pedido", "Entre", "Design Report", "Exportar PDF" })
            QVERIFY2(page.contains(QString::fromUtf8(topic)), topic);

        // A HelpUrl setting for the demo program overrides the bundled guide on the next click. It
        // is removed afterwards so later runs use the guide again.
        QSettings(QStringLiteral("Qelvo"), QStringLiteral("qelvo-report-demo"))
            .setValue(QStringLiteral("HelpUrl"), QStringLiteral("https://example.org/ajuda"));
        Test::clickButton(w.button(5));
        QCOMPARE(recorder.opened.value(1), QUrl(QStringLiteral("https://example.org/ajuda")));
        QSettings(QStringLiteral("Qelvo"), QStringLiteral("qelvo-report-demo"))
            .remove(QStringLiteral("HelpUrl"));
        // The handlers are unset before the local recorder is destroyed, so later URL openings are
        // not routed to it.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        // Neither click shows a box.
        QCOMPARE(script->boxes.size(), 0);
    }
};

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
