// The XML document window and the table window inside the main window, offscreen.
#include "designer/gui/table_window.h"
#include "designer/gui/xml_document_window.h"
#include "documents/table_commands.h"
#include "documents/table_commands_menu.h"
#include "documents/workspace.h"
#include "mainwindow/gui/slot_window_set.h"
#include "mainwindow/gui/vantor.h"
#include "properties/property_sheets.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A started main window with the example table of books open.
struct BooksOpen {
    // Members are built in declaration order, so the temporary home and the scripted UI exist
    // before the window starts; they are destroyed after it.
    TempHome home;
    ScopedScriptedUi ui;
    QTemporaryDir examples;
    Vantor window;
    int slot = 0;

    BooksOpen()
    {
        // Starts with no files to open and a temporary examples folder.
        window.startUp({}, examples.path());
        // The example table and its XML are copied side by side, because the table names its
        // document relative to its own folder.
        for (const char *name : {"demo_books.tvk", "demo_books.xml"})
            QFile::copy(QStringLiteral(TARVIK_SOURCE_DIR "/resources/examples/") + name,
                        home.beside(name));
        EXPECT_TRUE(openTable(home.beside("demo_books.tvk")));
        // slot records the slot the table opened in, which the window accessors below use.
        slot = workspace().curTable;
    }
    XmlDocumentWindow &xml() const
    {
        return *qobject_cast<XmlDocumentWindow *>(window.slotWindow(slot, SlotWindow::Parser)->widget());
    }
    TableWindow &rep() const
    {
        return *qobject_cast<TableWindow *>(window.slotWindow(slot, SlotWindow::Rep)->widget());
    }
    QTreeWidgetItem *item(const QString &text) const
    {
        // Returns the first item with this exact text anywhere in the tree, or null when there is
        // none. For "value" that is the first column's attribute.
        return rep().tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    }
    // A drag of text entering the structure tree, moving to the item and dropping there;
    // the drop action reported back to the source.
    Qt::DropAction dragOnto(QTreeWidgetItem *item, const QString &text) const
    {
        QWidget *viewport = rep().tree()->viewport();
        QMimeData data;
        data.setText(text);
        const QPoint at = rep().tree()->visualItemRect(item).center();
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &enter);
        hover(at, data);
        QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &drop);
        // Lets queued work triggered by the drop run before the result is read.
        QTest::qWait(0);
        // The action the drop handler set, which is what gets reported back to the drag source.
        return drop.dropAction();
    }
    void hover(QPoint at, const QMimeData &data) const
    {
        QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(rep().tree()->viewport(), &move);
    }
    QStringList columns() const
    {
        QStringList texts;
        QTreeWidgetItem *table = rep().tree()->topLevelItem(0);
        for (int i = 0; i < table->childCount(); ++i)
            texts << table->child(i)->text(0);
        return texts;
    }
    void click(QTreeWidgetItem *item, Qt::MouseButton button) const
    {
        QTreeWidget *tree = rep().tree();
        const QPoint at = tree->visualItemRect(item).center();
        // A separate press and release, so the tree sees a full click at the item.
        QTest::mousePress(tree->viewport(), button, {}, at);
        QTest::mouseRelease(tree->viewport(), button, {}, at);
    }
};

} // namespace

TEST(DesignerWindows, AnOpenedTableShowsItsXmlTreeAndStructureTree)
{
    BooksOpen books;
    EXPECT_TRUE(books.ui->messages.isEmpty()) << books.ui->messages.join("|").toStdString();
    const XmlTreeModel &model = books.xml().treeModel();
    const QModelIndex document = model.index(0, 0);
    // The table names its document relative to its own folder; the window shows it whole.
    EXPECT_EQ(model.data(document).toString(), books.home.beside("demo_books.xml"));
    EXPECT_EQ(model.data(model.index(0, 0, document)).toString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_EQ(model.data(model.index(1, 0, document)).toString(), "catalog");
    // The document node is expanded when the table opens.
    EXPECT_TRUE(books.xml().tree()->isExpanded(document));
    EXPECT_EQ(books.window.slotWindow(books.slot, SlotWindow::Parser)->windowTitle(),
              "XML: " + books.home.beside("demo_books.xml"));
    // Opening a table does not mark it as changed.
    EXPECT_FALSE(workspace().current().tableChanged);

    QTreeWidget *tree = books.rep().tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QStringList columns;
    for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i)
        columns << tree->topLevelItem(0)->child(i)->text(0);
    EXPECT_EQ(columns, (QStringList{"title", "author", "year", "price"}));
    EXPECT_FALSE(tree->topLevelItem(0)->child(0)->icon(0).isNull());
}

TEST(DesignerWindows, ANodeClickSelects)
{
    BooksOpen books;
    books.click(books.item("author"), Qt::LeftButton);
    EXPECT_EQ(workspace().current().selectedNodeKey, "author");
    // The first "value" item belongs to title. The right click selects it and opens the mainR
    // popup, which is closed so later tests start clean.
    books.click(books.item("value"), Qt::RightButton);
    EXPECT_EQ(workspace().current().selectedNodeKey, "title-value");
    books.window.popupMenu("mainR")->close();

    XmlTreeWidget *xmlTree = books.xml().tree();
    const QModelIndex catalog = books.xml().treeModel().index(0, 0, xmlTree->model()->index(0, 0));
    // A click in the XML tree records the clicked node's index in the document.
    QTest::mouseClick(xmlTree->viewport(), Qt::LeftButton, {}, xmlTree->visualRect(catalog).center());
    EXPECT_EQ(workspace().current().xmlNodeIndex, 2);
}

// The sheet always shows the selected node, however the selection moved: by the arrow
// keys, or by a drag that hovered and then did nothing.
TEST(DesignerWindows, TheSheetFollowsTheKeysAndAnIdleDrop)
{
    BooksOpen books;
    books.click(books.item("author"), Qt::LeftButton);
    // Down from a column moves to its first attribute, and the sheet follows.
    QTest::keyClick(books.rep().tree(), Qt::Key_Down);
    EXPECT_EQ(workspace().current().selectedNodeKey, "author-value");
    EXPECT_EQ(currentSheet().currentElement, "author-value");

    // Hovering over year selects it; the plain-text drop then does nothing, and the sheet still
    // shows year.
    books.dragOnto(books.item("year"), "plain text");
    EXPECT_EQ(workspace().current().selectedNodeKey, "year");
    EXPECT_EQ(currentSheet().currentElement, "year");
}

TEST(DesignerWindows, PopupItemsFollowTheNodeKind)
{
    BooksOpen books;
    // Collects the object names of the popup's enabled actions, skipping separators, then closes
    // the popup so the next right click opens it fresh.
    const auto enabledItems = [&books] {
        QStringList names;
        for (QAction *action : books.window.popupMenu("mainR")->actions())
            if (!action->isSeparator() && action->isEnabled())
                names << action->objectName();
        books.window.popupMenu("mainR")->close();
        return names;
    };
    // The Table node offers only addCol, a column offers six items, and an attribute offers edit
    // and delete. The edit item's text changes with the node kind.
    books.click(books.item("Table"), Qt::RightButton);
    EXPECT_EQ(enabledItems(), QStringList{"addCol"});
    books.click(books.item("year"), Qt::RightButton);
    EXPECT_EQ(enabledItems(), (QStringList{"addAttribute", "editAttribute", "renameColumn",
                                           "moveUp", "moveDown", "deleteColumn"}));
    EXPECT_EQ(books.window.mainMenus().item("editAttribute")->text(), "Edit required attribute");
    books.click(books.item("year")->child(0), Qt::RightButton);
    EXPECT_EQ(enabledItems(), (QStringList{"editAttribute", "deleteAttribute"}));
    EXPECT_EQ(books.window.mainMenus().item("editAttribute")->text(), "Edit attribute");
}

TEST(DesignerWindows, TheDragCarriesTheXpathAndOnlyMoves)
{
    BooksOpen books;
    XmlTreeWidget *tree = books.xml().tree();
    QAbstractItemModel *model = tree->model();
    // book is the first child of the document's second row; id is its first child, shown as
    // name=value.
    const QModelIndex book = model->index(0, 0, model->index(1, 0, model->index(0, 0)));
    const QModelIndex id = model->index(0, 0, book);
    EXPECT_EQ(model->data(id).toString(), "@id=b1");
    std::unique_ptr<QMimeData> mime(model->mimeData({id}));
    // The drag carries the node's Xpath without its value.
    EXPECT_EQ(mime->text(), "/catalog/book/@id");
    EXPECT_EQ(tree->dragDropMode(), QAbstractItemView::DragOnly);
    EXPECT_EQ(model->supportedDragActions(), Qt::MoveAction);
}

TEST(DesignerWindows, TheDeleteKeyAndAnInPlaceRenameGoThroughTheModel)
{
    BooksOpen books;
    QTreeWidget *tree = books.rep().tree();
    books.click(books.item("price"), Qt::LeftButton);
    books.ui->answers = {UiServices::Answer::Yes};
    // Delete, confirmed with Yes, removes the column from both the document tree and the window's
    // tree.
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_FALSE(workspace().current().tree.find("price"));
    EXPECT_FALSE(books.item("price"));

    books.click(books.item("year"), Qt::LeftButton);
    // Setting an item's text works as an in-place rename. The wait lets it reach the model, which
    // renames the column's keys and the property window's title.
    books.item("year")->setText(0, "published");
    QTest::qWait(0);
    EXPECT_TRUE(workspace().current().tree.find("published"));
    EXPECT_EQ(workspace().current().store.value("Xpath-published@value"), "/catalog/book/year");
    EXPECT_TRUE(books.item("published"));
    EXPECT_EQ(books.window.slotWindow(books.slot, SlotWindow::Prop)->windowTitle(),
              "Properties [published]");
}

// Opened as the program starts, the node is scrolled to in the tree at its shown size: the
// root stays in view, as both fit.
TEST(DesignerWindows, TheSelectedXmlNodeSurvivesSavingAndOpening)
{
    BooksOpen books;
    books.xml().selectNodeIndex(12);
    // After saving, the dirty check passes, so closing asks nothing.
    ASSERT_TRUE(saveit());
    ASSERT_TRUE(checkDirty(false));
    docloseit_Click();
    Vantor again;
    // The table is opened again as a start-up argument in a second main window.
    again.startUp({books.home.beside("demo_books.tvk")}, books.examples.path());
    auto &xml = *qobject_cast<XmlDocumentWindow *>(again.slotWindow(0, SlotWindow::Parser)->widget());
    EXPECT_EQ(workspace().current().xmlNodeIndex, 12);
    const XmlTreeModel &model = xml.treeModel();
    // The tree's node numbers are one lower than xmlNodeIndex here: 12 maps to node 11, and later
    // 4 maps to 3.
    EXPECT_EQ(model.nodeOf(xml.tree()->currentIndex()), 11);
    EXPECT_EQ(xml.tree()->verticalScrollBar()->value(), 0);

    xml.tree()->collapseAll(); // revealing the node expands its ancestors
    xml.selectNodeIndex(4);
    EXPECT_EQ(model.nodeOf(xml.tree()->currentIndex()), 3);
    EXPECT_EQ(workspace().current().xmlNodeIndex, 4);
}

TEST(DesignerWindows, DroppingAnXpathOnAnAttributeMapsIt)
{
    BooksOpen books;
    QTreeWidgetItem *value = books.item("author")->child(0);
    EXPECT_EQ(books.dragOnto(value, "/catalog/book/@id"), Qt::IgnoreAction)
        << "the source keeps what was dragged";
    // The Xpath becomes the attribute's mapping, and the attribute becomes the selection in both
    // the document and the tree.
    EXPECT_EQ(workspace().current().store.value("Xpath-author@value"), "/catalog/book/@id");
    EXPECT_EQ(workspace().current().selectedNodeKey, "author-value");
    EXPECT_EQ(books.rep().tree()->currentItem(), books.item("author")->child(0));

    books.dragOnto(books.item("year"), "/catalog/book/@id");
    // A drop on a column is refused with a message.
    EXPECT_EQ(books.ui->messages,
              QStringList{"To map attributes, please drag XML to column's attribute"});
}

TEST(DesignerWindows, DraggingAColumnOntoAnotherMovesIt)
{
    BooksOpen books;
    // Text starting with "|" names a column; dropping "|price" on title moves price in front of
    // title. The drops onto Table and of plain text change nothing.
    books.dragOnto(books.item("title"), "|price");
    EXPECT_EQ(books.columns(), (QStringList{"price", "title", "author", "year"}));
    EXPECT_EQ(books.rep().tree()->currentItem()->text(0), "price");
    books.dragOnto(books.item("Table"), "|title");
    books.dragOnto(books.item("year"), "plain text");
    EXPECT_EQ(books.columns(), (QStringList{"price", "title", "author", "year"}));
}

TEST(DesignerWindows, HoveringSelectsAndScrollsNearTheEdges)
{
    BooksOpen books;
    QTreeWidget *tree = books.rep().tree();
    // The tree is made four rows tall so it has to scroll; a maximum above 3 leaves room for the
    // one-step checks.
    tree->setFixedHeight(tree->visualItemRect(books.item("Table")).height() * 4);
    QTest::qWait(0);
    QScrollBar *bar = tree->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 3);
    // The tree starts scrolled to the bottom, so scrolling upward has room.
    bar->setValue(bar->maximum());
    QMimeData data;
    data.setText("/catalog");
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(tree->viewport(), &enter);

    const int top = bar->value();
    // The item under the point is read before scrolling, since the hover both selects it and
    // scrolls.
    QTreeWidgetItem *under = tree->itemAt(QPoint(20, 2));
    books.hover(QPoint(20, 2), data); // within 100 twips of the top
    // A hover near the top scrolls one step at once.
    EXPECT_EQ(bar->value(), top - 1);
    EXPECT_EQ(tree->currentItem(), under);
    // While the pointer stays put, a timer keeps scrolling, so after the wait the bar is further
    // up.
    QTest::qWait(120);
    const int scrolled = bar->value();
    EXPECT_LT(scrolled, top - 1) << "the timer goes on scrolling while the pointer stays";

    books.hover(QPoint(20, tree->viewport()->height() / 2), data);
    QTest::qWait(120);
    // A hover in the middle stops the timer, so the wait adds no scrolling.
    EXPECT_EQ(bar->value(), scrolled);
    books.hover(QPoint(20, tree->viewport()->height() - 3), data); // within 200 twips of the bottom
    EXPECT_EQ(bar->value(), scrolled + 1);
    QDragLeaveEvent leave;
    // Leaving the tree stops the timer that the bottom hover started, so the value holds at
    // scrolled + 1.
    QApplication::sendEvent(tree->viewport(), &leave);
    QTest::qWait(120);
    EXPECT_EQ(bar->value(), scrolled + 1);
}
