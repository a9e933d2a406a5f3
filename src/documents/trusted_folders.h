#pragma once

#include "platform/files/table_file_gate.h"

#include <QString>
#include <QStringList>

// Folders whose tables the user trusts, kept in the settings file "trusted-folders", one
// absolute folder a line. The folder of the example tables is always trusted. Trust is
// exact and goes by where a folder really is, its links resolved: a table is trusted when
// the folder its file lies in is listed itself; a subfolder of a listed folder is not, since
// a folder the user trusted says nothing of folders someone else put into it.
//
// A table of an untrusted folder is held back: it reads files only from its own folder and
// the folders below it, its page runs none of its scripts and loads nothing from the web,
// and its plug-in processor does not run; one whose XML document or called tables lie
// outside its folder does not run at all. A table with no file yet is the user's own, and
// so is one the user made (New table) or saved (Save As) into a folder of no other tables:
// its folder is trusted. A held-back table saved elsewhere trusts no folder by itself.

// The folders of the settings file, then the folder of the example tables, canonical.
QStringList trustedFolders();
bool folderTrusted(const QString &folder);
// Adds the folder (links resolved) unless it is listed; false when its name holds a line
// break or the settings file could not be written (the user has been told).
bool trustFolder(const QString &folder);

// How far a run trusts the table: as far as its folder is trusted, or as its caller decides.
enum class RunTrust { ByFolder, Trusted, Restricted };

// The trust of one run of a table, decided once when the run begins and carried with the
// run, so that every reader and widget of the run goes by the one decision.
struct TableTrust {
    bool restricted = true;   // held back: shown, never obeyed
    QString folder = {};      // the table's folder, links resolved; "" for a table with no file
    TableFileGate files = {}; // the gate of every file read on the table's behalf
};
// The current table's trust for a run over its XML document, the trusted folders read once;
// while a RunTrustScope of the current table lives, the one it decided.
TableTrust currentTableTrust(const QString &xmlDocument, RunTrust asked = RunTrust::ByFolder);
// While one lives on a thread, the trust of the table current when it was made is the one it
// decided then, as asked: every step of a render (its generations, the side files, the
// transform, the page's address) goes by that one decision rather than reading the trusted
// folders again, and a render asked to run restricted (or trusted) generates as it runs.
class RunTrustScope {
public:
    explicit RunTrustScope(RunTrust asked);
    ~RunTrustScope();
    RunTrustScope(const RunTrustScope &) = delete;
    RunTrustScope &operator=(const RunTrustScope &) = delete;

private:
    friend TableTrust currentTableTrust(const QString &, RunTrust);
    const int slot;
    const TableTrust decided;
    RunTrustScope *const previous;
};
// The gate of what is read for the current table outside a run: the table files and side
// files of the tables it calls (and their Table Interfaces and input parameters), and its
// own side files before they are rewritten. The side files restored beside a called table
// come from its table file, read through this gate, so nothing is written beside a called
// table the current table may not read.
TableFileGate currentTableFileGate();
// Trusts the current table's folder, and its XML window reads the document it refused as
// lying outside; false when the folder could not be kept (the user was told).
bool trustCurrentTableFolder();
// Settles the trust of the folder a table file is about to be saved to (Save As, New
// table). A table that is not held back trusts it at once when it holds no other table
// file, else only when the user says so to one question; true either way. A held-back table
// trusts no folder; saved into a trusted one, where it would run, the user is asked first,
// naming its plug-in command: false when the user would not save it there.
bool settleTrustOfSaveTarget(const QString &tablePath, bool heldBack, const QString &pluginCommand);

// What a restricted run of a table held back: only what it asked for is.
struct HeldBack {
    QString folder = {};    // the table's folder, which is not trusted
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
// What a restricted run of the current table holds back before it runs: its plug-in
// command, and the whole run when its XML document or the tables it calls (as its last
// generated stylesheet calls them) lie outside its folder. Nothing for a trusted run.
HeldBack heldBackBeforeRun(const TableTrust &trust, const QString &pluginCommand);
// What was held back, in one short line.
QString heldBackSummary(const HeldBack &heldBack);
// The same in full words, naming the table's folder.
QString heldBackNotice(const HeldBack &heldBack);
// Why a render held back before it ran shows no page, for a status line.
QString heldBackStatus(const HeldBack &heldBack);
