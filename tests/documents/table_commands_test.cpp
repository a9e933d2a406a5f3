/*
 * Tests the table commands: new, open, save, save as, save all, close and delete, together with
 * the recent-tables list, the trusting of folders and the reuse of table slots. The commands are
 * driven as the menus drive them. A scripted UI replies to dialogs and questions with queued file
 * names and Yes/No answers, and records what was asked and shown. A fake main window records tabs,
 * captions and menu states. Closing a table frees its slot for the next table, which is why
 * several tests keep a TableDocument reference across a close.
 */
#include "documents/code_editor_pool.h"
#include "documents/file_dialog.h"
#include "documents/recent_tables.h"
#include "documents/settings_files.h"
#include "documents/store_access.h"
#include "documents/table_commands.h"
#include "documents/table_commands_menu.h"
#include "documents/table_file_format.h"
#include "documents/table_file_writer.h"
#include "documents/table_slots.h"
#include "documents/text_files.h"
#include "documents/trusted_folders.h"
#include "documents/workspace.h"
#include "generator/xsl_output_page.h"
#include "support/fake_main_window.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using Answer = UiServices::Answer;


class TableCommands : public ::testing::Test {
protected:
    TempHome home;
    ScopedScriptedUi ui;
    FakeMainWindow window;

    // The Save command writes the output page as the program's windows have it do.
    TableCommands() { installOutputPageWriter(); }

    QString tablePath(const QString &name) const { return home.file(name + ".tvk"); }

    // A new table through the New table dialog.
    int newTable(const QString &name)
    {
        // An empty name makes createNewProject ask through the save dialog, which takes the queued
        // path; the new table's slot is returned.
        ui->fileAnswers.push_back(tablePath(name));
        EXPECT_TRUE(createNewProject(""));
        return workspace().curTable;
    }

    int usedSlots() const
    {
        // Counts the slots marked used; 0 means no table is open.
        return int(std::count(workspace().slotUsed.begin(), workspace().slotUsed.end(), true));
    }
};

} // namespace

TEST_F(TableCommands, NewTableIsOnDiskWithItsXslOutputAndUnchanged)
{
    const int slot = newTable("orders");
    const TableDocument &doc = workspace().tables[size_t(slot)];
    EXPECT_TRUE(QFile::exists(tablePath("orders")));
    // The default output, orders.xsl beside the table, is written at creation and holds the
    // generated XSL.
    EXPECT_EQ(readFile(home.file("orders.xsl")), doc.xslGenerated);
    EXPECT_FALSE(doc.tableChanged);
    EXPECT_EQ(doc.tablePath, tablePath("orders"));
    EXPECT_EQ(window.tabCaptions, QStringList{"orders"});
    EXPECT_EQ(window.caption, "Tarvik: Table " + tablePath("orders"));
    EXPECT_EQ(recentTablesMenu(), QStringList{tablePath("orders")});
    const auto &dialog = ui->fileDialogs.at(0);
    EXPECT_EQ(dialog.title, "Save new Table in folder");
    EXPECT_EQ(dialog.fileName, "newTable.tvk");
    EXPECT_TRUE(dialog.isSave);
    EXPECT_TRUE(ui->messages.isEmpty());
}

// A New table trusts its folder, listed once, exactly: not its subfolders, nor a name that
// differs by a blank. A folder whose name holds a line break is not trusted, and the user is
// told: listed, it would read back as the folders after the break. The example tables'
// folder is always trusted.
TEST_F(TableCommands, NewTableTrustsItsFolderExactly)
{
    // The trailing blank is part of the folder name: the list holds mine with its blank, and plain
    // mine stays untrusted.
    const QString mine = home.file("mine ");
    const QString aimed = home.file("aimed");
    const struct {
        QString folder;
        QString listed; // "trusted-folders" afterwards
        QString message;
    } cases[] = {
        {mine, mine + "\n", ""},
        {home.file("x\n") + aimed, mine + "\n",
         "The folder \"" + home.file("x\n") + aimed + "\" is not trusted: its name holds a line "
         "break, and Tarvik trusts no folder whose name does."},
        {home.file("y\r"), mine + "\n",
         "The folder \"" + home.file("y\r") + "\" is not trusted: its name holds a line break, "
         "and Tarvik trusts no folder whose name does."},
    };
    for (const auto &c : cases) {
        QDir().mkpath(c.folder);
        ui->answers = {Answer::Yes}; // to trust a folder of another table
        // Two tables per case: in the trusted folder b.tvk asks nothing, while for a name with a
        // break each creation reports the refusal, and b.tvk's creation asks the one queued
        // question.
        for (const char *name : {"/a.tvk", "/b.tvk"}) {
            ui->fileAnswers.push_back(c.folder + name);
            ASSERT_TRUE(createNewProject(""));
        }
        EXPECT_EQ(readSetting("trusted-folders"), c.listed);
        EXPECT_EQ(ui->messages, c.message.isEmpty() ? QStringList() : QStringList(2, c.message));
        EXPECT_EQ(ui->questions.size(), c.message.isEmpty() ? 0 : 1) << "b.tvk beside a.tvk";
        ui->messages.clear();
        ui->questions.clear();
        ui->answers.clear();
    }
    // Neither the part after a break, nor the name without its blank, nor a subfolder is trusted.
    EXPECT_FALSE(folderTrusted(aimed));
    EXPECT_FALSE(folderTrusted(home.file("mine")));
    EXPECT_TRUE(folderTrusted(exampleTablesPath()));
    EXPECT_FALSE(folderTrusted(mine + "/sub"));
}

TEST_F(TableCommands, TableInAReusedSlotGetsItsOwnXslOutput)
{
    newTable("old");
    TableDocument &doc = workspace().current();
    // saveit writes custom.xsl, which is then removed so the test can tell whether the later table
    // writes it.
    doc.xslFileName = "custom.xsl";
    doc.xmlText = "<old/>";
    saveit();
    EXPECT_TRUE(QFile::exists(home.file("old.xsl")));
    EXPECT_TRUE(QFile::remove(home.file("custom.xsl")));
    docloseit_Click();
    const int slot = newTable("new");
    ASSERT_EQ(slot, 0);
    // doc still refers to slot 0, which now holds the new table: the custom name and the XML text
    // are gone, and the output is named after the new table.
    EXPECT_EQ(doc.xslFileName, "new.xsl");
    EXPECT_EQ(doc.xmlText, "");
    EXPECT_TRUE(QFile::exists(home.file("new.xsl")));
    EXPECT_FALSE(QFile::exists(home.file("custom.xsl"))) << "the old table's output is left alone";
    docloseit_Click();
    openTable(tablePath("old"));
    EXPECT_EQ(doc.xslFileName, "custom.xsl") << "the table file's own output";
}

TEST_F(TableCommands, InvalidNameAsksAgainAndCancelEndsTheCommand)
{
    // Two names the check refuses, then an empty answer, which cancels: three dialogs and no slot
    // taken.
    ui->fileAnswers = {home.file("1st.tvk"), home.file("my table.tvk"), ""};
    EXPECT_FALSE(createNewProject(""));
    EXPECT_EQ(ui->fileDialogs.size(), 3);
    EXPECT_EQ(ui->messages.size(), 2); // one name-check message per refused name
    EXPECT_EQ(usedSlots(), 0);
}

TEST_F(TableCommands, NewTableOverAnExistingFileAsksFirst)
{
    const QString path = tablePath("kept");
    writeFile(path, "old", true);
    for (const QString &name : {QString(), path}) { // from the dialog and from the caller
        ui->fileAnswers = {path};
        ui->answers = {Answer::No};
        // A No to the overwrite question ends the command in both rounds, leaving the file as it
        // was and taking no slot.
        EXPECT_FALSE(createNewProject(name));
        EXPECT_EQ(ui->questions.takeLast(),
                  "Table with this name already exists. Do you want to overwrite it?");
    }
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(usedSlots(), 0);
    ui->answers = {Answer::Yes};
    EXPECT_TRUE(createNewProject(path));
    EXPECT_NE(readFile(path), "old");
}

TEST_F(TableCommands, NewTableOverAnOpenTableIsRefused)
{
    newTable("open");
    ui->fileAnswers = {tablePath("open")};
    // Even with a Yes queued, an open table's path is refused before any overwrite question.
    ui->answers = {Answer::Yes};
    EXPECT_FALSE(createNewProject(""));
    EXPECT_EQ(ui->messages, QStringList{"Table with this name is currently open. Please close it first."});
    EXPECT_EQ(usedSlots(), 1);
}

TEST_F(TableCommands, OpenRefusesMissingAndAlreadyOpenFiles)
{
    const QString missing = home.file("missing.tvk");
    // A missing file and an already open table each give their message and open nothing, leaving
    // one slot and one tab.
    openTable(missing);
    newTable("twice");
    openTable(tablePath("twice"));
    EXPECT_EQ(ui->messages,
              (QStringList{"Can't find file " + missing +
                               ". Please make sure file exists and you have access to it.",
                           "Table is already open."}));
    EXPECT_EQ(usedSlots(), 1);
    EXPECT_EQ(window.tabKeys, QStringList{"k0"});
}

TEST_F(TableCommands, OpenReadsTheTableUnchangedAndListsItFirst)
{
    const int slot = newTable("first");
    // A property set and saved before the close is read back, and reading leaves the table
    // unchanged.
    workspace().tables[size_t(slot)].store.set("Caption-Table", "Orders");
    saveit();
    docloseit_Click();
    newTable("second");
    openTable(tablePath("first"));
    const TableDocument &doc = workspace().current();
    EXPECT_EQ(doc.store.value("Caption-Table"), "Orders");
    EXPECT_FALSE(doc.tableChanged);
    EXPECT_EQ(window.tabCaptions, (QStringList{"second", "first"})); // slot 0 was free again
    EXPECT_EQ(recentTablesMenu(), (QStringList{tablePath("first"), tablePath("second")}));
    EXPECT_EQ(window.progress, 100);
}

TEST_F(TableCommands, RecentListHoldsTheNewestTwentyFirst)
{
    // 22 tables: the list keeps 20, newest first, so t21 leads, t2 comes last, and t0 and t1 are
    // dropped.
    for (int i = 0; i < 22; ++i)
        newTable(QString("t%1").arg(i));
    const QStringList shown = recentTablesMenu();
    ASSERT_EQ(shown.size(), 20);
    EXPECT_EQ(shown.first(), tablePath("t21"));
    EXPECT_EQ(shown.last(), tablePath("t2"));
}

TEST_F(TableCommands, CloseOfAnUnchangedTableAsksNothing)
{
    newTable("a");
    newTable("b");
    // Closing the unchanged b asks nothing and makes slot 0, table a, current with its caption.
    docloseit_Click();
    EXPECT_TRUE(ui->questions.isEmpty());
    EXPECT_EQ(window.tabKeys, QStringList{"k0"});
    EXPECT_EQ(workspace().curTable, 0);
    EXPECT_EQ(window.caption, "Tarvik: Table " + tablePath("a"));
    docloseit_Click();
    EXPECT_EQ(usedSlots(), 0);
}

TEST_F(TableCommands, FailedSaveOnCloseKeepsTheTableOpenAndChanged)
{
    newTable("locked");
    QFile::remove(tablePath("locked"));
    // A folder takes the table file's name so the save on close fails; the queued Yes answers the
    // save question.
    QDir().mkpath(tablePath("locked"));
    workspace().current().tableChanged = true;
    ui->answers = {Answer::Yes};
    docloseit_Click();
    EXPECT_EQ(usedSlots(), 1);
    EXPECT_TRUE(workspace().current().tableChanged);
    EXPECT_EQ(ui->messages.size(), 1); // the write error
}

TEST_F(TableCommands, SaveAllWritesEveryTableAndRestoresTheCurrentSlot)
{
    for (const char *name : {"a", "b", "c"})
        newTable(name);
    // Slot 1 is current before saving, and the files are removed so that each rewrite can be seen.
    window.selectTab("k1");
    switchTable();
    for (const char *name : {"a", "b", "c"})
        QFile::remove(tablePath(name));
    saveall_Click();
    for (const char *name : {"a", "b", "c"})
        EXPECT_TRUE(QFile::exists(tablePath(name)));
    // Save all returns to the slot that was current and keeps it as savedActiveSlot.
    EXPECT_EQ(workspace().curTable, 1);
    EXPECT_EQ(workspace().savedActiveSlot, 1);
}

TEST_F(TableCommands, SaveAllSkipsASlotWithoutTableFile)
{
    newTable("a");
    workspace().current().tablePath.clear(); // as after an invalid table file
    const qsizetype dialogs = ui->fileDialogs.size();
    ASSERT_TRUE(QFile::remove(home.file("a.xsl"))); // written at creation
    saveall_Click();
    // No save dialog opens for the slot without a path, and its output is not rewritten.
    EXPECT_EQ(ui->fileDialogs.size(), dialogs);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_FALSE(QFile::exists(home.file("a.xsl")));
}

TEST_F(TableCommands, SaveWithoutTableTellsTheUser)
{
    dosave_Click();
    saveas_Click();
    EXPECT_EQ(ui->messages, QStringList(2, "No table currently open. Create new table first."));
}

TEST_F(TableCommands, SaveAsMovesTheTableAndItsDefaultOutput)
{
    newTable("old");
    workspace().current().store.set("Caption-Table", "Moved");
    workspace().current().xmlPath = home.file("books.xml");
    ui->fileAnswers = {tablePath("new")};
    saveas_Click();
    // The Save As dialog offers the old name without its extension.
    EXPECT_EQ(ui->fileDialogs.last().title, "Save Table As");
    EXPECT_EQ(ui->fileDialogs.last().fileName, "old");
    const TableDocument &doc = workspace().current();
    EXPECT_EQ(doc.tablePath, tablePath("new"));
    EXPECT_EQ(doc.xslFileName, "new.xsl");
    EXPECT_EQ(readFile(home.file("new.xsl")), doc.xslGenerated);
    // The embedded pieces of the new table file match the side files on disk, the second piece
    // being the XSL output.
    const QStringList embedded = embeddedSidePieces(readFile(tablePath("new")));
    EXPECT_EQ(embedded, readSideFiles());
    EXPECT_EQ(embedded.value(1), doc.xslGenerated) << "the new file carries its side files";
    EXPECT_EQ(window.caption, "Tarvik: Table " + tablePath("new"));
    EXPECT_EQ(window.tabCaptions, QStringList{"new"});
    // The last-file setting starts with the new path and a line break.
    EXPECT_TRUE(readSetting("set-lastfile").startsWith(tablePath("new") + "\r\n"));
    docloseit_Click();
    openTable(tablePath("new"));
    EXPECT_EQ(workspace().current().store.value("Caption-Table"), "Moved");

    // Into another folder, the relative XML path and imports name the same files.
    TableDocument &moved = workspace().current();
    moved.xmlPath = "books.xml";
    // lib/a.xsl is relative, /abs/b.xsl absolute and the third a URL, and the leading blank is
    // part of the value.
    moved.store.set("Import XSLT Files-Table", " lib/a.xsl, /abs/b.xsl,http://h/c.xsl");
    ASSERT_TRUE(QDir(home.path()).mkdir("moved"));
    ui->fileAnswers = {home.file("moved/new.tvk")};
    saveas_Click();
    EXPECT_TRUE(folderTrusted(home.file("moved"))) << "no other table there";
    EXPECT_TRUE(ui->questions.isEmpty());

    // A folder of another table is trusted only when the user says so; a held-back table
    // trusts no folder, and is saved where it would run only when the user says so.
    const QString received = home.file("received");
    ASSERT_TRUE(QDir().mkpath(received));
    writeFile(received + "/theirs.TVK", "", true);
    const QString fresh = home.file("fresh");
    ASSERT_TRUE(QDir().mkpath(fresh));
    writeFile(fresh + "/e.tvk", "", true); // the table's own file, once saved
    // Save As can ask two questions: one for a folder holding other tables, and one before saving
    // a held-back table into a trusted folder.
    const QString otherTables = "The folder " + received +
                                " holds other tables, which are "
                                "shown, not obeyed, while it is not trusted. Trust this folder?";
    const QString runsThere = "This table is held back, as its folder is not trusted. Saved into " +
                              home.file("moved") +
                              ", which is trusted, it would run its page's "
                              "scripts. Save it there?";
    // The cases run in order, each from where the last save left the table. a: received holds
    // theirs.TVK, so the question comes; after No the table is saved untrusted and held back. b
    // and empty/f: a held-back table asks nothing and trusts nothing. moved/c: No keeps it at
    // empty/f, Yes saves it. d: coming from the trusted moved folder, the question returns and Yes
    // trusts received. e: its own earlier file counts as no other table, so only the overwrite
    // question comes.
    const struct {
        QString saveAs;
        Answer answer;
        QString question; // "" for none
        QString savedAt;
        bool landsTrusted; // the folder it was to be saved into is trusted afterwards
    } saves[] = {
        {received + "/a.tvk", Answer::No, otherTables, received + "/a.tvk", false},
        {received + "/b.tvk", Answer::Yes, "", received + "/b.tvk", false},
        {home.file("empty/f.tvk"), Answer::Yes, "", home.file("empty/f.tvk"), false},
        {home.file("moved/c.tvk"), Answer::No, runsThere, home.file("empty/f.tvk"), true},
        {home.file("moved/c.tvk"), Answer::Yes, runsThere, home.file("moved/c.tvk"), true},
        {received + "/d.tvk", Answer::Yes, otherTables, received + "/d.tvk", true},
        {fresh + "/e.tvk", Answer::Yes,
         "File " + fresh + "/e.tvk already exists. Do you want to overwrite it?", fresh + "/e.tvk",
         true}, // its own file is no other table
    };
    ASSERT_TRUE(QDir().mkpath(home.file("empty")));
    for (const auto &save : saves) {
        ui->fileAnswers = {save.saveAs};
        ui->answers = {save.answer, save.answer};
        ui->questions.clear();
        saveas_Click();
        EXPECT_EQ(ui->questions.join(""), save.question) << save.saveAs.toStdString();
        EXPECT_EQ(workspace().current().tablePath, save.savedAt) << save.saveAs.toStdString();
        EXPECT_EQ(folderTrusted(QFileInfo(save.saveAs).path()), save.landsTrusted)
            << save.saveAs.toStdString();
    }
    // Every folder used lies one level below home, so after all the moves the XML path still names
    // home's books.xml and lib/a.xsl reads ../lib/a.xsl; the absolute path, the URL and the blank
    // stay as written.
    EXPECT_EQ(moved.xmlFile(), home.file("books.xml"));
    EXPECT_EQ(moved.store.value("Import XSLT Files-Table"), " ../lib/a.xsl, /abs/b.xsl,http://h/c.xsl");
}

TEST_F(TableCommands, SaveAsKeepsACustomOutput)
{
    newTable("old");
    workspace().current().xslFileName = "shared.xsl";
    ui->fileAnswers = {tablePath("new")};
    // A call column whose called table is named relative to the table's folder.
    workspace().current().tree.add("Table", "call", "call");
    workspace().current().store.set("Table-call@table", "lib/Called.tvk");
    saveas_Click();
    EXPECT_EQ(workspace().current().xslFileName, "shared.xsl");

    // Into another folder, the call still names the same table.
    ASSERT_TRUE(QDir(home.path()).mkdir("moved"));
    ui->fileAnswers = {home.file("moved/new.tvk")};
    workspace().current().store.set("Import XSLT Files-Table", "lib/a.xsl");
    saveas_Click();
    // From moved, home's lib folder is ../lib, so the call is rewritten to keep naming the same
    // file.
    EXPECT_EQ(workspace().current().store.value("Table-call@table"), "../lib/Called.tvk");
    EXPECT_EQ(workspace().current().store.value("Import XSLT Files-Table"), "lib/a.xsl"); // output stays
}

TEST_F(TableCommands, SaveAsOntoATableOpenElsewhereChangesNothing)
{
    newTable("other");
    newTable("mine");
    ui->fileAnswers = {tablePath("other")};
    // Saving onto another open table's path is refused before any overwrite question, and the
    // current table keeps its path.
    saveas_Click();
    EXPECT_EQ(ui->messages, QStringList{"Table with this name is currently open. Please close it first."});
    EXPECT_TRUE(ui->questions.isEmpty());
    EXPECT_EQ(workspace().current().tablePath, tablePath("mine"));
}

TEST_F(TableCommands, SaveAsOntoAnExistingFileAsksAndCancelChangesNothing)
{
    newTable("mine");
    writeFile(tablePath("there"), "keep", true);
    // The first Save As meets the existing file and gets No; the second gets an empty name, which
    // cancels without asking, so only one question is recorded.
    ui->fileAnswers = {tablePath("there"), ""};
    ui->answers = {Answer::No};
    saveas_Click();
    saveas_Click();
    EXPECT_EQ(ui->questions, QStringList{"File " + tablePath("there") +
                                         " already exists. Do you want to overwrite it?"});
    EXPECT_EQ(readFile(tablePath("there")), "keep");
    EXPECT_EQ(workspace().current().tablePath, tablePath("mine"));
}

TEST_F(TableCommands, DeleteRemovesAClosedTableOnly)
{
    newTable("open");
    newTable("gone");
    docloseit_Click();
    // The open table is refused without a question; gone is kept after No and deleted after Yes.
    ui->fileAnswers = {tablePath("open"), tablePath("gone"), tablePath("gone")};
    ui->answers = {Answer::No, Answer::Yes};
    delProject_Click();
    delProject_Click();
    EXPECT_TRUE(QFile::exists(tablePath("gone")));
    delProject_Click();
    EXPECT_FALSE(QFile::exists(tablePath("gone")));
    EXPECT_EQ(ui->messages, (QStringList{"Can't delete currently open table. Close it first.",
                                         "Table deleted."}));
    const QString question = "Are you sure you want to delete this table?\n\n" + tablePath("gone");
    EXPECT_EQ(ui->questions, (QStringList{question, question}));
    // Deleting also removes the table from the recent list.
    EXPECT_EQ(recentTablesMenu(), QStringList{tablePath("open")});
}

TEST_F(TableCommands, OpenDialogStartsAtTheExampleTablesAndSharesItsFolderWithDelete)
{
    // The first answer cancels the open, the second names a file in sub that is not there, and the
    // third cancels the delete.
    ui->fileAnswers = {"", home.file("sub/x.tvk"), ""};
    openProject_Click();
    EXPECT_EQ(ui->fileDialogs[0].title, "Open table");
    EXPECT_TRUE(ui->fileDialogs[0].mustExist);
    EXPECT_EQ(ui->fileDialogs[0].initDir, home.file("tables"));
    openProject_Click(); // a file that is gone by now
    delProject_Click();
    EXPECT_EQ(ui->fileDialogs[2].title, "Delete table");
    // The Delete dialog starts in sub, the folder last given to the Open dialog, even though that
    // open failed.
    EXPECT_EQ(ui->fileDialogs[2].initDir, home.file("sub/"));
}

TEST_F(TableCommands, FailedDeleteShowsWhy)
{
    ui->fileAnswers = {home.file("vanished.tvk")};
    ui->answers = {Answer::Yes};
    delProject_Click();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].startsWith("Cannot delete the table " + home.file("vanished.tvk") + ": "))
        << ui->messages[0].toStdString();
}

TEST_F(TableCommands, SaveDialogAddsTheExtensionAndStartsInAFolder)
{
    // A name without an extension gets .tvk added.
    ui->fileAnswers = {home.file("plain")};
    ASSERT_TRUE(createNewProject(""));
    EXPECT_EQ(workspace().current().tablePath, tablePath("plain"));
    EXPECT_TRUE(QFile::exists(tablePath("plain")));
    const auto &dialog = ui->fileDialogs.at(0);
    EXPECT_EQ(dialog.initDir, QDir::homePath()) << "no table folder and no tables folder";

    QDir().mkpath(home.file("tables"));
    deleteSetting(dialogFolderKey("*.tvk", true)); // the folder the first dialog remembered
    ui->fileAnswers = {home.file("dotted.v2")};
    docloseit_Click();
    ASSERT_TRUE(createNewProject(""));
    EXPECT_EQ(workspace().current().tablePath, home.file("dotted.v2")) << "a name with a dot stays";
    EXPECT_EQ(ui->fileDialogs.at(1).initDir, home.file("tables"));
}

TEST_F(TableCommands, ClosedTableReleasesItsCodeEditors)
{
    newTable("a");
    // Marking the column's code editor as shown lets the test see that flag cleared on close.
    const int editor = getXslEditor("col-value", "XSL Code");
    ASSERT_GE(editor, 0);
    workspace().xslEditForms[size_t(editor)].xslEditShown = true;
    saveit();
    docloseit_Click();
    // The editor record stays in the pool but is released: not existing, not shown, bound to no
    // element.
    const CodeEditorRecord &released = workspace().xslEditForms[size_t(editor)];
    EXPECT_FALSE(released.exists);
    EXPECT_FALSE(released.xslEditShown);
    EXPECT_EQ(released.myElement, "");
    ASSERT_EQ(newTable("b"), 0);
    EXPECT_TRUE(slotEditors(0).empty());
    // The new table in the reused slot has no editors, and its file holds no trace of col-value,
    // which stays in a's file.
    EXPECT_FALSE(readFile(tablePath("b")).contains("col-value"));
    EXPECT_TRUE(readFile(tablePath("a")).contains("col-value"));
}

TEST_F(TableCommands, InvalidTableFileLeavesATabThatCanBeClosed)
{
    writeFile(tablePath("bad"), "\x04Properties\x02Properties\x03key without value\x02", true);
    openTable(tablePath("bad"));
    // The file is refused with one message, yet a tab is left with Close enabled and Save
    // disabled, and closing it frees the slot.
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(window.tabKeys, QStringList{"k0"});
    EXPECT_TRUE(window.menuEnabled.value("docloseit"));
    EXPECT_FALSE(window.menuEnabled.value("dosave"));
    docloseit_Click();
    EXPECT_EQ(usedSlots(), 0);
    EXPECT_FALSE(window.menuEnabled.value("docloseit"));
}

TEST_F(TableCommands, ReusedSlotForgetsTheSelectionsAndAutoReloadOfItsLastTable)
{
    newTable("old");
    TableDocument &doc = workspace().current();
    // Per-slot state that the next table in this slot must not inherit.
    doc.selectedNodeKey = "Table";
    doc.selectedPropertyCaption = "Row colour of old";
    doc.xmlNodeIndex = 4;
    doc.autoReload = 1;
    saveit();
    docloseit_Click();
    newTable("new");
    // doc refers to the reused slot: its selections are cleared, xmlNodeIndex is back to -1 and
    // autoReload to 0.
    EXPECT_EQ(doc.selectedNodeKey, "");
    EXPECT_EQ(doc.selectedPropertyCaption, "");
    EXPECT_EQ(doc.xmlNodeIndex, -1);
    EXPECT_EQ(doc.autoReload, 0);
    EXPECT_FALSE(readFile(tablePath("new")).contains("Row colour of old"));
    docloseit_Click();
    openTable(tablePath("new")); // what the file holds, read into an emptied slot
    EXPECT_EQ(doc.xmlNodeIndex, -1);
    EXPECT_EQ(doc.autoReload, 0);
    EXPECT_EQ(doc.selectedPropertyCaption, "");
}

TEST_F(TableCommands, DetailedTooltipsCheckMarkFollowsTheTableRead)
{
    newTable("quiet");
    // The flag is saved into the table file as false, then set true before the table is reopened.
    workspace().showDetails = false;
    saveit();
    docloseit_Click();
    workspace().showDetails = true;
    openTable(tablePath("quiet"));
    EXPECT_FALSE(workspace().showDetails);
    // The default true passed to value makes a missing menu entry fail, so the check mark must be
    // present and cleared.
    EXPECT_FALSE(window.menuChecked.value("showDetails", true));
}
