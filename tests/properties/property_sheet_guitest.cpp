// The property sheet, its grid, pickers, code editors and parameter dialog, offscreen,
// inside the main window with the example table of books open.
#include "designer/table_editing.h"
#include "documents/code_editor_pool.h"
#include "documents/table_commands.h"
#include "documents/table_commands_menu.h"
#include "documents/workspace.h"
#include "mainwindow/gui/slot_window_set.h"
#include "mainwindow/gui/vantor.h"
#include "mainwindow/menu_table.h"
#include "platform/widgets/gui/property_grid.h"
#include "properties/code_editors.h"
#include "properties/gui/code_editor_window.h"
#include "properties/gui/input_params_dialog.h"
#include "properties/gui/picker_dialogs.h"
#include "properties/gui/property_sheet_window.h"
#include "support/recording_tips.h"
#include "support/gui/started_main_window.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QTreeWidget>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <QApplication>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Answer = UiServices::Answer;

// The main window with a copy of the example table of books open.
struct BooksSheet : Started {
    int slot = 0;

    BooksSheet()
    {
        for (const char *name : {"demo_books.tvk", "demo_books.xml"})
            QFile::copy(QStringLiteral(TARVIK_SOURCE_DIR "/resources/examples/") + name,
                        home.file(name));
        EXPECT_TRUE(openTable(home.file("demo_books.tvk")));
        slot = workspace().curTable;
        ui->messages.clear();
    }
    ~BooksSheet()
    {
        // Unsaved code of the editors is given up, not asked about.
        for (int i = 0; i < codeEditorPoolSize; ++i)
            codeEditorState(i).savedCode = codeEditorState(i).code;
    }
    SlotSubWindow *frame() const { return window.slotWindow(slot, SlotWindow::Prop); }
    PropertySheetWindow &sheet() const
    {
        return *qobject_cast<PropertySheetWindow *>(frame()->widget());
    }
    PropertyGrid &grid() const { return *sheet().grid(); }
    QString stored(const QString &key) const { return workspace().current().store.value(key); }
    // The node clicked in the table tree, then the row clicked in the sheet.
    void choose(const QString &node, const QString &row)
    {
        nodeClick(node);
        ASSERT_TRUE(grid().selectCaption(row)) << row.toStdString();
        emit grid().selectionChanged(row);
    }
    // The editor the row's button opens on the node's sheet.
    CodeEditorWindow *openEditor(const QString &node, const QString &row, const QString &kind)
    {
        choose(node, row);
        grid().pressButton(row);
        return editor(node, kind);
    }
    CodeEditorWindow *editor(const QString &node, const QString &kind) const
    {
        for (const CodeEditorRecord &record : workspace().xslEditForms)
            if (record.exists && record.myElement == node && record.myFunction == kind)
                return dynamic_cast<CodeEditorWindow *>(record.window);
        return nullptr;
    }
};

} // namespace

GridItem gridRow(const char *caption, GridItem::Edit edit, bool restrict = false,
                 bool readOnly = false)
{
    GridItem row;
    row.caption = caption;
    row.value = "x";
    row.help = QString("help of ") + caption;
    row.edit = edit;
    row.restrictToList = restrict;
    row.choices = {"x", "y"};
    row.readOnly = readOnly;
    return row;
}

TEST(PropertyGrid, RefusesWhatItsRowsDoNotTake)
{
    GridItem category;
    category.kind = GridItem::Kind::Category;
    category.caption = "Properties";
    category.children = {
        gridRow("Typed", GridItem::Edit::Typed),
        gridRow("Fixed", GridItem::Edit::List, true),
        gridRow("Open", GridItem::Edit::List),
        gridRow("Shown", GridItem::Edit::Typed, false, true),
        gridRow("Picked", GridItem::Edit::Button),
    };
    PropertyGrid grid;
    grid.setContent(category, {{100, "Add"}, {113, "Show"}});
    QStringList changes;
    QObject::connect(&grid, &PropertyGrid::valueChanged,
                     [&](const QString &caption, const QString &value) { changes << caption + "=" + value; });
    EXPECT_TRUE(grid.putValue("Typed", "b"));
    EXPECT_FALSE(grid.putValue("Fixed", "z"));
    EXPECT_TRUE(grid.putValue("Fixed", "y"));
    EXPECT_TRUE(grid.putValue("Open", "z"));
    EXPECT_FALSE(grid.putValue("Shown", "t"));
    EXPECT_FALSE(grid.putValue("Picked", "q"));
    EXPECT_FALSE(grid.putValue("Missing", "q"));
    EXPECT_EQ(changes, (QStringList{"Typed=b", "Fixed=y", "Open=z"}));
    EXPECT_EQ(grid.verbCaptions(), (QStringList{"Add", "Show"}));

    // The selected list row restricted to its choices offers no typing.
    ASSERT_TRUE(grid.selectCaption("Fixed"));
    auto *list = qobject_cast<QComboBox *>(grid.selectedEditor());
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->isEditable());
    ASSERT_TRUE(grid.selectCaption("Typed"));
    EXPECT_TRUE(grid.helpText().contains("help of Typed"));
    ASSERT_TRUE(grid.selectCaption("Shown"));
    EXPECT_FALSE(grid.selectedEditor()); // read-only
    // Mended: a row changed only through "..." showed a box that dropped what was typed.
    ASSERT_TRUE(grid.selectCaption("Picked"));
    EXPECT_FALSE(grid.selectedEditor()->findChild<QLineEdit *>());
    EXPECT_TRUE(grid.selectedEditor()->findChild<QToolButton *>("inplaceButton"));
}

// The first click on a list row's value opens its choices; on the text of a list that
// takes typed text it puts the caret there instead, and text typed while the choices are
// open goes into the text and is given to the row.
TEST(PropertyGrid, OneClickOpensAListAndTypedTextIsKept)
{
    GridItem category;
    category.kind = GridItem::Kind::Category;
    category.caption = "Properties";
    category.children = {gridRow("Typed", GridItem::Edit::Typed),
                         gridRow("Fixed", GridItem::Edit::List, true),
                         gridRow("Open", GridItem::Edit::List)};
    PropertyGrid grid;
    grid.setContent(category, {});
    grid.resize(400, 300);
    grid.show();
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    QStringList changes;
    QObject::connect(&grid, &PropertyGrid::valueChanged,
                     [&](const QString &caption, const QString &value) { changes << caption + "=" + value; });
    const struct {
        const char *row;
        bool onArrow;
        bool opened;
    } cases[] = {{"Fixed", false, true}, {"Open", false, false}, {"Open", true, true}};
    for (const auto &c : cases) {
        ASSERT_TRUE(grid.selectCaption("Typed"));
        QTreeWidget *rows = grid.tree();
        const QTreeWidgetItem *item = rows->findItems(c.row, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        const int left = rows->header()->sectionPosition(1);
        const int width = rows->header()->sectionSize(1);
        const QPoint at(c.onArrow ? left + width - 4 : left + 4, rows->visualItemRect(item).center().y());
        QCursor::setPos(rows->viewport()->mapToGlobal(at));
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, at);
        auto *list = qobject_cast<QComboBox *>(grid.selectedEditor());
        ASSERT_TRUE(list) << c.row;
        EXPECT_EQ(list->view()->isVisible(), c.opened) << c.row << c.onArrow;
        EXPECT_EQ(list->isEditable() && list->lineEdit()->hasFocus(), !c.opened) << c.row;
    }
    QTest::keyClicks(qobject_cast<QComboBox *>(grid.selectedEditor())->view(), "yz");
    grid.flushEditor();
    EXPECT_EQ(changes, QStringList{"Open=xyz"});
}

TEST(PropertySheetGui, ShowsTheNodesSheetAndCommitsTypedValues)
{
    BooksSheet books;
    books.choose("title", "Width");
    EXPECT_EQ(books.frame()->windowTitle(), "Properties [title]");
    EXPECT_TRUE(books.grid().verbCaptions().contains("Delete Column"));
    EXPECT_TRUE(books.grid().putValue("Width", " 40px "));
    EXPECT_EQ(books.stored("Width-title"), "40px");
    EXPECT_FALSE(books.grid().putValue("Hide Header", "Maybe"));
    EXPECT_FALSE(books.grid().putValue("Mapping", "/x"));
    // Mended: a heading row took typed text that went nowhere.
    EXPECT_FALSE(books.grid().putValue("Debug Column", "x"));

    // Typed into the field and left without Enter: the focus loss commits it.
    books.window.show();
    books.choose("title", "Height");
    auto *field = books.grid().selectedEditor()->findChild<QLineEdit *>("field");
    ASSERT_TRUE(field);
    auto *frame = qobject_cast<QFrame *>(books.grid().selectedEditor());
    EXPECT_TRUE(frame && frame->frameWidth() > 0) << "the editor shows where typing goes";
    field->setFocus();
    field->setText("2em");
    books.window.slotWindow(books.slot, SlotWindow::Rep)->widget()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(books.stored("Height-title"), "2em");

    // Mended: the wheel turning over a list changed and committed its choice.
    books.choose("title", "Break After");
    const QString breakAfter = books.stored("Break After-title");
    auto *list = qobject_cast<QComboBox *>(books.grid().selectedEditor());
    ASSERT_TRUE(list);
    QWheelEvent wheel(QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &wheel);
    EXPECT_EQ(books.stored("Break After-title"), breakAfter);

    books.frame()->close();
    EXPECT_FALSE(books.frame()->isVisible());
    EXPECT_EQ(workspace().views[size_t(books.slot)].allProp, &books.sheet()); // hidden, kept
}

// Mended: a value typed and not yet committed was lost when the user moved to another row
// with the arrow keys, when the sheet was rebuilt for another node, when the table was
// saved or the program closed with the focus still in the field, and when the row's "...",
// which takes no focus, opened its picker with the old value for OK to write back.
TEST(PropertySheetGui, ATypedValueIsCommittedBeforeItsFieldGoes)
{
    QString pickerShows;
    const struct {
        const char *name;
        const char *row;
        std::function<void(BooksSheet &)> leave;
    } leaves[] = {
        {"arrow key", "Width", [](BooksSheet &books) {
             QTest::keyClick(books.grid().selectedEditor()->findChild<QLineEdit *>("field"),
                             Qt::Key_Down);
         }},
        {"other node", "Width", [](BooksSheet &) { nodeClick("author"); }},
        {"save", "Width", [](BooksSheet &) { dosave_Click(); }},
        {"exit", "Width", [](BooksSheet &books) {
             books.ui->answers = {Answer::Cancel};
             EXPECT_FALSE(books.window.close());
             EXPECT_EQ(books.ui->questions.size(), 1);
         }},
        {"button", "Border", [&pickerShows](BooksSheet &books) {
             QTimer::singleShot(0, [&pickerShows] {
                 auto *pix = qobject_cast<BorderPickerDialog *>(QApplication::activeModalWidget());
                 ASSERT_TRUE(pix);
                 pickerShows = pix->findChild<QComboBox *>("val")->currentText();
                 pix->closeit_Click();
             });
             QTest::mouseClick(books.grid().selectedEditor()->findChild<QToolButton *>("inplaceButton"),
                               Qt::LeftButton);
             EXPECT_EQ(pickerShows, "7");
         }},
    };
    for (const auto &[name, row, leave] : leaves) {
        BooksSheet books;
        books.window.show();
        books.choose("title", row);
        auto *field = books.grid().selectedEditor()->findChild<QLineEdit *>("field");
        ASSERT_TRUE(field);
        const QString authors = books.stored(QString(row) + "-author");
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, "7px");
        leave(books);
        QApplication::processEvents();
        EXPECT_EQ(books.stored(QString(row) + "-title"), "7px") << name;
        EXPECT_EQ(books.stored(QString(row) + "-author"), authors) << name;
    }
}

// Mended: on a row that takes typed text, chosen with the focus on the rows, Return showed
// its field but what was typed then went nowhere until Tab.
TEST(PropertySheetGui, KeysTypedOnTheRowsGoIntoTheSelectedField)
{
    for (const bool returnFirst : {true, false}) {
        BooksSheet books;
        books.window.show();
        books.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&books.window));
        books.choose("title", "Header Title");
        books.grid().tree()->setFocus();
        QWindow *keyboard = books.window.windowHandle();
        if (returnFirst)
            QTest::keyClick(keyboard, Qt::Key_Return);
        for (const char key : std::string("Price & <b>"))
            QTest::keyClick(keyboard, key);
        QTest::keyClick(keyboard, Qt::Key_Return);
        EXPECT_EQ(books.stored("Header Title-title").toStdString(), "Price & <b>") << returnFirst;
    }
}

TEST(PropertySheetGui, TheButtonOpensTheCodeEditorWhoseSaveReachesTheStore)
{
    BooksSheet books;
    CodeEditorWindow *css = books.openEditor("title", "CSS Style", "css");
    ASSERT_TRUE(css);
    EXPECT_TRUE(css->isVisible());
    EXPECT_EQ(css->windowTitle(), "CSS Code [title]");
    EXPECT_GE(css->minimumWidth(), 385);

    QTest::keyClicks(css->code(), "color:");
    QTest::keyClick(css->code(), Qt::Key_Tab);
    EXPECT_EQ(css->code()->toPlainText(), "color:\t");
    css->code()->setPlainText("color:red");
    css->findChild<QPushButton *>("bok")->click();
    EXPECT_EQ(books.stored("CSS Style-title"), "color:red");

    // The link opens the same editor again, its code reloaded from the sheet.
    css->code()->setPlainText("changed");
    books.ui->answers = {Answer::No};
    css->close();
    EXPECT_FALSE(css->isVisible());
    books.grid().clickVerb(119);
    EXPECT_EQ(books.editor("title", "css"), css);
    EXPECT_EQ(css->code()->toPlainText(), "color:red");
}

// Mended: a table reopened in the slot showed the editor window the closed table had
// used, with its given-up code, which Save then wrote into the reopened table.
TEST(PropertySheetGui, AReopenedTableShowsOnlyEditorsOpenedForIt)
{
    BooksSheet books;
    books.window.show();
    CodeEditorWindow *css = books.openEditor("title", "CSS Style", "css");
    ASSERT_TRUE(css);
    ASSERT_TRUE(saveit()); // the table file has the editor open
    css->code()->setPlainText("color: given up");
    books.ui->answers = {Answer::No, Answer::No};
    books.window.runProcedure(Procedure::docloseit_Click, 0);
    ASSERT_TRUE(openTable(books.home.file("demo_books.tvk")));
    QApplication::processEvents();
    EXPECT_FALSE(css->isVisible());
    EXPECT_EQ(books.openEditor("title", "CSS Style", "css"), css);
    EXPECT_EQ(css->code()->toPlainText(), books.stored("CSS Style-title"));
}

TEST(PropertySheetGui, RefusedCodeKeepsTheEditorOpenWhateverTheAnswer)
{
    BooksSheet books;
    CodeEditorWindow *xsl = books.openEditor("title-value", "XSL Code", "xsl");
    ASSERT_TRUE(xsl);
    EXPECT_EQ(xsl->windowTitle(), "XSL Code [title-value]");
    xsl->code()->setPlainText("<b>");
    books.ui->answers = {Answer::Cancel, Answer::Yes};
    xsl->close();
    EXPECT_TRUE(xsl->isVisible());
    xsl->findChild<QPushButton *>("bclose")->click();
    EXPECT_TRUE(xsl->isVisible());
    EXPECT_EQ(xsl->code()->toPlainText(), "<b>");
    EXPECT_EQ(books.stored("XSL Code-title@value"), "");
    EXPECT_EQ(books.ui->messages.value(0),
              "Syntax error in the XSL code in \"XSL Code\" of column \"title\" (attribute "
              "\"value\"), line 1: Nothing closes the element \"b\" begun on line 1.");
}

TEST(PropertySheetGui, TheParameterDialogEditsInPlaceAndChecksNamesAtOk)
{
    BooksSheet books;
    nodeClick("Table");
    InputParamsDialog dialog;
    const QString list = QString("a") + QChar(14) + "x &amp;\ty" + QChar(15);
    dialog.addXinp(list);
    QTableWidget *grid = dialog.table();
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 1)->text(), "x &\ty");

    dialog.makenew_Click(); // row 1, its name cell in the editor
    EXPECT_EQ(dialog.editor()->text(), "newParameter");
    dialog.editor()->setText("1bad");
    QTest::keyClick(dialog.editor(), Qt::Key_Tab);
    EXPECT_EQ(grid->currentColumn(), 0); // refused: the editor stays
    EXPECT_EQ(books.ui->messages.value(0), "Name can't start with digit. Please enter another name.");
    dialog.editor()->setText("b");
    QTest::keyClick(dialog.editor(), Qt::Key_Tab);
    EXPECT_EQ(grid->currentColumn(), 1);
    dialog.editor()->setText("5 < 6");
    QTest::keyClick(dialog.editor(), Qt::Key_Tab); // the last cell: nothing moves
    EXPECT_EQ(grid->currentRow(), 1);
    QTest::keyClick(dialog.editor(), Qt::Key_Backtab);
    EXPECT_EQ(grid->currentColumn(), 0);

    // A move neither commits nor closes the open editor; its text goes to the moved row.
    dialog.editor()->setText("b2");
    dialog.goup_Click();
    EXPECT_TRUE(dialog.editing());
    EXPECT_EQ(grid->item(0, 0)->text(), "b");
    EXPECT_EQ(grid->currentRow(), 0);
    QTest::keyClick(dialog.editor(), Qt::Key_Return);
    EXPECT_EQ(grid->item(0, 0)->text(), "b2");
    dialog.goup_Click();
    EXPECT_EQ(grid->item(0, 0)->text(), "b2");
    dialog.godown_Click();
    EXPECT_EQ(grid->item(1, 0)->text(), "b2");

    // OK takes the open editor's text, and checks it.
    dialog.openEditor();
    dialog.editor()->setText("table");
    books.ui->messages.clear();
    dialog.ok_Click();
    EXPECT_EQ(books.ui->messages.value(0), "Can't use name 'table'. Please choose another name.");
    EXPECT_EQ(books.stored("XSLT Input Parameters-Table"), "");
    dialog.editor()->setText("b");
    dialog.ok_Click();
    EXPECT_EQ(books.stored("XSLT Input Parameters-Table"),
              list + "b" + QChar(14) + "5 &lt; 6" + QChar(15));
    EXPECT_EQ(books.grid().value("XSLT Input Parameters"), "Parameters");

    // Delete leaves the editor open over the row now current, with that row's text, so
    // that OK never writes the deleted row's name into it.
    grid->setCurrentCell(0, 0);
    dialog.openEditor();
    dialog.removeit_Click();
    EXPECT_TRUE(dialog.editing());
    EXPECT_EQ(dialog.editor()->text(), "b");
    EXPECT_EQ(grid->item(0, 0)->text(), "b");
    dialog.removeit_Click();
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Parameter Name");
}

TEST(PropertySheetGui, TheBorderPickerStaysOpenUntilItsAnswerIsComplete)
{
    TempHome home;
    ScopedScriptedUi ui;
    BorderPickerDialog pix;
    pix.show();
    pix.load("10px solid gray");
    EXPECT_EQ(pix.findChild<QComboBox *>("val")->currentText(), "10");
    EXPECT_EQ(pix.findChild<QComboBox *>("style")->currentText(), "solid");
    ui->colorAnswers = {""};
    pix.bcolor_Click();
    EXPECT_EQ(pix.findChild<QLineEdit *>("color")->text(), ""); // a cancelled colour empties it
    pix.ok_Click();
    EXPECT_TRUE(pix.isVisible());
    EXPECT_EQ(ui->messages.value(0), "Please select or type color and then click OK.");
    ui->colorAnswers = {"#00FF00"};
    pix.bcolor_Click();
    pix.ok_Click();
    EXPECT_FALSE(pix.isVisible());
    EXPECT_EQ(pix.result(), "10px solid #00FF00");

    SizePickerDialog justpix;
    // Wide enough for the bold caption beside the title bar's icon and buttons.
    justpix.setCaption("Select padding value");
    justpix.show();
    QFont bold = justpix.font();
    bold.setBold(true);
    EXPECT_GE(justpix.width(), QFontMetrics(bold).horizontalAdvance("Select padding value") +
                                   4 * justpix.style()->pixelMetric(QStyle::PM_TitleBarHeight));
    justpix.load("12px");
    justpix.closeit_Click();
    EXPECT_EQ(justpix.result(), "");
    EXPECT_FALSE(justpix.isVisible());
}

TEST(PropertySheetGui, UnsavedCodeIsSettledBeforeTheTablesAreAskedAbout)
{
    BooksSheet books;
    books.openEditor("title", "CSS Style", "css")->code()->setPlainText("color:blue");
    books.ui->questions.clear();
    books.ui->answers = {Answer::Yes, Answer::Cancel};
    books.window.close();
    EXPECT_EQ(books.ui->questions.value(0),
              "Code has changed since last save. Do you want to save it?");
    EXPECT_TRUE(books.ui->questions.value(1).endsWith("has not been saved. Do you want to save it?"));
    EXPECT_EQ(books.stored("CSS Style-title"), "color:blue");
}

TEST(PropertySheetGui, TipsPointAtTheSheetAndTheEditor)
{
    BooksSheet books;
    RecordingTips tips;
    books.choose("Table", "XSLT Command Line");
    books.grid().putValue("XSLT Command Line", "xsltproc xslFileName xmlFileName");
    books.openEditor("title", "CSS Style", "css")->bok_Click();
    EXPECT_EQ(tips.balloons, (QStringList{"Enable Plug-In XSLT @ props", "Coding @ xslc",
                                          "Edit and Refresh @ bok"}));
    EXPECT_TRUE(tips.texts.value(0).startsWith("To use the Plug In XSLT processor"));
}

// A value picked through "..." while the row's field has the focus shows in the row, and
// moving on keeps it: the field's old text must not come back.
TEST(PropertySheetGui, APickedValueShowsInItsRowAndStays)
{
    BooksSheet books;
    books.window.show();
    books.choose("title", "Border");
    QWidget *editor = books.grid().selectedEditor();
    ASSERT_TRUE(editor);
    editor->setFocus();
    QTimer::singleShot(0, [] {
        auto *pix = qobject_cast<BorderPickerDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(pix);
        pix->findChild<QComboBox *>("style")->setCurrentText("dashed");
        pix->ok_Click();
    });
    books.grid().pressButton("Border");
    QCoreApplication::processEvents();
    EXPECT_EQ(books.grid().value("Border"), "1px dashed gray");
    books.grid().selectCaption("Color");
    QCoreApplication::processEvents();
    EXPECT_EQ(books.stored("Border-title"), "1px dashed gray");
}
