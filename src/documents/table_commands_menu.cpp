/*
 * Handlers for the table menu, each working on the current slot through the table_commands
 * procedures. Save As moves the table: it checks the new path, settles trust in its folder, and
 * then re-expresses the default stylesheet output, the called tables, the XML document and the
 * imported stylesheets so that they keep naming the same files. It then refreshes the side files
 * and the preview and saves.
 */
#include "documents/table_commands_menu.h"

#include "documents/file_dialog.h"
#include "documents/main_controls.h"
#include "documents/path_helpers.h"
#include "documents/recent_tables.h"
#include "documents/settings_files.h"
#include "documents/string_helpers.h"
#include "documents/store_access.h"
#include "documents/structure_tree.h"
#include "documents/table_commands.h"
#include "documents/table_slots.h"
#include "documents/text_files.h"
#include "documents/trusted_folders.h"
#include "documents/views/main_window_view.h"
#include "documents/views/output_page_view.h"
#include "documents/views/preview_view.h"
#include "documents/workspace.h"
#include "platform/ui/ui_services.h"

#include <QFile>

namespace {

using Answer = UiServices::Answer;

const QString tableFilter = QStringLiteral("Table file|*.tvk");

bool tellWhenNoTable()
{
    // True, after telling the user, when the current slot has no table file; callers stop then.
    if (!workspace().current().tablePath.isEmpty())
        return false;
    ui().message(QStringLiteral("No table currently open. Create new table first."));
    return true;
}

// An XSL output that was the old table's default follows the table to its new file, so
// that the new table does not overwrite the old table's stylesheet.
void moveDefaultXslOutput(TableDocument &doc, const QString &newPath)
{
    const QString oldName = getBaseName(doc.tablePath) + QStringLiteral(".xsl");
    // Only an output still equal to the old default moves; for example "/a/T.tvk" with "T.xsl" in
    // "/a/", saved as "/b/U.tvk", becomes "U.xsl" in "/b/".
    if (doc.xslFileName != oldName || doc.xslFileDir != getDir(doc.tablePath))
        return;
    doc.xslFileName = getBaseName(newPath) + QStringLiteral(".xsl");
    doc.xslFileDir = getDir(newPath);
}

// A call names its table from the calling table's folder: moved to another folder, the
// table goes on calling the same tables, and its stylesheet imports them from there.
void keepCalledTables(const QString &oldDir, const QString &newDir)
{
    const StructureTree::Node *root = workspace().current().tree.root();
    if (!root)
        return;
    for (const auto &column : root->children) {
        // Only the root's direct children, the columns, are checked for a call under
        // "Table-<column key>@table".
        const QString key = QStringLiteral("Table-") + column->key + QStringLiteral("@table");
        const QString reference = slashPath(getKey(key));
        if (!reference.isEmpty())
            setKey(key, reexpressedPath(reference, oldDir, newDir), false);
    }
}

// The "Import XSLT Files" entries name their files from the XSL output folder.
void keepImports(const QString &oldDir, const QString &newDir)
{
    const QString key = QStringLiteral("Import XSLT Files-Table");
    const QString list = getKey(key);
    QStringList entries = list.split(QChar(','));
    for (QString &entry : entries) {
        // Only the trimmed path inside each entry is replaced, so the blanks around it and the
        // commas stay as they were.
        const QString path = trimWhiteVar(entry);
        if (!path.isEmpty())
            entry.replace(entry.indexOf(path), path.size(), reexpressedPath(path, oldDir, newDir));
    }
    // The key is rewritten only when some entry changed; absolute paths or an unchanged folder
    // leave it untouched.
    if (entries.join(QChar(',')) != list)
        setKey(key, entries.join(QChar(',')), false);
}

// Moved to another folder, the table goes on using the same files: the tables it calls,
// its XML document and the stylesheets it imports.
void moveTable(TableDocument &doc, const QString &newPath)
{
    const QString oldDir = getDir(doc.tablePath);
    // The import folder is read here, before the XSL fields and tablePath change, and read again
    // after them, so imports are re-expressed between the two output folders.
    const QString oldImportDir = doc.xslOutputFolder();
    moveDefaultXslOutput(doc, newPath);
    keepCalledTables(oldDir, getDir(newPath));
    // The XML path is re-expressed while tablePath still holds the old file, which is where oldDir
    // came from.
    doc.xmlPath = reexpressedPath(doc.xmlPath, oldDir, getDir(newPath));
    doc.tablePath = newPath;
    keepImports(oldImportDir, doc.xslOutputFolder());
}

} // namespace

void newProject_Click() { createNewProject(QString()); }

void openProject_Click()
{
    const QString path = showFileDialog(true, QStringLiteral("Open table"), tableFilter,
                                        QStringLiteral("tvk"), false, QString(), exampleTablesPath());
    if (!path.isEmpty())
        openTable(path);
}

void docloseit_Click()
{
    // A sheet edit still being typed is committed first, so checkDirty sees it.
    commitPendingSheetEdit();
    if (!checkDirty(false))
        return;
    // The slot is cleared only after the user saved or declined; Cancel keeps it open.
    workspace().current().reset();
    resetEverything();
    closeTableTab();
    switchTable();
}

void dosave_Click()
{
    if (tellWhenNoTable())
        return;
    commitPendingSheetEdit();
    workspace().savedActiveSlot = workspace().curTable;
    saveit();
}

void saveall_Click()
{
    Workspace &ws = workspace();
    commitPendingSheetEdit();
    ws.savedActiveSlot = ws.curTable;
    for (int slot = 0; slot < maxTables; ++slot) {
        if (ws.slotUsed[size_t(slot)]) {
            // Each used slot becomes current only for its own save; the guard restores the
            // previous slot.
            const CurTableGuard guard(slot);
            saveit();
        }
    }
}

void saveas_Click()
{
    if (tellWhenNoTable())
        return;
    commitPendingSheetEdit();
    const QString path = askTableFileToSave(QStringLiteral("Save Table As"),
                                            getTableName(workspace().curTable));
    if (path.isEmpty())
        return;
    Workspace &ws = workspace();
    TableDocument &doc = ws.current();
    // Saving over the table's own path is allowed; only a file held by another slot is refused.
    if (path != doc.tablePath && isProjectOpen(path)) {
        ui().message(tableIsOpenMessage());
        return;
    }
    if (pathTaken(path) &&
        ui().askYesNo(QStringLiteral("File ") + path +
                      QStringLiteral(" already exists. Do you want to overwrite it?")) !=
            Answer::Yes)
        return;
    // Trust is settled for the new folder with the current restriction and plug-in command line; a
    // refusal stops before anything is moved.
    if (!settleTrustOfSaveTarget(path, currentTableTrust(doc.xmlFile()).restricted,
                                 pluginCommandLine()))
        return;
    moveTable(doc, path);
    // The new file embeds the side files a render writes beside it; the preview's own
    // render comes later.
    if (OutputPageView *output = ws.outputPage)
        output->writeSideFiles();
    if (PreviewView *preview = ws.currentViews().result)
        preview->runit_Click();
    saveit();
    addToRecents(path);
    // The tab keeps its key; only its caption changes to the new path.
    if (ws.mainWindow)
        ws.mainWindow->setTabCaption(tabKey(ws.curTable), tabCaption(path));
    goControls();
}

void delProject_Click()
{
    const QString path = showFileDialog(true, QStringLiteral("Delete table"), tableFilter,
                                        QStringLiteral("tvk"), false, QString(), QString());
    if (path.isEmpty())
        return;
    if (isProjectOpen(path)) {
        ui().message(QStringLiteral("Can't delete currently open table. Close it first."));
        return;
    }
    if (ui().askYesNo(QStringLiteral("Are you sure you want to delete this table?\n\n") + path) !=
        Answer::Yes)
        return;
    QFile file(path);
    if (file.remove())
        ui().message(QStringLiteral("Table deleted."));
    else
        ui().message(QStringLiteral("Cannot delete the table ") + path + QStringLiteral(": ") +
                     file.errorString());
}

void rTableList_Click(const QString &caption)
{
    // The placeholder caption shown when there are no recent tables is ignored; any other caption
    // is opened as a table path.
    if (caption != noRecentTablesCaption())
        openTable(caption);
}
