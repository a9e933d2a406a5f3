#pragma once

#include "platform/files/table_file_gate.h"

#include <QString>
#include <QStringList>

// Folders whose tables the user trusts, kept in the settings file "trusted-folders", one
// absolute folder a line. The folder of the example tables is always trusted, and a folder
// where the user makes a New table is added. Trust is exact: a table is trusted when the
// folder its file lies in is listed itself; a subfolder of a listed folder is not, since a
// folder the user trusted says nothing of folders someone else put into it.
//
// A table of an untrusted folder runs restricted: it reads files only from its own folder
// and the folders below it, its page runs none of its scripts and loads nothing from the
// web, and its plug-in processor does not run; one whose XML document or called tables lie
// outside its folder does not run at all. A table with no file yet is the user's own, and
// so is one the user made (New table) or saved into a folder of no other tables (Save As):
// its folder is trusted.

// The folders of the settings file, cleaned, then the folder of the example tables.
QStringList trustedFolders();
bool folderTrusted(const QString &folder);
// Adds the folder (made absolute and cleaned) unless it is listed; false when its name holds
// a line break or the settings file could not be written (the user has been told).
bool trustFolder(const QString &folder);

// The folder of the current table's file; "" for a table with no file.
QString currentTableFolder();
bool currentTableTrusted();
// Trusts the current table's folder; false when it could not be kept (the user was told).
bool trustCurrentTableFolder();
// Trusts the folder a table file is about to be saved to (Save As): at once when it holds
// no other table file, else only when the user says so to one question. True when trusted.
bool trustFolderSavedInto(const QString &tablePath);
// The gate of the files a run of the current table over its XML document reads, restricted
// or not.
TableFileGate currentTableFileGate(bool restricted, const QString &xmlDocument);
// The current table's XML document and the folders of the tables it calls (as its last
// generated stylesheet calls them) that lie outside its folder.
QStringList currentFilesOutsideFolder();
// What a restricted run of a table held back: only what it asked for is.
struct HeldBack {
    bool scripts = false;   // its page has scripts beyond the generator's own, and ran none
    bool webLoads = false;  // its page asked for something from the web
    bool fileReads = false; // it asked for a file outside the folders it may read
    QString pluginCommand = {}; // the plug-in command line that was not run; "" for none
    QStringList outside = {}; // what it names outside its folder, which kept it from running
    bool any() const
    {
        return scripts || webLoads || fileReads || !pluginCommand.isEmpty() || !outside.isEmpty();
    }
    // A plug-in not run, or a table not run at all, leaves no page of this table to show.
    bool leavesNoPage() const { return !pluginCommand.isEmpty() || !outside.isEmpty(); }
};
// What was held back from the current table, in one short line.
QString heldBackSummary(const HeldBack &heldBack);
// The same in full words, naming the current table's folder.
QString heldBackNotice(const HeldBack &heldBack);
