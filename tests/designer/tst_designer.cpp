// The designer window driven as a user drives it: mouse, keys, shortcuts,
// the properties panel, files and preview, under the offscreen platform.
#include "DemoLayout.h"
#include "ScriptedPrompts.h"

#include "core/Language.h"
#include "designer/DataTree.h"
#include "designer/DesignCanvas.h"
#include "designer/DesignLayout.h"
#include "designer/DesignReport.h"
#include "designer/PropertyAccess.h"
#include "designer/PropertyPanel.h"
#include "designer/ReportDesigner.h"
#include "designer/ReportDocument.h"
#include "preview/PreviewDialog.h"
#include "preview/PreviewWidget.h"
#include "report/PreparedPages.h"
#include "report/TfrxChartView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace Qelvo;
using namespace Qelvo::Test;

namespace {

/** The demo layout with its data, in a designer shown on screen. */
struct Fixture
{
    // Declared before the report, so it is constructed before it and destroyed after it;
    // buildDemoLayout receives both.
    SalesData data { 6, 2 };
    TfrxReport report;
    // Stands in for the designer's dialogs: tests set nextFileName and answers before acting, then
    // read errors, questions and proposedNames to see what the designer asked or reported.
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    // The prompts that were installed before this fixture; the destructor puts them back.
    std::shared_ptr<DesignerPrompts> previous;
    // Held by pointer so the destructor can destroy the designer before restoring the prompts, and
    // so destroyedWithEditorsOpen can destroy it early while the report lives on.
    std::unique_ptr<ReportDesigner> designer;
    // The report's file dump taken before any edit; tests compare against it after undoing
    // everything, to prove that undo restores the exact file content.
    QString original;

    // The dump is taken before the designer exists, and the scripted prompts are installed before
    // it is constructed. The window is shown and made active so that focus behaves as it does for
    // a user; the focusWidget checks in the pending-edit tests depend on this.
    explicit Fixture(bool totalsChart = false)
    {
        buildDemoLayout(report, data, totalsChart);
        original = fileDump(report);
        previous = setDesignerPrompts(prompts);
        designer = std::make_unique<ReportDesigner>(report);
        designer->show();
        QApplication::setActiveWindow(designer.get());
    }
    // Teardown runs in reverse: the designer goes first, while the scripted prompts are still
    // installed, and only then are the earlier prompts restored.
    ~Fixture()
    {
        designer.reset();
        setDesignerPrompts(previous);
    }

    DesignCanvas* canvas() const { return designer->canvas(); }
    // The document holds the selection, the undo stack and the file name that the tests inspect.
    ReportDocument& doc() const { return designer->document(); }
    // Looks an object up by name anywhere in the report; tests expect a null result for a name
    // that has been deleted.
    TfrxComponent* object(const QString& name) const { return report.FindObject(name); }
    // Returns the index-th child of the named band. The band must exist, because the lookup result
    // is dereferenced without a check.
    TfrxComponent* child(const QString& band, int index) const
    {
        return report.FindObject(band)->children().at(size_t(index)).get();
    }
    /** A point of an object on the canvas, in canvas pixels (fx, fy: fractions of its rectangle). */
    QPoint at(const TfrxComponent* o, double fx = 0.5, double fy = 0.5) const
    {
        // The object's rectangle in page units, as placed by the designer's layout.
        const QRectF r = canvas()->layout()->rectOnPage(*o);
        // fx and fy pick a point inside the rectangle: 0.5, 0.5 is the centre, and 1, 0.5 is the
        // middle of the right edge, which the resize test grabs.
        const QPointF page(r.left() + r.width() * fx, r.top() + r.height() * fy);
        // Page units are scaled by the zoom and offset by the page origin. For example, with a
        // zoom of 2 and an origin of (40, 30), page point (10, 5) becomes canvas pixel (60, 40);
        // toPoint rounds to whole pixels.
        return (QPointF(canvas()->pageOrigin()) + page * canvas()->zoom()).toPoint();
    }
    // The same conversion for a free page point, used for spots that belong to no object: band
    // margins, band edges and drop targets.
    QPoint atPage(const QPointF& page) const
    {
        return (QPointF(canvas()->pageOrigin()) + page * canvas()->zoom()).toPoint();
    }
};

/** The interface in English for the life of a test; Portuguese again after it, whatever happens. */
struct EnglishInterface
{
    // Records whether the switch worked, so a test can QVERIFY it before relying on English texts.
    const bool installed = installLanguage(InterfaceLanguage::English);
    // Runs even when a QVERIFY or QCOMPARE returns early from the test, so the next test always
    // starts in Portuguese.
    ~EnglishInterface() { installLanguage(InterfaceLanguage::Portuguese); }
};

/** The entry of the designer's menus (submenus included) with the text \a text; nullptr when none. */
QAction* menuEntry(const ReportDesigner& designer, const QString& text)
{
    // findChildren searches recursively, so the QMenu of every submenu is visited as well. The
    // first match wins, and texts are compared with their & mnemonic, as in "&Band".
    for (QMenu* menu : designer.findChildren<QMenu*>())
        for (QAction* a : menu->actions())
            if (a->text() == text)
                return a;
    return nullptr;
}

/** The editor of the property panel's row labelled \a label ("Width (cm)"). */
QLineEdit* propertyEditor(PropertyPanel* panel, const QString& label)
{
    // Assumes the panel has a table whose column 0 holds label items and column 1 holds editor
    // widgets.
    auto* table = panel->findChild<QTableWidget*>();
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 0)->text() == label)
            return qobject_cast<QLineEdit*>(table->cellWidget(row, 1));
    return nullptr;
}

// A press, a move to the halfway point, a move to the target and a release, so the canvas receives
// an intermediate move as it would from a real drag. QTest::mouseMove takes no modifiers, so only
// the press and the release carry them.
void drag(QWidget* w, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mousePress(w, Qt::LeftButton, modifiers, from);
    QTest::mouseMove(w, from + (to - from) / 2);
    QTest::mouseMove(w, to);
    QTest::mouseRelease(w, Qt::LeftButton, modifiers, to);
}

} // namespace

// Each slot builds its own Fixture, so no report, selection or undo history passes from one test
// to the next; the language and the prompts are restored by RAII.
class tst_ReportUiDesigner : public QObject
{
    Q_OBJECT

private slots:
    void selectMoveWithKeysUndoAndSave()
    {
        Fixture f;
        // The second object of the master band, moved and resized by the keyboard below.
        TfrxComponent* memo = f.child(QStringLiteral("master_Vendas"), 1);
        // The starting geometry in report units; each expected value below is derived from it.
        const QRectF start = ReportDocument::rectOf(*memo);
        // A plain click at the object's centre replaces the selection with that object alone.
        QTest::mouseClick(f.canvas(), Qt::LeftButton, {}, f.at(memo));
        QCOMPARE(f.doc().selection(), QStringList { memo->name() });

        // Each plain arrow moves by one grid step, so after two presses Left is start + 2 ×
        // gridStep.
        QTest::keyClick(f.canvas(), Qt::Key_Right);
        QTest::keyClick(f.canvas(), Qt::Key_Right);
        QCOMPARE(memo->Left, start.left() + 2 * DesignCanvas::gridStep);
        // Ctrl makes the step one unit, so Left becomes start + 2 × gridStep − 1.
        QTest::keyClick(f.canvas(), Qt::Key_Left, Qt::ControlModifier); // fine step: one unit
        QCOMPARE(memo->Left, start.left() + 2 * DesignCanvas::gridStep - 1);
        // Shift changes size instead of position: Height grows by one grid step and Top stays
        // where it was.
        QTest::keyClick(f.canvas(), Qt::Key_Down, Qt::ShiftModifier); // Shift: size
        QCOMPARE(memo->Height, start.height() + DesignCanvas::gridStep);
        QCOMPARE(memo->Top, start.top());
        // Four key presses give four undo commands; none of them is merged with another.
        QCOMPARE(f.doc().undoStack().count(), 4);
        // windowTitle() returns the raw title, so the [*] placeholder that Qt uses to show the
        // modified mark is still present in it.
        QVERIFY(f.designer->isWindowModified());
        QVERIFY(f.designer->windowTitle().contains(QStringLiteral("[*]")));

        // Undoing all four commands brings the dump back to the original and returns the stack to
        // its clean state, which clears the modified flag.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(f.canvas(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(fileDump(f.report), f.original);
        QVERIFY(!f.designer->isWindowModified());
        // Redo replays only the first command, the first right move, so Left is start + gridStep.
        QTest::keyClick(f.canvas(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(memo->Left, start.left() + DesignCanvas::gridStep);

        // The directory and the saved file are removed when it goes out of scope.
        QTemporaryDir dir;
        // The file name the scripted save dialog answers with.
        f.prompts->nextFileName = dir.filePath(QStringLiteral("editado.fr3"));
        QTest::keyClick(f.canvas(), Qt::Key_S, Qt::ControlModifier); // no file yet: asks for one
        QVERIFY(!f.designer->isWindowModified());
        // After saving, the title names the file.
        QVERIFY(f.designer->windowTitle().contains(QStringLiteral("editado.fr3")));
        // Loading the file into a fresh report and comparing dumps proves that what was written
        // round-trips to the edited report.
        TfrxReport saved;
        QVERIFY(saved.LoadFromFile(dir.filePath(QStringLiteral("editado.fr3"))));
        QCOMPARE(fileDump(saved), fileDump(f.report));
        QVERIFY(f.prompts->errors.isEmpty());
    }

    // The chart of totals is an object of the design like any other: drawn
    // (with a sample of its look), selected by a click, moved by keys, its
    // own properties listed and changed, all of it undone.
    void chartIsAnObjectLikeAnyOther()
    {
        // true adds the chart of totals to the demo layout.
        Fixture f(true);
        const TfrxChartView* chart = nullptr;
        // Searches every band of every page; if several charts exist, the last one found is kept.
        for (TfrxReportPage* page : f.report.pages())
            for (TfrxBand* band : page->bands())
                for (const auto& object : band->children())
                    if (auto* found = dynamic_cast<const TfrxChartView*>(object.get()))
                        chart = found;
        QVERIFY(chart);
        // The prepared page that the design canvas draws, where the chart shows its sample.
        const auto drawn = f.canvas()->layout()->preparedPage();
        int bars = 0;
        // Counts the drawn objects that carry the chart's name and are filled with its BarColor;
        // each comparison adds 1 or 0. The test expects four such bars in the sample.
        for (const PreparedObject& object : drawn->page(0).objects)
            bars += object.name == chart->name() && drawn->style(object.style).fill == chart->BarColor;
        QCOMPARE(bars, 4);

        // A click at the chart's centre selects it like any text object.
        QTest::mouseClick(f.canvas(), Qt::LeftButton, {}, f.at(chart, 0.5, 0.5));
        QCOMPARE(f.doc().selection(), QStringList { chart->name() });
        const double top = chart->Top;
        QTest::keyClick(f.canvas(), Qt::Key_Down);
        QCOMPARE(chart->Top, top + DesignCanvas::gridStep);

        QStringList names;
        // The chart is looked up again through FindObject because the pointer kept above is const.
        for (const PropertyInfo& info : listProperties(*f.report.FindObject(chart->name())))
            names << info.name;
        // Each property the chart must expose; QVERIFY2 reports the missing name.
        for (const char* name :
            { "Kind", "DataBand", "Category", "Value", "Title", "BarColor", "MaxCategories" })
            QVERIFY2(names.contains(QLatin1String(name)), name);
        // Enum values pass through the panel as ints; apply returns true when the value is
        // accepted and applied.
        QVERIFY(f.designer->propertyPanel()->apply(QStringLiteral("Kind"), int(ckVerticalBars)));
        QCOMPARE(chart->Kind, ckVerticalBars);
        QVERIFY(f.designer->propertyPanel()->apply(QStringLiteral("Title"), QStringLiteral("Vendas")));
        QCOMPARE(chart->Title, QStringLiteral("Vendas"));
        // setIndex(0) undoes every command in one call, including the key move and both panel
        // changes.
        f.doc().undoStack().setIndex(0);
        QCOMPARE(fileDump(f.report), f.original);
    }

    void mouseMovesResizesAndKeepsObjectsInside()
    {
        Fixture f;
        TfrxComponent* memo = f.child(QStringLiteral("master_Vendas"), 1);
        const QRectF start = ReportDocument::rectOf(*memo);
        // Moved by 1 cm and a little: lands on the 0.1 cm grid.
        drag(f.canvas(), f.at(memo), f.at(memo) + QPoint(int(fr1cm) + 1, 0));
        QCOMPARE(f.doc().undoStack().count(), 1);
        // The expected Left is the dropped position rounded to the nearest grid line: round((start
        // + fr1cm + 1) / gridStep) × gridStep. The 1e-9 tolerance absorbs floating-point error.
        QVERIFY(
            qAbs(memo->Left
                - std::round((start.left() + fr1cm + 1) / DesignCanvas::gridStep) * DesignCanvas::gridStep)
            < 1e-9);
        // Far out to the left and down: stays inside the band and the printable width.
        drag(f.canvas(), f.at(memo), f.at(memo) + QPoint(-3000, 500));
        QCOMPARE(memo->Left, 0.0);
        QVERIFY(memo->Top + memo->Height <= memo->parent()->Height + 1e-9);
        // The right-middle handle widens it.
        f.doc().setSelection({ memo->name() });
        const double width = memo->Width;
        // The point at fx = 1, fy = 0.5 is the middle of the right edge.
        drag(f.canvas(), f.at(memo, 1, 0.5), f.at(memo, 1, 0.5) + QPoint(int(fr1cm), 0));
        // Snapping can move the edge by less than a grid step, so that is the tolerance.
        QVERIFY(qAbs(memo->Width - (width + fr1cm)) < DesignCanvas::gridStep);
        // Three drags make three commands; undoing them all restores the file exactly.
        QCOMPARE(f.doc().undoStack().count(), 3);
        f.doc().undoStack().setIndex(0);
        QCOMPARE(fileDump(f.report), f.original);
    }

    void objectsDraggedToAnotherBandChangeBand()
    {
        Fixture f;
        // The third object of the master band, dragged up into Header2.
        TfrxComponent* memo = f.child(QStringLiteral("master_Vendas"), 2);
        // The name is kept so the object can be looked up again after the move instead of trusting
        // the old pointer.
        const QString name = memo->name();
        TfrxComponent* header = f.object(QStringLiteral("Header2"));
        const QRectF target = f.canvas()->layout()->rectOnPage(*header);
        const QRectF source = f.canvas()->layout()->rectOnPage(*memo);
        // The target keeps the source's horizontal centre and lies 2 units below Header2's top, so
        // the drop lands inside that band.
        drag(f.canvas(), f.at(memo), f.atPage(QPointF(source.center().x(), target.top() + 2)));
        memo = f.object(name);
        QVERIFY(memo);
        QCOMPARE(memo->parent(), header);
        // Inside its new band, the object lies between the band's top and its height.
        QVERIFY(memo->Top >= 0 && memo->Top + memo->Height <= header->Height + 1e-9);
        QCOMPARE(f.doc().selection(), QStringList { name });
        // Changing band is a single undo step, and undoing it puts the object back exactly.
        QCOMPARE(f.doc().undoStack().count(), 1);
        f.doc().undoStack().undo();
        QCOMPARE(fileDump(f.report), f.original);
    }

    void clicksAndRubberBandSelect()
    {
        Fixture f;
        TfrxComponent* a = f.child(QStringLiteral("master_Vendas"), 0);
        TfrxComponent* b = f.child(QStringLiteral("master_Vendas"), 2);
        QTest::mouseClick(f.canvas(), Qt::LeftButton, {}, f.at(a));
        // Shift-click adds to the selection, which keeps the order in which objects were chosen:
        // a, then b.
        QTest::mouseClick(f.canvas(), Qt::LeftButton, Qt::ShiftModifier, f.at(b));
        QCOMPARE(f.doc().selection(), (QStringList { a->name(), b->name() }));
        // Shift on an object that is already selected removes it.
        QTest::mouseClick(f.canvas(), Qt::LeftButton, Qt::ShiftModifier, f.at(a)); // Shift again: off
        QCOMPARE(f.doc().selection(), QStringList { b->name() });

        // From the left margin across the whole master band: its three objects.
        const QRectF band = f.canvas()->layout()->rectOnPage(*a->parent());
        // The press starts 10 units left of the band, in the margin, where it hits no object and
        // starts a rubber band; the release is 2 units inside the band's bottom-right corner.
        drag(f.canvas(), f.atPage(QPointF(band.left() - 10, band.top() + 2)),
            f.atPage(QPointF(band.right() - 2, band.bottom() - 2)));
        QCOMPARE(f.doc().selection().size(), 3);

        // A click on an empty part of a band selects the band; Escape selects nothing.
        QTest::mouseClick(
            f.canvas(), Qt::LeftButton, {}, f.atPage(QPointF(band.right() - 3, band.center().y())));
        QCOMPARE(f.doc().selection(), QStringList { a->parent()->name() });
        QTest::keyClick(f.canvas(), Qt::Key_Escape);
        QVERIFY(f.doc().selection().isEmpty());

        // Align and same size act on a multi-selection, from the first one chosen.
        f.doc().setSelection({ a->name(), b->name() });
        // Both operations copy from a, the first object chosen: b takes a's width, then a's left.
        // Each makes one undo command.
        f.designer->align(ReportDesigner::Align::SameWidth);
        QCOMPARE(b->Width, a->Width);
        f.designer->align(ReportDesigner::Align::Left);
        QCOMPARE(b->Left, a->Left);
        QCOMPARE(f.doc().undoStack().count(), 2);
    }

    void bandGrowsByItsBottomEdge()
    {
        Fixture f;
        TfrxComponent* band = f.object(QStringLiteral("detail_Itens"));
        const double height = band->Height;
        // The band's rectangle on the page; its bottom edge is the grab point.
        const QRectF area = f.canvas()->layout()->rectOnPage(*band);
        const QPoint edge = f.atPage(QPointF(area.center().x(), area.bottom()));
        // Dragging the edge down by fr1cm pixels should add about 1 cm to the height.
        drag(f.canvas(), edge, edge + QPoint(0, int(fr1cm)));
        // Snapping allows an error of up to one grid step; on failure the message prints the
        // actual height.
        QVERIFY2(qAbs(band->Height - (height + fr1cm)) < DesignCanvas::gridStep,
            qPrintable(QString::number(band->Height)));
        // Grabbing the edge also selects the band.
        QCOMPARE(f.doc().selection(), QStringList { band->name() });
        // A single Ctrl+Z restores the exact height, so the resize is one command.
        QTest::keyClick(f.canvas(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(band->Height, height);
    }

    void doubleClickEditsTextInPlace()
    {
        Fixture f;
        // Assumes MemoTitulo is a text object; the cast is unchecked.
        auto* memo = static_cast<TfrxMemoView*>(f.object(QStringLiteral("MemoTitulo")));
        const QString before = memo->Text;
        QTest::mouseDClick(f.canvas(), Qt::LeftButton, {}, f.at(memo));
        // The in-place editor is a child of the canvas found by its object name.
        auto* editor = f.canvas()->findChild<QPlainTextEdit*>(QStringLiteral("inPlaceEditor"));
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->toPlainText(), before);
        // Selecting all makes the typed text replace the old one; Ctrl+Return then commits and
        // closes the editor.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Vendas [titulo_rel]"));
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(!f.canvas()->isEditingText());
        QCOMPARE(memo->Text, QStringLiteral("Vendas [titulo_rel]"));
        // The whole in-place edit is one undo step.
        f.doc().undoStack().undo();
        QCOMPARE(memo->Text, before);

        // Escape leaves the text as it was.
        QTest::mouseDClick(f.canvas(), Qt::LeftButton, {}, f.at(memo));
        editor = f.canvas()->findChild<QPlainTextEdit*>(QStringLiteral("inPlaceEditor"));
        // Without selectAll the letters are inserted into the existing text; Escape must still
        // discard them.
        QTest::keyClicks(editor, QStringLiteral("xyz"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(memo->Text, before);
    }

    void propertiesPanelRefusesBadValuesAndMarksBadExpressions()
    {
        Fixture f;
        TfrxComponent* memo = f.object(QStringLiteral("MemoTitulo"));
        // The panel shows and edits the selected object, so MemoTitulo is selected first.
        f.doc().setSelection({ memo->name() });
        PropertyPanel* panel = f.designer->propertyPanel();
        // A zero width is refused, and the panel's message states the rule.
        QVERIFY(!panel->apply(QStringLiteral("Width"), 0.0));
        QVERIFY(panel->message().contains(QStringLiteral("maior que zero")));
        // The name of another object in the report is refused as a duplicate.
        QVERIFY(!panel->apply(QStringLiteral("Name"), QStringLiteral("MemoEmpresa")));
        // Refused values push no command.
        QCOMPARE(f.doc().undoStack().count(), 0);

        // Text with an unclosed expression is still accepted as text; the panel marks the broken
        // expression once it refreshes.
        QVERIFY(panel->apply(
            QStringLiteral("Text"), QStringLiteral("Total: [SUM(<frxDBVendas.\"valor_total\">,]")));
        QTest::qWait(1); // the panel refreshes after the change
        QVERIFY2(
            panel->message().startsWith(QStringLiteral("Erro na expressão")), qPrintable(panel->message()));
        // A name the report does not know is said once, with the expression it is in.
        QVERIFY(panel->apply(QStringLiteral("Text"), QStringLiteral("[frxDBVendas.\"nada\"]")));
        QTest::qWait(1);
        QCOMPARE(panel->message(),
            QStringLiteral(
                "Erro na expressão \"frxDBVendas.\"nada\"\": Campo desconhecido: frxDBVendas.\"nada\""));
        // The broken text is put back so that the preview below has an error to refuse.
        QVERIFY(panel->apply(
            QStringLiteral("Text"), QStringLiteral("Total: [SUM(<frxDBVendas.\"valor_total\">,]")));
        QTest::qWait(1);
        // Preview names the object and prepares nothing.
        f.designer->preview();
        QCOMPARE(f.prompts->errors.size(), 1);
        QVERIFY(f.prompts->errors.front().contains(QStringLiteral("MemoTitulo")));

        // Typed into the panel's own editor.
        QTest::qWait(1);
        // Setting the text and emitting editingFinished stands in for typing and leaving the
        // field, with no focus change needed.
        auto* nameEdit = panel->findChild<QLineEdit*>(QStringLiteral("edit_Name"));
        QVERIFY(nameEdit);
        nameEdit->setText(QStringLiteral("Titulo"));
        emit nameEdit->editingFinished();
        QCOMPARE(memo->name(), QStringLiteral("Titulo"));
        // The selection follows the rename, since it holds names.
        QCOMPARE(f.doc().selection(), QStringList { QStringLiteral("Titulo") });

        // Several objects: one change, one undo step.
        f.doc().setSelection({ QStringLiteral("MemoEmpresa"), QStringLiteral("Titulo") });
        QVERIFY(panel->apply(QStringLiteral("HAlign"), int(haRight)));
        QCOMPARE(static_cast<TfrxMemoView*>(f.object(QStringLiteral("MemoEmpresa")))->HAlign, haRight);
        QCOMPARE(static_cast<TfrxMemoView*>(memo)->HAlign, haRight);
        f.doc().undoStack().undo();
        QCOMPARE(static_cast<TfrxMemoView*>(memo)->HAlign, haLeft);
        QCOMPARE(static_cast<TfrxMemoView*>(f.object(QStringLiteral("MemoEmpresa")))->HAlign, haLeft);
    }

    void copyPasteAndDelete()
    {
        Fixture f;
        TfrxComponent* memo = f.child(QStringLiteral("master_Vendas"), 1);
        // The number of siblings before the paste; a paste and a delete must bring it back.
        const size_t count = memo->parent()->children().size();
        f.doc().setSelection({ memo->name() });
        // Actions are looked up by object name, so the test does not depend on the interface
        // language.
        f.designer->action(QStringLiteral("actionCopy"))->trigger();
        f.designer->action(QStringLiteral("actionPaste"))->trigger();
        QCOMPARE(memo->parent()->children().size(), count + 1);
        // The paste selects the new copy, which is how the test finds it.
        TfrxComponent* copy = f.object(f.doc().selection().value(0));
        QVERIFY(copy && copy != memo);
        QCOMPARE(copy->Left, memo->Left + 2 * DesignCanvas::gridStep); // not hidden under the original
        // Delete acts on the selection, which is now the copy.
        f.designer->action(QStringLiteral("actionDelete"))->trigger();
        QCOMPARE(memo->parent()->children().size(), count);

        // A band with objects goes only after a question.
        f.doc().setSelection({ QStringLiteral("detail_Itens") });
        // Answers are consumed one per question: No keeps the band, and the second call's Yes
        // deletes it.
        f.prompts->answers = { DesignerPrompts::Answer::No };
        f.designer->deleteSelection();
        QVERIFY(f.object(QStringLiteral("detail_Itens")));
        f.prompts->answers = { DesignerPrompts::Answer::Yes };
        f.designer->deleteSelection();
        QVERIFY(!f.object(QStringLiteral("detail_Itens")));
        // Each deleteSelection on the band asks once, so two questions in all.
        QCOMPARE(f.prompts->questions.size(), 2);
        // Copy changes nothing in the report; undoing paste, delete and the band's deletion
        // restores the original dump.
        f.doc().undoStack().setIndex(0);
        QCOMPARE(fileDump(f.report), f.original);
    }

    void newObjectsAndBands()
    {
        Fixture f;
        f.doc().setSelection({ QStringLiteral("master_Vendas") });
        // The new group footer is added relative to the selected master band and becomes the
        // selection.
        f.designer->addBand(BandKind::GroupFooter);
        TfrxComponent* band = f.object(f.doc().selection().value(0));
        QVERIFY(dynamic_cast<TfrxGroupFooter*>(band));
        // addText puts the text into the selected band, the new footer, and opens the in-place
        // editor for it.
        f.designer->addText();
        QVERIFY(f.canvas()->isEditingText()); // a new text is typed at once
        auto* editor = f.canvas()->findChild<QPlainTextEdit*>(QStringLiteral("inPlaceEditor"));
        QTest::keyClicks(editor, QStringLiteral("Subtotal"));
        // Ctrl+Return commits the typed text, leaving the footer with one text object.
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(band->children().size(), size_t(1));
        QCOMPARE(
            static_cast<TfrxMemoView*>(band->children().front().get())->Text, QStringLiteral("Subtotal"));
        // A horizontal line is a text object with only the top frame and no text.
        f.designer->addLine(Qt::Horizontal);
        auto* line = static_cast<TfrxMemoView*>(band->children().back().get());
        QCOMPARE(line->Frame.Typ, int(ftTop));
        QVERIFY(line->Text.isEmpty());
        // Arguments: the band's name, the position, the data set and the field. The new text
        // object holds the field's expression in brackets.
        f.designer->addField(
            band->name(), QPointF(0, 0), QStringLiteral("frxDBVendas"), QStringLiteral("cliente"));
        QCOMPARE(static_cast<TfrxMemoView*>(band->children().back().get())->Text,
            QStringLiteral("[frxDBVendas.\"cliente\"]"));
        // A field of the data tree dropped on the detail band, where it was let go.
        TfrxComponent* detail = f.object(QStringLiteral("detail_Itens"));
        const size_t before = detail->children().size();
        QMimeData mime;
        // The payload is the data set's name, a newline and the field's name, under fieldMimeType.
        mime.setData(fieldMimeType, QByteArrayLiteral("frxDBItens\npreco"));
        const QRectF area = f.canvas()->layout()->rectOnPage(*detail);
        // The drop point is 5 × fr1cm right of the detail band's left edge and 2 units below its
        // top.
        const QPoint drop = f.atPage(QPointF(area.left() + 5 * fr1cm, area.top() + 2));
        // The canvas must accept the drag enter; in real drag and drop, a rejected enter means no
        // drop is delivered.
        QDragEnterEvent enter(drop, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(f.canvas(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(drop), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(f.canvas(), &dropped);
        QCOMPARE(detail->children().size(), before + 1);
        auto* field = static_cast<TfrxMemoView*>(detail->children().back().get());
        QCOMPARE(field->Text, QStringLiteral("[frxDBItens.\"preco\"]"));
        // The new object's Left is the drop point's horizontal page position.
        QCOMPARE(field->Left, 5 * fr1cm);
        // The band, the text, the line, the field and the dropped field are all undone together.
        f.doc().undoStack().setIndex(0);
        QCOMPARE(fileDump(f.report), f.original);
    }

    void closingAsksAboutUnsavedChanges()
    {
        Fixture f;
        f.doc().setSelection({ QStringLiteral("MemoTitulo") });
        // One key move leaves the report modified, so closing has to ask.
        QTest::keyClick(f.canvas(), Qt::Key_Right);
        // Cancel keeps the window open; No discards the changes and lets it close. Each attempt
        // asks once.
        f.prompts->answers = { DesignerPrompts::Answer::Cancel };
        f.designer->close();
        QVERIFY(f.designer->isVisible());
        f.prompts->answers = { DesignerPrompts::Answer::No };
        f.designer->close();
        QVERIFY(!f.designer->isVisible());
        QCOMPARE(f.prompts->questions.size(), 2);
    }

    // A text still being typed (on the page or in the properties panel) is part of
    // what "Salvar" writes, whether by Ctrl+S or the tool bar, neither of which takes
    // the focus; closing with it unsaved asks, also by Escape.
    void pendingEditIsSavedOrAskedAbout_data()
    {
        // Three ways (Ctrl+S, tool bar, close) for each editor, plus Escape for the panel only:
        // seven rows.
        QTest::addColumn<bool>("onPage");
        QTest::addColumn<QString>("how");
        for (const bool onPage : { true, false }) {
            // Row names read like "in place, Ctrl+S" or "panel, tool bar".
            const char* where = onPage ? "in place, " : "panel, ";
            for (const char* how : { "Ctrl+S", "tool bar", "close" })
                QTest::newRow(qPrintable(QLatin1String(where) + QLatin1String(how))) << onPage << how;
        }
        QTest::newRow("panel, Escape") << false << "Escape";
    }
    void pendingEditIsSavedOrAskedAbout()
    {
        QFETCH(bool, onPage);
        QFETCH(QString, how);
        Fixture f;
        auto* memo = static_cast<TfrxMemoView*>(f.object(QStringLiteral("MemoTitulo")));
        const QString typed = QStringLiteral("Vendas do ano");
        QWidget* editor = nullptr;
        // In place: a double-click opens the editor on the memo, and selectAll makes the typing
        // replace its text.
        if (onPage) {
            QTest::mouseDClick(f.canvas(), Qt::LeftButton, {}, f.at(memo));
            editor = f.canvas()->findChild<QPlainTextEdit*>(QStringLiteral("inPlaceEditor"));
            QVERIFY(editor);
            static_cast<QPlainTextEdit*>(editor)->selectAll();
        } else {
            // Panel: selecting the memo fills the panel, and the wait lets its refresh run before
            // edit_Text is looked up.
            f.doc().setSelection({ memo->name() });
            QTest::qWait(1); // the panel refreshes after the change
            auto* edit = f.designer->propertyPanel()->findChild<QLineEdit*>(QStringLiteral("edit_Text"));
            QVERIFY(edit);
            edit->setFocus();
            edit->selectAll();
            editor = edit;
        }
        // The typed text is not committed yet; focus is still in the editor, which is the case
        // under test.
        QTest::keyClicks(editor, typed);
        QCOMPARE(editor, QApplication::focusWidget());

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("digitado.fr3"));
        f.prompts->nextFileName = path;
        // The shortcut is sent to the editor that has focus, not to the canvas.
        if (how == u"Ctrl+S") {
            QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        } else if (how == u"tool bar") {
            QAction* save = f.designer->action(QStringLiteral("actionSave"));
            // The action's button on the tool bar, clicked with the mouse.
            QWidget* button = f.designer->findChild<QToolBar*>()->widgetForAction(save);
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            // Cancel keeps the designer open. The memo already holds the typed text, so the
            // pending edit was applied before the question was asked.
            f.prompts->answers = { DesignerPrompts::Answer::Cancel };
            if (how == u"close")
                f.designer->action(QStringLiteral("actionClose"))->trigger();
            else
                QTest::keyClick(editor, Qt::Key_Escape);
            QCOMPARE(f.prompts->questions.size(), 1);
            QVERIFY(f.designer->isVisible());
            QCOMPARE(memo->Text, typed);
            // These rows end here; saving is covered by the other rows.
            return;
        }
        TfrxReport saved;
        // The file contains the text that was still being typed, and the window is no longer
        // modified.
        QVERIFY(saved.LoadFromFile(path));
        QCOMPARE(static_cast<TfrxMemoView*>(saved.FindObject(QStringLiteral("MemoTitulo")))->Text, typed);
        QVERIFY(!f.designer->isWindowModified());
        // Saved: closing asks nothing.
        f.designer->close();
        QVERIFY(!f.designer->isVisible());
        // Nothing is asked because everything was saved.
        QVERIFY(f.prompts->questions.isEmpty());
    }

    // A designer destroyed with its editors open and focused (the in-place text,
    // a panel field) drops them quietly: nothing reaches the report or the
    // document being destroyed (the sanitizer build checks the memory).
    void destroyedWithEditorsOpen_data()
    {
        QTest::addColumn<bool>("onPage");
        QTest::newRow("in place") << true;
        QTest::newRow("panel") << false;
    }
    void destroyedWithEditorsOpen()
    {
        QFETCH(bool, onPage);
        // Held by pointer so the designer can be destroyed mid-test and the fixture afterwards.
        auto f = std::make_unique<Fixture>();
        auto* memo = static_cast<TfrxMemoView*>(f->object(QStringLiteral("MemoTitulo")));
        const QString before = memo->Text;
        QWidget* editor = nullptr;
        if (onPage) {
            QTest::mouseDClick(f->canvas(), Qt::LeftButton, {}, f->at(memo));
            editor = f->canvas()->findChild<QPlainTextEdit*>(QStringLiteral("inPlaceEditor"));
        } else {
            f->doc().setSelection({ memo->name() });
            QTest::qWait(1);
            editor = f->designer->propertyPanel()->findChild<QLineEdit*>(QStringLiteral("edit_Text"));
        }
        QVERIFY(editor);
        // Focus is set in both cases, so the editor is focused when the designer goes.
        editor->setFocus();
        QTest::keyClicks(editor, QStringLiteral("abc"));
        QCOMPARE(QApplication::focusWidget(), editor);
        // The report is a Fixture member, so this reference stays valid after the designer is
        // destroyed.
        TfrxReport& report = f->report;
        // Destroying the designer with a focused, uncommitted editor must leave the memo's text as
        // it was.
        f->designer.reset();
        QCOMPARE(static_cast<TfrxMemoView*>(report.FindObject(QStringLiteral("MemoTitulo")))->Text, before);
        // Destroying the fixture restores the previous prompts.
        f.reset();
    }

    void badFilesKeepTheReportAndOpenEmpty()
    {
        QTemporaryDir dir;
        const QString bad = dir.filePath(QStringLiteral("quebrado.fr3"));
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The elements are never closed, and the memo carries an attribute the loader rejects; the
        // error is expected to cite the third line.
        file.write(
            "<TfrxReport Version=\"1\">\n<TfrxReportPage Name=\"Page1\">\n<TfrxMemoView Largura=\"3\"/>");
        file.close();
        {
            Fixture f;
            // openFile fails and reports one error, while the loaded report and its three data
            // sets stay untouched.
            QVERIFY(!f.designer->openFile(bad));
            QCOMPARE(f.prompts->errors.size(), 1);
            QVERIFY2(f.prompts->errors.front().contains(QStringLiteral("linha 3")),
                qPrintable(f.prompts->errors.front()));
            QCOMPARE(fileDump(f.report), f.original);
            QVERIFY(f.report.FindObject(QStringLiteral("master_Vendas"))); // the data sets stay too
            QCOMPARE(f.report.DataSets().Count(), 3);
        }
        // Second half: DesignReportFile runs the designer modally, so a zero-time single shot does
        // the checks once the modal loop is running and then rejects.
        auto prompts = std::make_shared<ScriptedPrompts>();
        auto previous = setDesignerPrompts(prompts);
        TfrxReport report;
        bool opened = false;
        QString fileName = QStringLiteral("?");
        QTimer::singleShot(0, [&] {
            if (auto* designer = qobject_cast<ReportDesigner*>(QApplication::activeModalWidget())) {
                opened = true;
                fileName = designer->document().fileName(); // saving must not write over the bad file
                designer->reject();
            }
        });
        // Blocks until the callback rejects the designer.
        DesignReportFile(report, bad);
        // The prompts are restored before any assertion, so a failing check cannot leave the
        // scripted prompts installed.
        setDesignerPrompts(previous);
        QCOMPARE(prompts->errors.size(), 1);
        QVERIFY(opened);
        // An empty file name means the designer did not adopt the bad path.
        QVERIFY(fileName.isEmpty());
        // One new page with no bands.
        QCOMPARE(report.pages().size(), size_t(1)); // the designer started a new page
        QVERIFY(report.pages().front()->bands().empty());

        // A missing template is no error: a new page, and "Salvar" writes where the template belongs.
        const QString missing = dir.filePath(QStringLiteral("modelo1.fr3"));
        opened = false;
        QTimer::singleShot(0, [&] {
            if (auto* designer = qobject_cast<ReportDesigner*>(QApplication::activeModalWidget())) {
                opened = true;
                fileName = designer->document().fileName();
                designer->reject();
            }
        });
        // Fresh prompts, so the error list starts empty for this run.
        prompts = std::make_shared<ScriptedPrompts>();
        previous = setDesignerPrompts(prompts);
        DesignReportFile(report, missing);
        setDesignerPrompts(previous);
        QVERIFY(opened);
        QVERIFY(prompts->errors.isEmpty());
        // The designer keeps the missing path as its file name, so a save writes there.
        QCOMPARE(fileName, missing);
        QCOMPARE(report.pages().size(), size_t(1));
    }

    void previewShowsThePreparedPages()
    {
        Fixture f;
        int pages = -1;
        QString position;
        // showPage(1000) asks for a page beyond the end. currentPage is zero-based, so adding 1
        // gives the page count, provided the request stops at the last page.
        QTimer::singleShot(0, [&] {
            if (auto* preview = qobject_cast<PreviewDialog*>(QApplication::activeModalWidget())) {
                preview->previewWidget()->showPage(1000);
                pages = preview->previewWidget()->currentPage() + 1;
                preview->accept();
            }
        });
        // Blocks while the preview dialog runs; the callback accepts it.
        f.designer->preview();
        QVERIFY(f.prompts->errors.isEmpty());
        // The page count seen in the preview matches the report's prepared pages.
        QCOMPARE(pages, f.report.preparedPages().count());
        QVERIFY(pages >= 1);
    }

    void previewWithoutDataShowsTheLayout()
    {
        TfrxReport report;
        report.LoadBuiltInTemplate(); // bands and texts, no data sets
        auto prompts = std::make_shared<ScriptedPrompts>();
        auto previous = setDesignerPrompts(prompts);
        // The designer is never shown; preview works without it.
        ReportDesigner designer(report);
        int pages = -1;
        QTimer::singleShot(0, [&] {
            if (auto* preview = qobject_cast<PreviewDialog*>(QApplication::activeModalWidget())) {
                // Set only if a preview dialog actually opened.
                pages = 1;
                preview->accept();
            }
        });
        // A layout with no data sets must still preview without errors.
        designer.preview();
        setDesignerPrompts(previous);
        QVERIFY(prompts->errors.isEmpty());
        QCOMPARE(pages, 1);
    }

    // A band chosen by its English name in Insert > Band is a band of that kind.
    void englishBandMenuAddsTheBand_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("className");
        // Each row pairs the English entry text with the class name that the new band must have.
        QTest::newRow("report title") << QStringLiteral("Report title") << QStringLiteral("TfrxReportTitle");
        QTest::newRow("page header") << QStringLiteral("Page header") << QStringLiteral("TfrxPageHeader");
        QTest::newRow("group header") << QStringLiteral("Group header") << QStringLiteral("TfrxGroupHeader");
        QTest::newRow("master data") << QStringLiteral("Master data") << QStringLiteral("TfrxMasterData");
        QTest::newRow("subdetail data")
            << QStringLiteral("SubDetail data") << QStringLiteral("TfrxSubdetailData");
        QTest::newRow("group footer") << QStringLiteral("Group footer") << QStringLiteral("TfrxGroupFooter");
        QTest::newRow("report summary")
            << QStringLiteral("Report summary") << QStringLiteral("TfrxReportSummary");
    }
    void englishBandMenuAddsTheBand()
    {
        QFETCH(QString, entry);
        QFETCH(QString, className);
        // Declared before the Fixture, so English is installed before the designer is built and
        // Portuguese returns only after the designer is destroyed.
        EnglishInterface english;
        QVERIFY(english.installed);
        Fixture f;
        // The Band submenu's entry, mnemonic included; its menu() holds one action per band kind.
        QAction* bandMenu = menuEntry(*f.designer, QStringLiteral("&Band"));
        QVERIFY(bandMenu && bandMenu->menu());
        QAction* choice = nullptr;
        // Compares exact texts; if several entries match, the last one is kept.
        for (QAction* a : bandMenu->menu()->actions())
            if (a->text() == entry)
                choice = a;
        QVERIFY2(choice, qPrintable(entry));
        choice->trigger();
        // The new band becomes the selection.
        auto* band = dynamic_cast<TfrxBand*>(f.object(f.doc().selection().value(0)));
        QVERIFY(band);
        QCOMPARE(QLatin1String(band->className()), className);
        // The band's title on the canvas starts with the same English name, followed by a colon
        // and a space.
        QVERIFY2(DesignLayout::bandTitle(*band).startsWith(entry + QStringLiteral(": ")),
            qPrintable(DesignLayout::bandTitle(*band)));
        QAction* undo = f.designer->action(QStringLiteral("actionUndo"));
        // The undo action's text carries the command's English name.
        QCOMPARE(undo->text(), QStringLiteral("&Undo Add band"));
        // Undoing the single command restores the original dump.
        undo->trigger();
        QCOMPARE(fileDump(f.report), f.original);
    }

    // Menus, panels and messages in English; edits made through them still apply.
    void englishMenusPanelsAndMessages()
    {
        EnglishInterface english;
        QVERIFY(english.installed);
        Fixture f;
        // A designer without a file is called untitled in its title.
        QVERIFY2(f.designer->windowTitle().startsWith(QStringLiteral("Report Designer - untitled")),
            qPrintable(f.designer->windowTitle()));
        QStringList menus;
        // The menu bar's entries in order.
        for (QAction* a : f.designer->findChild<QMenuBar*>()->actions())
            menus << a->text();
        QCOMPARE(menus,
            QStringList({ QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Insert"),
                QStringLiteral("&Arrange"), QStringLiteral("&View") }));
        // Each entry may sit in any menu or submenu; menuEntry searches them all.
        for (const QString& entry :
            { QStringLiteral("&Open..."), QStringLiteral("Save &As..."), QStringLiteral("&Preview"),
                QStringLiteral("Select &All"), QStringLiteral("&Horizontal Line"),
                QStringLiteral("Align &Left"), QStringLiteral("Same &Size"),
                QStringLiteral("&Snap to Grid (0.1 cm)"), QStringLiteral("Page &Width") })
            QVERIFY2(menuEntry(*f.designer, entry), qPrintable(entry));

        // The data tree: English headings, the system variables under their expression names.
        auto* tree = f.designer->findChild<DataTree*>();
        // Top-level order: data sets, variables, then system; the system branch's third child is
        // the page number.
        QCOMPARE(tree->headerItem()->text(0), QStringLiteral("Data"));
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Data sets"));
        QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("Variables"));
        QTreeWidgetItem* system = tree->topLevelItem(2);
        QCOMPARE(system->text(0), QStringLiteral("System"));
        QCOMPARE(system->child(2)->text(0), QStringLiteral("Page#"));
        // The tooltip shows the expression form, in brackets.
        QCOMPARE(system->child(2)->toolTip(0), QStringLiteral("[Page#]"));

        // The properties panel: English captions, a typed width applies, a bad one is refused in English.
        TfrxComponent* memo = f.object(QStringLiteral("MemoTitulo"));
        f.doc().setSelection({ memo->name() });
        QTest::qWait(1);
        PropertyPanel* panel = f.designer->propertyPanel();
        auto* table = panel->findChild<QTableWidget*>();
        // The panel's two column headings.
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Property"));
        QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
        // Widths are typed in centimetres: "4" becomes 4 × fr1cm in report units.
        QLineEdit* width = propertyEditor(panel, QStringLiteral("Width (cm)"));
        QVERIFY(width);
        width->setText(QStringLiteral("4"));
        emit width->editingFinished();
        QCOMPARE(memo->Width, 4 * fr1cm);
        // The undo text names both the property and the object.
        QCOMPARE(f.designer->action(QStringLiteral("actionUndo"))->text(),
            QStringLiteral("&Undo Change Width of MemoTitulo"));
        // The rule for a zero height is stated in English.
        QVERIFY(!panel->apply(QStringLiteral("Height"), 0.0));
        QCOMPARE(panel->message(), QStringLiteral("Height must be greater than zero."));
        QVERIFY(panel->apply(
            QStringLiteral("Text"), QStringLiteral("Total: [SUM(<frxDBVendas.\"valor_total\">,]")));
        QTest::qWait(1);
        QVERIFY2(panel->message().startsWith(QStringLiteral("Error in expression \"SUM(")),
            qPrintable(panel->message()));
        // Lets pending paints and layout run before the window is grabbed.
        QApplication::processEvents();
        // QELVO_TEST_BINARY_DIR is a string literal joined to the folder name at compile time;
        // mkpath creates the folder when it is missing.
        const QString shots = QStringLiteral(QELVO_TEST_BINARY_DIR "/screenshots/");
        QDir().mkpath(shots);
        QVERIFY(f.designer->grab().save(shots + QStringLiteral("designer_english.png")));
        // The refusal starts with a fixed English header, then the object's name and its error.
        f.designer->preview();
        QCOMPARE(f.prompts->errors.size(), 1);
        QVERIFY2(f.prompts->errors.front().startsWith(
                     QStringLiteral("The report cannot be previewed:\nMemoTitulo: ")),
            qPrintable(f.prompts->errors.front()));

        // The zoom box's English choice still fits the page's width; a band goes only after an English
        // question.
        auto* zoom = f.designer->findChild<QComboBox*>(QStringLiteral("zoomBox"));
        const int pageWidth = zoom->findText(QStringLiteral("Page width"));
        QVERIFY(pageWidth >= 0);
        // Emitting activated stands in for the user's choice; setCurrentIndex would emit
        // currentIndexChanged but not activated.
        emit zoom->activated(pageWidth);
        // The zoom is the one that fits the page to the scroll area's viewport width.
        QCOMPARE(f.canvas()->zoom(),
            f.canvas()->zoomForWidth(f.designer->findChild<QScrollArea*>()->viewport()->width()));
        f.doc().setSelection({ QStringLiteral("detail_Itens") });
        // No keeps the band; the question itself is in English.
        f.prompts->answers = { DesignerPrompts::Answer::No };
        f.designer->deleteSelection();
        QCOMPARE(f.prompts->questions.size(), 1);
        QVERIFY2(f.prompts->questions.front().startsWith(QStringLiteral("Delete band detail_Itens and its ")),
            qPrintable(f.prompts->questions.front()));
        QVERIFY(f.object(QStringLiteral("detail_Itens")));
    }
    // A session's note shows under the page; the first "Salvar" of a report
    // without a file proposes the session's name, and what was saved is returned.
    void sessionNoteAndProposedName()
    {
        QTemporaryDir dir;
        TfrxReport report;
        report.LoadBuiltInTemplate();
        auto prompts = std::make_shared<ScriptedPrompts>();
        auto previous = setDesignerPrompts(prompts);
        // The name the scripted save dialog answers with, which differs from the session's
        // proposed name.
        prompts->nextFileName = dir.filePath(QStringLiteral("meu.fr3"));
        QString note;
        bool noteShown = false;
        // The checks run inside the modal designer: the note label, its visibility and a save
        // through the prompts.
        QTimer::singleShot(0, [&] {
            if (auto* designer = qobject_cast<ReportDesigner*>(QApplication::activeModalWidget())) {
                auto* label = designer->findChild<QLabel*>(QStringLiteral("designerNote"));
                note = label->text();
                noteShown = label->isVisible();
                QVERIFY(designer->save());
                designer->reject();
            }
        });
        // The third argument carries the proposed name and the note; the call returns the path
        // saved to, or an empty string.
        const QString saved = DesignReport(report, nullptr,
            { {}, QStringLiteral("Vendas.fr3"), QStringLiteral("Layout gerado: um aviso.") });
        setDesignerPrompts(previous);
        QCOMPARE(note, QStringLiteral("Layout gerado: um aviso."));
        QVERIFY(noteShown);
        // The save dialog was offered the session's name once.
        QCOMPARE(prompts->proposedNames, QStringList { QStringLiteral("Vendas.fr3") });
        // The path returned is where the file was written, the dialog's answer, not the proposed
        // name.
        QCOMPARE(saved, dir.filePath(QStringLiteral("meu.fr3")));
        QVERIFY(QFile::exists(saved));

        // Without a note nothing is shown, and a designer closed unsaved returns nothing.
        QTimer::singleShot(0, [&] {
            if (auto* designer = qobject_cast<ReportDesigner*>(QApplication::activeModalWidget())) {
                noteShown = designer->findChild<QLabel*>(QStringLiteral("designerNote"))->isVisible();
                designer->reject();
            }
        });
        // Closed unsaved, so the call returns an empty string.
        QVERIFY(DesignReport(report).isEmpty());
        QVERIFY(!noteShown);
    }
};

// Creates the QApplication and runs every private slot; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_ReportUiDesigner)
#include "tst_designer.moc"
