// The button frame (hover colours, keyboard, accessibility), the real message
// boxes of the program (captions, icons, buttons, default button) and the
// one top-level error handler.
#include "core/Errors.h"
#include "support/ScriptedResponder.h"
#include "support/WindowTest.h"
#include "ui/app/ErrorHandling.h"
#include "ui/app/MessageBoxResponder.h"
#include "wizard/facade/TQelvoComponents.h"

#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <stdexcept>

using namespace Qelvo;
using Ui::TFrameButton;
using Icon = DialogResponder::Icon;

namespace {
/** Colour of the frame's fill, away from the caption and the icon. */
QColor fillOf(TFrameButton& button)
{
    // Grabs the rendered button and samples the pixel 12 points in from the right edge at
    // mid-height, where only the fill is painted.
    return button.grab().toImage().pixelColor(TFrameButton::Width - 12, TFrameButton::Height / 2);
}

QColor captionColour(TFrameButton& button)
{
    // Reads the caption colour from the label's palette rather than from pixels, so antialiasing
    // cannot blur the check.
    return button.Label1->palette().color(QPalette::WindowText);
}

/** Installs the real message boxes for the lifetime of the object. */
struct RealBoxes
{
    // This default member initialiser installs a MessageBoxResponder at construction and keeps the
    // responder that was active, which the destructor restores.
    std::shared_ptr<DialogResponder> previous
        = setDialogResponder(std::make_shared<Ui::MessageBoxResponder>());
    ~RealBoxes() { setDialogResponder(previous); }
};

// What pressInNextBox copied out of the open message box before closing it.
struct SeenBox
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
};

/** Notes what the next modal box shows, then presses \a key in it. */
void pressInNextBox(SeenBox& seen, Qt::Key key)
{
    // seen is captured by reference. The callback runs from a timer while the calling test is
    // blocked in the modal box, so seen is still alive when it fires.
    Test::whenModalOpens([&seen, key](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        // Sorted, so the comparison does not depend on the order in which the platform style lays
        // out the buttons.
        seen.buttons.sort();
        if (box->defaultButton())
            seen.defaultButton = box->defaultButton()->text();
        // The key answers the box, which ends its modal loop and lets the blocked call return.
        QTest::keyClick(box, key);
    });
}
} // namespace

class tst_Dialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hoverColours_data()
    {
        QTest::addColumn<QColor>("outline");
        // This row's colour must equal TFrameButton::defaultOutline(). Otherwise the test sets it
        // explicitly and no longer checks the default.
        QTest::newRow("default #0080FF") << QColor(0x00, 0x80, 0xFF);
        QTest::newRow("#FF6A6A") << QColor(0xFF, 0x6A, 0x6A);
        QTest::newRow("#43B685") << QColor(0x43, 0xB6, 0x85);
    }
    void hoverColours()
    {
        QFETCH(QColor, outline);
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* button = new TFrameButton;
        auto* other = new QLabel(QStringLiteral("fora"));
        layout->addWidget(button);
        layout->addWidget(other);
        button->setCaption(QStringLiteral("Salvar"));
        // The default colour is left unset, so the button's own default is checked rather than a
        // setter call.
        if (outline != TFrameButton::defaultOutline())
            button->setOutlineColor(outline);
        host.show();
        // Grabbing and hovering need a window that is shown and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(button->size(), QSize(200, 45));
        QCOMPARE(fillOf(*button), QColor(Qt::white));
        QCOMPARE(captionColour(*button), QColor(Qt::black));

        // The point (100, 20) lies inside the 200 by 45 frame, to the right of the icon.
        QTest::mouseMove(button, QPoint(100, 20));
        // QTRY_VERIFY polls, because the hover state changes through events delivered after the
        // move.
        QTRY_VERIFY(button->isHovered());
        QCOMPARE(fillOf(*button), outline);
        QCOMPARE(captionColour(*button), QColor(Qt::white));
        // The icon sits on a white disc.
        QCOMPARE(button->grab().toImage().pixelColor(8, 22), QColor(Qt::white));

        // Moving onto the sibling label leaves the frame, which must go back to a white fill with
        // black text.
        QTest::mouseMove(other, other->rect().center());
        QTRY_VERIFY(!button->isHovered());
        QCOMPARE(fillOf(*button), QColor(Qt::white));
        QCOMPARE(captionColour(*button), QColor(Qt::black));
    }

    void buttonByKeyboardAndMouse_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void buttonByKeyboardAndMouse()
    {
        QFETCH(int, key);
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* first = new QPushButton(QStringLiteral("antes"));
        auto* button = new TFrameButton;
        layout->addWidget(first);
        layout->addWidget(button);
        button->setCaption(QStringLiteral("Conectar ao Banco"));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QSignalSpy clicked(button, &TFrameButton::clicked);

        first->setFocus();
        // Tab from the push button must land on the frame, which shows the frame takes keyboard
        // focus in tab order.
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button);
        QTest::keyClick(button, Qt::Key(key));
        // Each of Space, Return and Enter gives exactly one click.
        QCOMPARE(clicked.size(), 1);

        // Anywhere on the frame, the icon included.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 22));
        QCOMPARE(clicked.size(), 2);

        // Screen readers must see the frame as a button named by its caption.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Conectar ao Banco"));
    }

    void questionBox_data()
    {
        QTest::addColumn<bool>("noIsDefault");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("answer");
        QTest::newRow("No default, Enter") << true << int(Qt::Key_Return) << false;
        QTest::newRow("Yes default, Enter") << false << int(Qt::Key_Return) << true;
        // Escape gives false even with Yes as the default, so cancelling counts as No.
        QTest::newRow("Yes default, Escape") << false << int(Qt::Key_Escape) << false;
    }
    void questionBox()
    {
        QFETCH(bool, noIsDefault);
        QFETCH(int, key);
        QFETCH(bool, answer);
        RealBoxes real;
        SeenBox seen;
        // Armed before Pergunta, because Pergunta blocks in the modal box until the timer's
        // callback presses the key.
        pressInNextBox(seen, Qt::Key(key));
        const bool yes = TQelvoComponents::New()->Pergunta(
            QStringLiteral("Comando SQL"), QStringLiteral("Deseja substituir?"), noIsDefault);
        QCOMPARE(yes, answer);
        QCOMPARE(seen.caption, QStringLiteral("Comando SQL"));
        QCOMPARE(seen.text, QStringLiteral("Deseja substituir?"));
        QCOMPARE(seen.icon, QMessageBox::Question);
        // The Portuguese captions, sorted: Não before Sim.
        QCOMPARE(seen.buttons, (QStringList { QStringLiteral("Não"), QStringLiteral("Sim") }));
        QCOMPARE(seen.defaultButton, noIsDefault ? QStringLiteral("Não") : QStringLiteral("Sim"));
    }

    void messageBoxes_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("icon");
        QTest::newRow("Mensagem") << "Mensagem" << int(QMessageBox::Information);
        QTest::newRow("MostraErro") << "MostraErro" << int(QMessageBox::Critical);
        QTest::newRow("ValidaTipoBanda") << "ValidaTipoBanda" << int(QMessageBox::NoIcon);
    }
    void messageBoxes()
    {
        QFETCH(QString, operation);
        QFETCH(int, icon);
        RealBoxes real;
        SeenBox seen;
        pressInNextBox(seen, Qt::Key_Return);
        const auto components = TQelvoComponents::New();
        // Markup and quotes in the text must reach the box unchanged.
        QString text = QStringLiteral("Texto <b>com</b> 'aspas'");
        if (operation == QLatin1String("Mensagem"))
            components->Mensagem(text);
        else if (operation == QLatin1String("MostraErro"))
            components->MostraErro(text);
        else {
            // For the tipo 1-Master, the test expects a message box and then a SilentAbort. The
            // text to compare becomes the fixed validation message.
            QVERIFY_THROWS_EXCEPTION(SilentAbort, components->ValidaTipoBanda(QStringLiteral("1-Master")));
            text = QStringLiteral("Selecione um item que seja Master, Detail ou Subdetail.");
        }
        // Each of these boxes carries the program's name as its caption and has a single OK
        // button.
        QCOMPARE(seen.caption, QStringLiteral("Qelvo Report Wizard Demo"));
        QCOMPARE(seen.text, text);
        QCOMPARE(int(seen.icon), icon);
        QCOMPARE(seen.buttons, QStringList { QStringLiteral("OK") });
    }

    // In English the boxes' own buttons read in English; the answers are as before.
    void englishBoxes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("defaultButton");
        QTest::addColumn<bool>("answer"); // Enter pressed in the box
        QTest::newRow("question, No by default")
            << "question" << QStringList { "No", "Yes" } << "No" << false;
        QTest::newRow("message") << "message" << QStringList { "OK" } << "OK" << true;
        // The input box starts with Sales. Pressing Enter accepts it, so input returns true.
        QTest::newRow("input") << "input" << QStringList { "Cancel", "OK" } << "OK" << true;
    }
    void englishBoxes()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, buttons);
        QFETCH(QString, defaultButton);
        QFETCH(bool, answer);
        // Declared before RealBoxes, so the boxes are removed first and the language switch is
        // undone last.
        const Test::EnglishInterface english;
        RealBoxes real;
        QStringList seen;
        QString seenDefault;
        Test::whenModalOpens([&](QWidget* modal) {
            // Collects push buttons through findChildren, so the same check works for the
            // question, message and input boxes alike.
            for (QPushButton* b : modal->findChildren<QPushButton*>()) {
                seen << b->text();
                if (b->isDefault())
                    seenDefault = b->text();
            }
            seen.sort();
            QTest::keyClick(modal, Qt::Key_Return);
        });
        // Starts as true because the message kind returns nothing, and its row expects true.
        bool result = true;
        if (kind == QLatin1String("question")) {
            result = TQelvoComponents::New()->Pergunta(
                QStringLiteral("SQL Statement"), QStringLiteral("Replace it?"), true);
        } else if (kind == QLatin1String("message")) {
            TQelvoComponents::New()->Mensagem(QStringLiteral("Done."));
        } else {
            QString value = QStringLiteral("Sales");
            // input writes the accepted text back into value and returns whether the box was
            // accepted.
            result = dialogResponder().input(QStringLiteral("New Repository"), QStringLiteral("Name"), value);
        }
        QCOMPARE(result, answer);
        QCOMPARE(seen, buttons);
        QCOMPARE(seenDefault, defaultButton);
    }

    void topLevelErrorHandler_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("wizard error") << 0 << QStringList { QStringLiteral("O banco recusou.") };
        QTest::newRow("silent abort") << 1 << QStringList();
        QTest::newRow("other exception") << 2 << QStringList { QStringLiteral("falhou") };
        // A DatabaseError that carries SQL shows its message, a blank line, and then the statement
        // without its trailing CR/LF.
        QTest::newRow("failed query shows its SQL")
            << 3
            << QStringList { QStringLiteral(
                   "A fonte de dados \"Itens\" não pôde ser aberta: sem tabela\n\nSELECT x FROM nada") };
    }
    void topLevelErrorHandler()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, shown);
        Test::ScopedScript script;
        bool after = false;
        // guarded wraps the lambda. The test checks that whatever the lambda throws ends as boxes,
        // not as an exception reaching the test.
        auto handler = Ui::guarded([&] {
            if (kind == 0)
                throw DatabaseError(QStringLiteral("O banco recusou."));
            if (kind == 1)
                throw SilentAbort();
            if (kind == 3)
                throw DatabaseError(
                    QStringLiteral("A fonte de dados \"Itens\" não pôde ser aberta: sem tabela"), {},
                    QStringLiteral("SELECT x FROM nada\r\n"));
            throw std::runtime_error("falhou");
        });
        handler(true); // a signal's argument the handler does not take
        // Reached only if the handler kept the exception from propagating.
        after = true;
        QVERIFY(after);
        QCOMPARE(script->texts(), shown);
        // Every box the handler shows, whatever the exception, uses the error icon and the
        // program's caption.
        for (const auto& box : script->boxes) {
            QCOMPARE(box.icon, Icon::Error);
            QCOMPARE(box.caption, QStringLiteral("Qelvo Report Wizard Demo"));
        }
    }
};

QTEST_MAIN(tst_Dialogs)
#include "tst_dialogs.moc"
