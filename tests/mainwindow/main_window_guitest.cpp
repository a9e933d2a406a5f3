/*
 * Drives the real main window, Vantor, with a scripted UI in a temporary home: startup, table
 * slots and their sub-windows, menus and their enabling, geometry held in twips, and exit. Most
 * tests start a window through the Started helper and fill slots with takeSlotFor, which mirrors
 * the table commands. The workspace() state of each slot is then checked against what the window
 * shows. placesShowing walks every live widget to find where a typed text appears and whether it
 * could be rendered other than as typed.
 */
#include "documents/settings_files.h"
#include "documents/table_commands.h"
#include "documents/table_file_writer.h"
#include "documents/table_slots.h"
#include "documents/text_files.h"
#include "documents/workspace.h"
#include "mainwindow/gui/slot_window_set.h"
#include "mainwindow/gui/tab_strip.h"
#include "platform/widgets/gui/tree_icons.h"
#include "mainwindow/gui/vantor.h"
#include "documents/main_controls.h"
#include "documents/store_access.h"
#include "documents/tree_selection.h"
#include "platform/ui/gui/qt_ui_services.h"
#include "publishing/gui/call_mapping_dialog.h"
#include "publishing/gui/pubit.h"
#include "support/gui/started_main_window.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

// Takes a slot for a table as the table commands do, with its table file and XML document.
void takeSlotFor(const QString &path, const QString &xml = QString())
{
    ASSERT_TRUE(newTableSlot());
    addTableTab(path);
    // The slot's document is reset before its paths are set. goControls then brings the menus and
    // sub-windows in line with the new table and XML paths, which the enabling tests rely on.
    resetEverything();
    workspace().current().tablePath = path;
    workspace().current().xmlPath = xml;
    goControls();
}

bool shown(const Vantor &window, int slot, SlotWindow kind)
{
    // This returns false for a window that was never created as well as for a hidden one.
    const SlotSubWindow *sub = window.slotWindow(slot, kind);
    return sub && sub->isVisible();
}

// The labels and tooltips (of widgets and of the items of views) of the open windows that show
// the typed text, by object name; "!" marks one that may show it otherwise than as typed.
QStringList placesShowing(const QString &typed)
{
    QStringList places;
    // A tooltip matches when it holds the typed text either raw or HTML-escaped. It gets " tip!"
    // when the raw text is present, because rich text would render its markup. It also gets "
    // tip!" when Qt would not take the text as rich text, because the escapes would then show
    // literally. Only an escaped match inside rich text counts as shown as typed.
    const auto tip = [&](const QString &text, const QString &where) { // shown as rich text
        if (text.contains(typed) || text.contains(typed.toHtmlEscaped()))
            places << where + (text.contains(typed) || !Qt::mightBeRichText(text) ? " tip!"
                                                                                  : " tip");
    };
    // This is a std::function so the lambda can call itself. It visits every row and column under
    // the parent and then that cell's own children, so the tooltips of nested tree items are
    // checked too.
    const std::function<void(const QAbstractItemView &, const QModelIndex &)> items =
        [&](const QAbstractItemView &view, const QModelIndex &parent) {
            for (int row = 0; row < view.model()->rowCount(parent); ++row)
                for (int column = 0; column < view.model()->columnCount(parent); ++column) {
                    const QModelIndex index = view.model()->index(row, column, parent);
                    tip(index.data(Qt::ToolTipRole).toString(), view.objectName());
                    items(view, index);
                }
        };
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *label = qobject_cast<QLabel *>(widget);
        // A label counts when its text holds the typed text. It is marked "!" unless its format is
        // forced to plain text, since any other format may render the markup.
        if (label && label->text().contains(typed))
            places << label->objectName() + (label->textFormat() == Qt::PlainText ? "" : "!");
        tip(widget->toolTip(), widget->objectName());
        auto *view = qobject_cast<QAbstractItemView *>(widget);
        // Header views are skipped. Every other item view with a model is walked from its root
        // index.
        if (view && view->model() && !qobject_cast<QHeaderView *>(view))
            items(*view, view->rootIndex());
    }
    return places;
}

// These are the five sub-window kinds of a slot. The arrangement test compares their places in
// this order.
constexpr SlotWindow allKinds[] = {SlotWindow::Parser, SlotWindow::Rep, SlotWindow::Prop,
                                   SlotWindow::Result, SlotWindow::XslCode};

} // namespace

TEST(MainWindow, FirstStartMaximizesAndCopiesTheExampleTables)
{
    TempHome home;
    ScopedScriptedUi ui;
    QTemporaryDir examples;
    // The examples folder holds a single table so that copying it on first start can be checked by
    // name.
    writeFile(examples.filePath("demo_one.tvk"), "x", true);
    {
        Vantor window;
        window.startUp({}, examples.path());
        // With no tables folder in the home, this is a first start. It maximizes the window,
        // copies the example tables, writes the default XML setting with CRLF line ends and loads
        // 14 tree icons.
        EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
        EXPECT_TRUE(QFile::exists(home.file("tables/demo_one.tvk")));
        EXPECT_EQ(readSetting("defaultXML.xml"), "<root>\r\n  Default XML\r\n</root>");
        EXPECT_EQ(treeIconKeys().size(), 14);
        EXPECT_FALSE(treeIcon("Select").isNull());
        window.close();
    }
    // The first start created the tables folder, so a second start is not a first start and leaves
    // the window unmaximized.
    Vantor again;
    again.startUp({}, examples.path());
    EXPECT_FALSE(again.windowState() & Qt::WindowMaximized) << "the tables folder exists";
}

TEST(MainWindow, TheTimerLeavesMaximizedAndMinimizedWindowsAlone)
{
    Started s;
    s.window.resize(900, 700);
    s.window.show();
    takeSlotFor("/t/a.tvk");
    SlotSubWindow *parser = s.window.slotWindow(0, SlotWindow::Parser);
    parser->showMaximized();
    QApplication::processEvents();
    const QRect maximized = parser->geometry();
    // The position timer must neither restore a maximized sub-window nor move it. The same holds
    // for a minimized one below.
    s.window.checkPos_Timer();
    QApplication::processEvents();
    EXPECT_TRUE(parser->isMaximized());
    EXPECT_EQ(parser->geometry(), maximized);

    parser->showMinimized();
    QApplication::processEvents();
    const QRect minimized = parser->geometry();
    s.window.checkPos_Timer();
    QApplication::processEvents();
    EXPECT_TRUE(parser->isMinimized());
    EXPECT_EQ(parser->geometry(), minimized);
}

TEST(MainWindow, DetailedTooltipsCheckMarkFollowsTheWorkspace)
{
    Started s;
    QAction *item = s.window.mainMenus().item("showDetails");
    // The flag is changed without touching the menu. Only goControls, run by takeSlotFor, brings
    // the check mark in line with it.
    workspace().showDetails = false;
    takeSlotFor("/t/a.tvk");
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(workspace().showDetails);
    EXPECT_TRUE(item->isChecked());
}

TEST(MainWindow, NoTableOpenCaptionAndMenus)
{
    Started s;
    EXPECT_EQ(s.window.windowTitle(), "Tarvik: No table open");
    // These are the items, and the toolbar buttons behind them, that need a table. Every other
    // menu item in the map must be enabled, which the loop checks key by key.
    const std::set<QString> disabled{"xmlmenu", "propsum", "saveall", "docloseit", "dosave",
                                     "saveas",  "tableMenu", "newx", "xslmenu", "gopub",
                                     "attMenu", "run",     "showWins",
                                     // the toolbar buttons of those items
                                     "tb(2)", "tb(3)", "psum", "sx", "edX", "runit", "rbrowser"};
    const MainMenus &menus = s.window.mainMenus();
    for (auto it = menus.items.begin(); it != menus.items.end(); ++it)
        EXPECT_EQ(it.value()->isEnabled(), !disabled.count(it.key())) << it.key().toStdString();
    EXPECT_TRUE(s.window.isVisible());
    // With no update setting stored, checking for updates on startup is on, so its timer runs and
    // the item is checked.
    EXPECT_TRUE(s.window.updateTimerActive());
    EXPECT_TRUE(menus.item("checkU")->isChecked());
}

TEST(MainWindow, TableAndXmlDocumentEnableTheirMenus)
{
    Started s;
    takeSlotFor("/t/a.tvk");
    EXPECT_EQ(s.window.windowTitle(), "Tarvik: Table /t/a.tvk");
    const MainMenus &menus = s.window.mainMenus();
    EXPECT_TRUE(menus.item("dosave")->isEnabled());
    EXPECT_TRUE(menus.item("xmlmenu")->isEnabled());
    // With a table but no XML document, the Table menu and the table window stay off. Setting an
    // XML path and running goControls again enables them and shows the table window. The XSL code
    // window stays hidden because it is shown only on request.
    EXPECT_FALSE(menus.item("tableMenu")->isEnabled());
    EXPECT_TRUE(shown(s.window, 0, SlotWindow::Parser));
    EXPECT_FALSE(shown(s.window, 0, SlotWindow::Rep));
    workspace().current().xmlPath = "/t/a.xml";
    goControls();
    EXPECT_TRUE(menus.item("tableMenu")->isEnabled());
    EXPECT_TRUE(menus.item("showWins")->isEnabled());
    EXPECT_TRUE(shown(s.window, 0, SlotWindow::Rep));
    EXPECT_FALSE(shown(s.window, 0, SlotWindow::XslCode));
}

TEST(MainWindow, RecentTablesMenuShowsTwentyOfTwentyFive)
{
    TempHome home;
    ScopedScriptedUi ui;
    QString list;
    for (int i = 0; i < 25; ++i) {
        const QString path = home.file(QStringLiteral("r%1.tvk").arg(i));
        writeFile(path, "", true);
        list += path + "\r\n";
    }
    // The recent list is stored as CRLF-separated paths, most recent first. Of the 25 stored
    // paths, the menu shows only the first 20 (r0 to r19) in stored order.
    writeSetting("set-lastfile", list);
    Vantor window;
    window.startUp({}, home.path());
    const QList<QAction *> entries = window.mainMenus().recentTables->actions();
    ASSERT_EQ(entries.size(), 20);
    EXPECT_EQ(entries.first()->text(), home.file("r0.tvk"));
    EXPECT_EQ(entries.last()->text(), home.file("r19.tvk"));
}

TEST(MainWindow, GeometryComesFromTheSettingsAndGoesBackAtTheEnd)
{
    TempHome home;
    ScopedScriptedUi ui;
    QDir().mkpath(home.file("tables")); // not the first start
    Vantor window;
    // The settings hold positions in twips: pixels times the screen's twips per pixel on each
    // axis. The window must read them back as the pixel rectangle (40, 30, 800, 600).
    const TwipsPerPixel tp = window.screenTwips();
    writeSetting("set-mainleft", QString::number(40 * tp.tpx));
    writeSetting("set-maintop", QString::number(30 * tp.tpy));
    writeSetting("set-mainwidth", QString::number(800 * tp.tpx));
    writeSetting("set-mainheight", QString::number(600 * tp.tpy));
    window.startUp({}, home.path());
    EXPECT_EQ(window.geometry(), QRect(40, 30, 800, 600));

    // The window is closed while maximized, yet the settings must get the normal geometry back
    // rather than the maximized one.
    window.setWindowState(Qt::WindowMaximized);
    window.close();
    EXPECT_EQ(readSetting("set-mainwidth").toDouble(), 800 * tp.tpx) << "the normal geometry";
    EXPECT_EQ(readSetting("set-mainleft").toDouble(), 40 * tp.tpx);
}

TEST(MainWindow, ATableMadeFromTheCommandLineGetsTheDefaultArrangement)
{
    TempHome home;
    ScopedScriptedUi ui;
    QDir().mkpath(home.file("tables")); // not the first start
    writeFile(home.file("data.xml"), "<rows><row/></rows>", true);
    Vantor window;
    // A data file, a stylesheet path and a table path that does not exist make a new table at that
    // path in slot 0.
    window.startUp({home.file("data.xml"), home.file("page.xsl"), home.file("made.tvk")},
                   home.path());
    ASSERT_EQ(workspace().current().tablePath, home.file("made.tvk"));
    // Across and in width: the timer may have moved the top row below the tab strip.
    const auto across = [&window](SlotWindow kind) {
        const QRect place = window.slotWindow(0, kind)->geometry();
        return std::pair(place.left(), place.width());
    };
    QList<std::pair<int, int>> started;
    for (SlotWindow kind : allKinds)
        started << across(kind);
    window.doDef_Click();
    for (SlotWindow kind : allKinds)
        EXPECT_EQ(across(kind), started.takeFirst());
}

TEST(MainWindow, TheTableAfterTheLastSlotIsRefused)
{
    Started s;
    // Every slot is filled. Each new slot becomes the current one, so the last one filled has
    // index 120.
    for (int i = 0; i < maxTables; ++i)
        takeSlotFor(QStringLiteral("/t/t%1.tvk").arg(i));
    EXPECT_EQ(workspace().curTable, 120);
    // A refused slot shows the limit message once and changes neither the current slot nor the
    // number of tabs.
    EXPECT_FALSE(newTableSlot());
    EXPECT_EQ(s.ui->messages, QStringList{"Number of open tables limit reached. Please close "
                                          "some of the tables first."});
    EXPECT_EQ(workspace().curTable, 120);
    EXPECT_EQ(s.window.tabStrip()->atabs()->count(), maxTables);
}

TEST(MainWindow, OnlyTheCurrentSlotsWindowsAreVisible)
{
    Started s;
    takeSlotFor("/t/first.tvk", "/t/first.xml");
    takeSlotFor("/t/second.v2.tvk", "/t/second.xml");
    QTabBar *tabs = s.window.tabStrip()->atabs();
    // The tab text is the file name up to its first dot: "second.v2.tvk" gives "second".
    EXPECT_EQ(tabs->tabText(1), "second");
    for (SlotWindow kind : allKinds)
        EXPECT_FALSE(shown(s.window, 0, kind));
    // After the second table opens, none of slot 0's windows is visible. Switching the tab back to
    // 0 hides all of slot 1's windows and shows slot 0's four default ones; the XSL code window
    // stays hidden.
    EXPECT_TRUE(shown(s.window, 1, SlotWindow::Rep));

    tabs->setCurrentIndex(0);
    EXPECT_EQ(workspace().curTable, 0);
    EXPECT_EQ(s.window.windowTitle(), "Tarvik: Table /t/first.tvk");
    for (SlotWindow kind : allKinds)
        EXPECT_FALSE(shown(s.window, 1, kind));
    for (SlotWindow kind : {SlotWindow::Parser, SlotWindow::Rep, SlotWindow::Prop,
                            SlotWindow::Result})
        EXPECT_TRUE(shown(s.window, 0, kind));
}

TEST(MainWindow, AWindowClosedByTheUserIsHiddenAndComesBack)
{
    Started s;
    takeSlotFor("/t/a.tvk", "/t/a.xml");
    takeSlotFor("/t/b.tvk", "/t/b.xml");
    SlotSubWindow *rep = s.window.slotWindow(1, SlotWindow::Rep);
    // A close by the user only hides the window. The slot's repShown flag stays set, so switching
    // away and back shows the same window object again.
    rep->close();
    EXPECT_FALSE(rep->isVisible());
    EXPECT_TRUE(workspace().current().repShown);
    s.window.tabStrip()->atabs()->setCurrentIndex(0);
    s.window.tabStrip()->atabs()->setCurrentIndex(1);
    EXPECT_EQ(s.window.slotWindow(1, SlotWindow::Rep), rep) << "reused, not recreated";
    EXPECT_TRUE(rep->isVisible());

    // Index 45 is the XSL code window. Unlike the table window, closing it clears its shown flag,
    // so it does not return on the next switch.
    s.window.showOne_Click(45);
    EXPECT_TRUE(shown(s.window, 1, SlotWindow::XslCode));
    EXPECT_TRUE(workspace().current().xslCodeShown);
    s.window.slotWindow(1, SlotWindow::XslCode)->close();
    EXPECT_FALSE(workspace().current().xslCodeShown) << "closing the stylesheet view clears it";
}

TEST(MainWindow, ClosingTheLastTableLeavesTheNoTableState)
{
    Started s;
    takeSlotFor("/t/a.tvk", "/t/a.xml");
    SlotSubWindow *parser = s.window.slotWindow(0, SlotWindow::Parser);
    // These steps mirror closing a table: reset the document, reset the controls, drop the tab and
    // switch. Slot 0 is then free and the window shows the no-table state.
    workspace().current().reset();
    resetEverything();
    closeTableTab();
    switchTable();
    EXPECT_EQ(s.window.tabStrip()->atabs()->count(), 0);
    EXPECT_FALSE(workspace().slotUsed[0]);
    EXPECT_EQ(s.window.windowTitle(), "Tarvik: No table open");
    EXPECT_FALSE(s.window.mainMenus().item("dosave")->isEnabled());
    // The next table takes the freed slot 0 and reuses its existing parser window.
    takeSlotFor("/t/b.tvk");
    EXPECT_EQ(workspace().curTable, 0);
    EXPECT_EQ(s.window.slotWindow(0, SlotWindow::Parser), parser);
}

TEST(MainWindow, DefaultPositionsAndTheTimerInPixels)
{
    Started s;
    s.window.resize(900, 700);
    takeSlotFor("/t/a.tvk", "/t/a.xml");
    const QSize client = s.window.mdiArea()->viewport()->size();
    // The parser window's default width is a third of the MDI viewport less 3 pixels, and its
    // height is half the viewport, both rounded. For a viewport 600 wide, w3 is lround(200 - 3) =
    // 197.
    const int w3 = int(std::lround(client.width() / 3.0 - 3));
    EXPECT_EQ(s.window.slotWindow(0, SlotWindow::Parser)->geometry(),
              QRect(0, 0, w3, int(std::lround(client.height() / 2.0))));
    // The timer moves the parser's top down to 27, below the tab strip, and keeps its bottom edge
    // at half the height. The result window, which already starts at half the height, is left
    // alone.
    s.window.checkPos_Timer();
    const QRect parser = s.window.slotWindow(0, SlotWindow::Parser)->geometry();
    EXPECT_EQ(parser.top(), 27) << "below the tab strip";
    EXPECT_EQ(parser.bottom() + 1, int(std::lround(client.height() / 2.0)));
    EXPECT_EQ(s.window.slotWindow(0, SlotWindow::Result)->y(),
              int(std::lround(client.height() / 2.0)))
        << "already below the strip";

    // A move made by the user is stored in the document in twips, here 5 pixels times tpy. The
    // next timer tick pulls the window back below the strip.
    s.window.slotWindow(0, SlotWindow::Rep)->move(100, 5);
    const TableDocument &doc = workspace().current();
    EXPECT_DOUBLE_EQ(doc.geometry[size_t(SlotWindow::Rep)].top, 5 * s.window.screenTwips().tpy)
        << "a move by the user reaches the model";
    s.window.checkPos_Timer();
    EXPECT_EQ(s.window.slotWindow(0, SlotWindow::Rep)->y(), 27);
}

TEST(MainWindow, ShowEntriesTellWhyNothingShows)
{
    Started s;
    // Index 20 with no table and index 25 with a table but no XML each give one message and show
    // nothing. Index 20 then reshows a parser window hidden by hand.
    s.window.showOne_Click(20);
    takeSlotFor("/t/a.tvk");
    s.window.showOne_Click(25);
    EXPECT_EQ(s.ui->messages, (QStringList{"Open a table, or create new table to show windows.",
                                           "Open XML file to show windows."}));
    s.window.slotWindow(0, SlotWindow::Parser)->hide();
    s.window.showOne_Click(20);
    EXPECT_TRUE(shown(s.window, 0, SlotWindow::Parser));
}

TEST(MainWindow, CommandLineTableThatDoesNotExistLeavesNoTab)
{
    // A command-line argument holds comma-separated parts: table, stylesheet and name. A table
    // that cannot be found gives one message and no tab, keeps the name and leaves the stylesheet
    // unset.
    Started s({"/nowhere/missing.TVK,/o/x.xsl,Name"});
    EXPECT_EQ(s.ui->messages, QStringList{"Can't find file /nowhere/missing.TVK. Please make "
                                          "sure file exists and you have access to it."});
    EXPECT_EQ(s.window.tabStrip()->atabs()->count(), 0);
    EXPECT_EQ(s.window.commandLineName(), "Name");
    EXPECT_FALSE(workspace().slotUsed[0]);
    EXPECT_TRUE(workspace().current().xslFileName.isEmpty()) << "no slot, no XSL output";
}

TEST(MainWindow, ExitAsksAboutChangedTablesInSlotOrder)
{
    Started s;
    for (const char *name : {"a", "b", "c"})
        takeSlotFor(s.home.file(QStringLiteral("%1.tvk").arg(name)));
    // Only the first and third slots are marked changed, so the exit question is asked for a.tvk
    // and then c.tvk, and never for b.tvk.
    workspace().tables[0].tableChanged = workspace().tables[2].tableChanged = true;

    // Yes saves a.tvk, and Cancel on c.tvk stops the exit. The window stays open and no geometry
    // setting is written.
    s.ui->answers = {UiServices::Answer::Yes, UiServices::Answer::Cancel};
    s.window.mainMenus().item("doexit")->trigger();
    EXPECT_EQ(s.ui->questions.size(), 2);
    EXPECT_TRUE(s.ui->questions[0].contains("a.tvk"));
    EXPECT_TRUE(s.ui->questions[1].contains("c.tvk"));
    EXPECT_TRUE(s.window.isVisible()) << "Cancel keeps the program running";
    EXPECT_FALSE(settingExists("set-mainleft"));
    EXPECT_FALSE(workspace().tables[0].tableChanged) << "saved by Yes";

    s.ui->questions.clear();
    // a.tvk was saved by the first run, so closing asks only about c.tvk. Answering No lets the
    // window close, and the main geometry is then written to the settings.
    s.ui->answers = {UiServices::Answer::No};
    s.window.close();
    EXPECT_EQ(s.ui->questions, QStringList{"Table " + s.home.file("c.tvk") +
                                           " has not been saved. Do you want to save it?"});
    EXPECT_FALSE(s.window.isVisible());
    EXPECT_TRUE(settingExists("set-mainleft"));
}

TEST(MainWindow, CommandLineTableIsReadIntoSlotZero)
{
    TempHome home;
    const QString path = home.file("orders.v1.tvk");
    {
        // The table file is written from the current document, and the workspace is reset before
        // startup. Every value checked below must therefore come from reading the file.
        TableDocument &doc = workspace().current();
        doc.tablePath = path;
        doc.xslFileName = "orders.xsl";
        doc.store.set("Xpath-Table", "/orders/order");
        writeTableFile(path);
        resetWorkspace();
    }
    Started s({path, home.file("out/final.xsl")});
    EXPECT_EQ(s.window.tabStrip()->atabs()->tabText(0), "orders");
    EXPECT_EQ(s.window.windowTitle(), "Tarvik: Table " + path);
    const TableDocument &doc = workspace().current();
    EXPECT_EQ(doc.store.value("Xpath-Table"), "/orders/order");
    EXPECT_FALSE(doc.tableChanged);
    // The stylesheet path on the command line replaces both the file name and the folder stored in
    // the table file, and reading the table leaves it unchanged.
    EXPECT_EQ(doc.xslFileName, "final.xsl") << "the command line wins over the table file";
    EXPECT_EQ(doc.xslFileDir, home.file("out/"));
    // The opened table moves to the front of the recent list.
    EXPECT_TRUE(readSetting("set-lastfile").startsWith(path + "\r\n"));
    EXPECT_TRUE(shown(s.window, 0, SlotWindow::Parser));
}

TEST(MainWindow, ExampleTablesOpenWithTheirXmlDocuments)
{
    TempHome home;
    ScopedScriptedUi ui;
    Vantor window;
    // The examples are read from the ":/examples" resource. Each example table is copied together
    // with its XML document into the home's tables folder.
    window.startUp({}, ":/examples");
    const QDir tables(home.file("tables"));
    EXPECT_EQ(tables.entryList({"demo_*"}, QDir::Files),
              (QStringList{"demo_books.tvk", "demo_books.xml", "demo_orders.tvk",
                           "demo_orders.xml"}));
    for (const QString &name : {QString("demo_books"), QString("demo_orders")}) {
        const QString path = tables.filePath(name + ".tvk");
        // Opening each example table finds its XML document beside it and builds the tree and
        // store from it. No message appears along the way.
        ASSERT_TRUE(openTable(path, false));
        const TableDocument &doc = workspace().current();
        EXPECT_EQ(doc.tablePath, path);
        EXPECT_TRUE(QFileInfo(doc.xmlPath).isFile()) << "found beside the table";
        EXPECT_GE(doc.tree.root()->children.size(), 4u);
        EXPECT_FALSE(doc.store.value("Xpath-Table").isEmpty());
        EXPECT_TRUE(doc.cachedXmlText.startsWith("<?xml"));
    }
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST(MainWindow, StoredMenuStyleAndUpdateOptionAreApplied)
{
    TempHome home;
    ScopedScriptedUi ui;
    writeSetting("set-visual-menuStyle", "False");
    writeSetting("autoupdate-option", "False");
    Vantor window;
    // The menu bar's stylesheet is taken before startup. A stored menu style of False must change
    // it, and a stored update option of False unchecks the item and stops its timer.
    const QString office = window.menuBar()->styleSheet();
    window.startUp({}, home.path());
    EXPECT_FALSE(window.menuStyle());
    EXPECT_NE(window.menuBar()->styleSheet(), office);
    EXPECT_FALSE(window.mainMenus().item("checkU")->isChecked());
    EXPECT_FALSE(window.updateTimerActive());
}

// A table's file names, column name, header title and plug-in command, and its errors, are
// shown as typed in every kind of widget: no picture they name is read, no link followed.
TEST(MainWindow, TextsOfATableShowAsTyped)
{
    Started started;
    const QString marker = "<img src=pic.png>";
    const auto beside = [&](const QString &name) { return started.home.beside(name); };
    for (const char *name : {"demo_books.tvk", "demo_books.xml"})
        QFile::copy(QStringLiteral(TARVIK_SOURCE_DIR "/resources/examples/") + name, beside(name));
    ASSERT_TRUE(openTable(beside("demo_books.tvk")));
    // The marker goes into the title column's tree text, its header title, the XSLT command line
    // and an interface key. The plug-in XSLT switch is turned on.
    workspace().current().tree.find("title")->text = marker;
    for (const char *key :
         {"Header Title-title", "XSLT Command Line-Table", "Temporary Interface-1"})
        setKey(key, marker, false);
    setKey("Use Plug In XSLT-Table", "True", false);
    // The XML document is copied to a file whose name holds the marker, and the document's xmlPath
    // is set to it in the same expression. The table written next also carries the marker in its
    // file name.
    QFile::copy(beside("demo_books.xml"), workspace().current().xmlPath = beside(marker + ".xml"));
    ASSERT_TRUE(writeTableFile(beside(marker + ".tvk")) && openTable(beside(marker + ".tvk")));
    selectTreeNode("title");

    // What shows the texts (a dialog kept open while the windows are looked at), and where.
    const std::pair<std::function<QWidget *()>, QStringList> rows[] = {
        {[] { return nullptr; },
         {"wstatus", "template tip", "XMLData tip", "heldBackText tip", "heldBackDetails tip",
          "rows tip"}},
        {[&] { return QtUiServices().message(marker), nullptr; }, {"qt_msgbox_label"}},
        {[] { auto *pubit = new Pubit; return pubit->fillFromSettings(), pubit; }, {"finalXML"}},
        {[] { auto *map = new CallMappingDialog; return map->showDescription(0), map; }, {"desc"}},
    };
    for (const auto &[show, where] : rows) {
        QStringList places;
        // A zero-time timer fires once events are processed. For the message box, that happens
        // inside its modal loop, so the places are recorded while the box is open and the box is
        // then closed so that show() can return.
        QTimer::singleShot(0, [&] {
            places = placesShowing(marker);
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->done(QMessageBox::Ok);
        });
        // The dialog is deleted when the row ends. processEvents lets the timer run for rows that
        // open no modal loop.
        const std::unique_ptr<QWidget> dialog(show());
        QCoreApplication::processEvents();
        for (const QString &place : where)
            EXPECT_TRUE(places.contains(place)) << place.toStdString();
        // No place may carry "!", so no widget may render the marker as markup.
        EXPECT_FALSE(places.join(' ').contains('!')) << places.join(' ').toStdString();
    }
}
