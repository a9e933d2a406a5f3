// The table interface dialogs offscreen: the Xpath Item dialog's OK and Cancel, the
// interface editor's grid through the property sheet's seam, and the call mapping.
#include "../generator/call_table_fixture.h"
#include "../properties/sheet_fixture.h"
#include "designer/gui/xml_document_window.h"
#include "documents/table_commands.h"
#include "mainwindow/gui/slot_window_set.h"
#include "mainwindow/gui/vantor.h"
#include "publishing/gui/call_mapping_dialog.h"
#include "publishing/gui/interface_dialogs.h"
#include "publishing/gui/interface_editor_dialog.h"
#include "publishing/gui/xml_tree_copy.h"
#include "publishing/gui/xpath_item_dialog.h"
#include "support/scripted_ui.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

// Finds a button by object name and clicks it; the ASSERT fails the test and leaves only this
// helper.
void click(QWidget &dialog, const char *button)
{
    QPushButton *b = dialog.findChild<QPushButton *>(QLatin1String(button));
    ASSERT_TRUE(b) << button;
    b->click();
}

// Returns nullptr when the dialog has no line edit of that name.
QLineEdit *box(QWidget &dialog, const char *name) { return dialog.findChild<QLineEdit *>(QLatin1String(name)); }

// Drops plain text on a widget at a point, as a drag from another program would.
void dropText(QWidget *target, const QPoint &at, const QString &text)
{
    QMimeData data;
    data.setText(text);
    // The enter event goes first so the target can accept the drag; the drop follows at the same
    // point with the same data.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// Reads one column of the "comps" grid top to bottom; every cell in it must have an item.
QStringList gridColumn(QWidget &dialog, int column)
{
    auto *grid = dialog.findChild<QTableWidget *>(QStringLiteral("comps"));
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r)
        texts << grid->item(r, column)->text();
    return texts;
}

// message: "" means OK accepts; nullptr means a refusal whose text the test does not check; any
// other text is the refusal expected.
struct OkCase {
    InterfaceItem typed;
    const char *message; // "" for accepted
};

} // namespace

TEST(XpathItemDialogGui, OkChecksTheItemAndCancelRejects)
{
    TempHome home;
    ScopedScriptedUi ui;
    XpathItemDialog dialog;
    // Fields holding only blanks count as empty; "1st" breaks the name rule; accepted fields are
    // trimmed.
    const OkCase cases[] = {
        {{"  ", " ", " "}, "Please enter name of Xpath Item."},
        {{"1st", "d", "/a"}, nullptr}, // the name rule's own message
        {{"item", "", "/a"}, "Please enter description of Xpath Item."},
        {{"item", "d", " \t"}, "Please enter xpath of Xpath Item."},
        {{" item ", " the item ", " /a/b "}, ""},
    };
    for (const OkCase &c : cases) {
        ui->messages.clear();
        dialog.setItem(c.typed);
        dialog.show();
        click(dialog, "bok");
        // Only the "" message means accepted, so a nullptr case still expects one message and an
        // open dialog.
        const bool accepted = c.message && !*c.message;
        EXPECT_EQ(dialog.isVisible(), !accepted) << c.typed.name.toStdString();
        EXPECT_EQ(ui->messages.size(), accepted ? 0 : 1);
        if (c.message && *c.message) {
            EXPECT_EQ(ui->messages.value(0), c.message);
        }
    }
    // The last case was accepted, so the result and the trimmed item come from it.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.item(), InterfaceItem({"item", "the item", "/a/b"}));
    dialog.show();
    click(dialog, "bcloseit");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    // Dropping plain text on the hidden dialog's xpath box replaces its text.
    dropText(box(dialog, "xpath"), {5, 5}, "text from elsewhere");
    EXPECT_EQ(box(dialog, "xpath")->text(), "text from elsewhere");
}

// Fixture: the sheet on the table node, with a two-item interface already in its tcomp holder.
class EditorGui : public SheetTest {
protected:
    EditorGui()
    {
        select(StructureTree::tableKey);
        sheet().holder(Holder::tcomp) =
            packInterfaceText({{"Table", "rows", "/rows/row"}, {"....a", "A", "/rows/row/a"}}, QString());
    }
    // Runs the editor modal through the seam; the steps run inside its event loop.
    void runEditor(const std::function<void(InterfaceEditorDialog &)> &steps)
    {
        // The zero-delay timer fires once doInterface's modal loop is running; an editor the steps
        // left open is rejected so doInterface can return.
        QTimer::singleShot(0, [this, steps] {
            InterfaceEditorDialog &editor = dialogs.editor();
            steps(editor);
            if (editor.isVisible())
                editor.done(QDialog::Rejected);
        });
        workspace().interfaceDialogs->doInterface();
    }
    // The next Xpath Item dialog gets the item and the button.
    void answerItem(const InterfaceItem &item, const char *button)
    {
        // Queued before the click that opens the Xpath Item dialog, so it runs inside that
        // dialog's own loop.
        QTimer::singleShot(0, [this, item, button] {
            XpathItemDialog &whatis = dialogs.editor().itemDialog();
            whatis.setItem(item);
            click(whatis, button);
        });
    }
    QWidget mainWindow;
    InterfaceDialogs dialogs{&mainWindow};
    ScopedScriptedUi ui;
};

TEST_F(EditorGui, ItemsAreAddedEditedMovedAndSavedIntoTheSheet)
{
    runEditor([this](InterfaceEditorDialog &editor) {
        EXPECT_EQ(gridColumn(editor, 0), QStringList({"Table", "....a"}));
        // bcloseit cancels the item dialog, so this add leaves the grid as it was.
        answerItem({"b", "B", "/rows/row/b"}, "bcloseit");
        editor.addit_Click(); // cancelled: nothing added
        answerItem({"b", "B", "/rows/row/b"}, "bok");
        editor.addit_Click();
        editor.goright_Click(); // the new row stays current
        // goright indented the new row to "....b"; upit then moves it above "....a".
        editor.upit_Click();
        EXPECT_EQ(gridColumn(editor, 0), QStringList({"Table", "....b", "....a"}));
        answerItem({"c", "C", "/rows/row/c"}, "bok");
        // The edit replaces the current row, b, with c; downit then moves it below "....a".
        editor.editit_Click();
        editor.downit_Click();
        EXPECT_EQ(gridColumn(editor, 0), QStringList({"Table", "....a", "....c"}));
        EXPECT_EQ(gridColumn(editor, 2), QStringList({"/rows/row", "/rows/row/a", "/rows/row/c"}));
        EXPECT_TRUE(editor.findChild<QPlainTextEdit *>("tlogic")->toPlainText().contains(
            "$interface_xpath_for_c"));
        // saveit closes the editor and writes the grid into the sheet's "Table Interface" row.
        click(editor, "saveit");
        EXPECT_FALSE(editor.isVisible());
    });
    const InterfaceRecords saved = readInterfaceText(stored("Table Interface-Table"));
    EXPECT_EQ(saved.items.size(), 3);
    EXPECT_EQ(saved.items[2], InterfaceItem({"....c", "C", "/rows/row/c"}));
    EXPECT_EQ(row("Table Interface").value, "Interface");
}

TEST_F(EditorGui, ClosingAfterAChangeAsksAndDeleteRemovesTheCurrentRow)
{
    ui->answers = {UiServices::Answer::No, UiServices::Answer::Yes};
    runEditor([this](InterfaceEditorDialog &editor) {
        // The current row on opening is the first, so delete removes "Table".
        editor.deleteit_Click();
        EXPECT_EQ(gridColumn(editor, 0), QStringList({"....a"}));
        // The change makes closeit ask; the scripted No keeps the editor open and the Yes that
        // follows closes it.
        click(editor, "closeit"); // No: stays open
        EXPECT_TRUE(editor.isVisible());
        click(editor, "closeit");
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(ui->questions.size(), 2);
    // Closing without saving left the stored interface empty.
    EXPECT_EQ(stored("Table Interface-Table"), "");
}

// Fixture: a caller whose call column uses the interface with c already mapped; prepare fills the
// grid before the dialog shows.
class MappingGui : public ::testing::Test {
protected:
    MappingGui()
    {
        QDir().mkpath(f.dir("lib"));
        writeFile(f.dir("lib") + "Called.tic",
                  packInterfaceText({{"Table", "rows", "/list/item"}, {"....c", "the c", "/list/item/c"}}, "b"),
                  true);
        f.addCall("call", "../lib/Called.tvk");
        f.caller.set("Interface Used-call@table", "True");
        f.caller.set("Call Xpath-call@table-c", "/rows/row/item/c");
        workspace().current().selectedNodeKey = "call-table";
        dialog.prepare();
        dialog.show();
    }
    QTableWidget *grid() { return dialog.findChild<QTableWidget *>(QStringLiteral("comps")); }
    CallTableFixture f;
    ScopedScriptedUi ui;
    CallMappingDialog dialog;
};

TEST_F(MappingGui, DropsAndButtonsEditTheGridAndSaveStoresIt)
{
    // Column 1 holds the Xpaths: the Table row is unmapped and c carries its stored mapping.
    EXPECT_EQ(gridColumn(dialog, 1), QStringList({"", "/rows/row/item/c"}));
    EXPECT_EQ(dialog.findChild<QLabel *>("desc")->text(), "rows");
    QTableWidget *comps = grid();
    // Drops onto the centre of the Table row's Xpath cell, in viewport coordinates.
    dropText(comps->viewport(), comps->visualItemRect(comps->item(0, 1)).center(), "/rows/row/item");
    comps->setCurrentCell(1, 0);
    dialog.showDescription(1);
    EXPECT_EQ(dialog.findChild<QLabel *>("desc")->text(), "the c");
    // ARButton1 empties the current row's Xpath, which is c's after setCurrentCell.
    click(dialog, "ARButton1");
    EXPECT_EQ(gridColumn(dialog, 1), QStringList({"/rows/row/item", ""}));
    click(dialog, "dosave");
    // dosave stores the grid and closes; Interface Used stays True.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(getKey("Call Xpath-call@table-Table"), "/rows/row/item");
    EXPECT_EQ(getKey("Call Xpath-call@table-c"), "");
    EXPECT_EQ(getKey("Interface Used-call@table"), "True");
}

TEST_F(MappingGui, DeleteAllThenCancelStoresNothing)
{
    ui->answers = {UiServices::Answer::Yes, UiServices::Answer::Yes};
    // The scripted Yes confirms the clear and the grid empties, but cancelit then stores nothing.
    click(dialog, "clearit");
    EXPECT_EQ(gridColumn(dialog, 1), QStringList({"", ""}));
    click(dialog, "cancelit");
    EXPECT_EQ(getKey("Interface Used-call@table"), "True");
    EXPECT_EQ(getKey("Call Xpath-call@table-c"), "/rows/row/item/c");
    // prepare reloads the grid from the stored keys before showing again; the second clear is
    // saved, so Interface Used becomes False.
    dialog.prepare();
    dialog.show();
    click(dialog, "clearit");
    click(dialog, "dosave");
    EXPECT_EQ(getKey("Interface Used-call@table"), "False");
    EXPECT_EQ(getKey("Call Xpath-call@table-c"), "");
}

// A full main window on the demo_books example; the Xpath Item dialog starts from the XML window's
// selected node.
TEST(InterfaceDialogsInMainWindow, TheItemDialogPicksXpathsFromACopyOfTheTablesXmlTree)
{
    TempHome home;
    ScopedScriptedUi ui;
    QTemporaryDir examples;
    Vantor window;
    window.startUp({}, examples.path());
    // The table and its XML are copied side by side so the table can open its document.
    for (const char *name : {"demo_books.tvk", "demo_books.xml"})
        QFile::copy(QStringLiteral(TARVIK_SOURCE_DIR "/resources/examples/") + name,
                    home.beside(name));
    ASSERT_TRUE(openTable(home.beside("demo_books.tvk")));
    auto *dialogs = dynamic_cast<InterfaceDialogs *>(workspace().interfaceDialogs);
    ASSERT_TRUE(dialogs);
    // The current table's Parser slot window holds its XML document window.
    auto *xml = qobject_cast<XmlDocumentWindow *>(
        window.slotWindow(workspace().curTable, SlotWindow::Parser)->widget());
    const QModelIndex document = xml->treeModel().index(0, 0);
    // The XML declaration comes first.
    xml->tree()->setCurrentIndex(xml->treeModel().index(1, 0, document));
    QString picked;
    // Nested zero-delay timers: the outer runs inside the editor opened by doInterface, the inner
    // inside the item dialog opened by addit_Click.
    QTimer::singleShot(0, [&] {
        InterfaceEditorDialog &editor = dialogs->editor();
        QTimer::singleShot(0, [&] {
            XpathItemDialog &whatis = editor.itemDialog();
            // The xpath box starts with the path of the node selected in the XML window.
            EXPECT_EQ(box(whatis, "xpath")->text(), "/catalog");
            XmlTreeCopy &copy = whatis.tree();
            const QModelIndex root = copy.model()->index(0, 0);
            const QModelIndex catalog = copy.model()->index(1, 0, root);
            // The root and the document element past the declaration are expanded.
            EXPECT_TRUE(copy.isExpanded(root));
            EXPECT_TRUE(copy.isExpanded(catalog));
            copy.setCurrentIndex(copy.model()->index(0, 0, catalog));
            // gox writes the path of the copy's current node, the first child of catalog, into the
            // xpath box.
            click(whatis, "gox");
            picked = box(whatis, "xpath")->text();
            // Rejecting lets addit_Click return; the editor is then rejected so doInterface
            // returns.
            whatis.reject();
        });
        editor.addit_Click();
        editor.done(QDialog::Rejected);
    });
    dialogs->doInterface();
    EXPECT_TRUE(picked.startsWith("/catalog/book")) << picked.toStdString();
}
