/*
 * Keeps the list of trusted folders and decides whether the current table runs restricted. The
 * list lives in one setting, one absolute folder per line, and trustedFolders always adds the
 * example tables' folder; comparisons use canonical paths. While a RunTrustScope lives, its
 * decision is reused for its slot, and a thread-local pointer chains nested scopes. The held-back
 * helpers turn a restricted run into a HeldBack and into the texts shown to the user.
 */
#include "documents/trusted_folders.h"

#include "documents/settings_files.h"
#include "documents/views/xml_tree_view.h"
#include "documents/workspace.h"
#include "platform/files/data_folder.h"
#include "platform/files/folder_paths.h"
#include "platform/ui/ui_services.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QString settingKey = QStringLiteral("trusted-folders");

// Silently drops lines that are not absolute paths. Kept lines are cleaned but not canonicalized;
// trustedFolders does that.
QStringList listedFolders()
{
    QStringList folders;
    // A line is taken as it stands: a blank at either end is part of a folder's name.
    for (const QString &line : readSetting(settingKey).split(u'\n', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(line))
            folders.append(QDir::cleanPath(line));
    return folders;
}

QString folderOf(const QString &file) { return canonicalPath(QFileInfo(file).absolutePath()); }

// Whether the folder holds a table file (".tvk" in any letter case) other than the one named.
bool holdsOtherTable(const QString &folder, const QString &tablePath)
{
    // The table's own file is recognized by its canonical path, so a link to it is not counted as
    // another table.
    const QString own = canonicalPath(tablePath);
    const QFileInfoList tables =
        QDir(folder).entryInfoList({QStringLiteral("*.tvk")}, QDir::Files | QDir::Hidden | QDir::System);
    return std::any_of(tables.cbegin(), tables.cend(), [&own](const QFileInfo &table) {
        return canonicalPath(table.absoluteFilePath()) != own;
    });
}

// The folder of a table about to be saved: trusted at once when it holds no other table
// file, else only when the user says so.
void trustFolderOfOwnTable(const QString &tablePath)
{
    const QString folder = folderOf(tablePath);
    if (folderTrusted(folder))
        return;
    // The question comes only when another table file is present. Any answer but Yes leaves the
    // folder untrusted, and settleTrustOfSaveTarget still allows the save.
    if (holdsOtherTable(folder, tablePath) &&
        ui().askYesNo(QStringLiteral("The folder %1 holds other tables, which are shown, not "
                                     "obeyed, while it is not trusted. Trust this folder?")
                          .arg(folder)) != UiServices::Answer::Yes)
        return;
    trustFolder(folder);
}

// Whether the user would have a held-back table saved into a trusted folder, where it runs.
bool heldBackMayRunIn(const QString &folder, const QString &pluginCommand)
{
    const QString runs = pluginCommand.isEmpty()
                             ? QStringLiteral("its page's scripts")
                             : QStringLiteral("its plug-in XSLT processor \"%1\" and its page's "
                                              "scripts")
                                   .arg(pluginCommand);
    return ui().askYesNo(QStringLiteral("This table is held back, as its folder is not trusted. "
                                        "Saved into %1, which is trusted, it would run %2. Save "
                                        "it there?")
                             .arg(folder, runs)) == UiServices::Answer::Yes;
}

// One thing a run held back: its words in the short line, and in full.
struct HeldBackWords {
    QString brief;
    QString full;
};

std::vector<HeldBackWords> heldBackWords(const HeldBack &heldBack)
{
    // Entries come in a fixed order, one for each thing held back. An empty HeldBack gives no
    // words, and the texts built from it end right after their prefix.
    std::vector<HeldBackWords> words;
    if (heldBack.scripts)
        words.push_back(
            {QStringLiteral("page scripts"), QStringLiteral("its page ran none of its scripts")});
    if (heldBack.webLoads)
        words.push_back({QStringLiteral("web content"),
                         QStringLiteral("its page loaded nothing from the web")});
    if (heldBack.fileReads)
        words.push_back({QStringLiteral("files outside its folder"),
                         QStringLiteral("it read no file outside its own folder and the "
                                        "folders below it")});
    if (!heldBack.pluginCommand.isEmpty())
        words.push_back({QStringLiteral("its plug-in processor"),
                         QStringLiteral("its plug-in XSLT processor %1 was not run")
                             .arg(heldBack.pluginCommand)});
    if (!heldBack.outside.isEmpty())
        words.push_back({QStringLiteral("the whole table, as it names files outside its folder"),
                         QStringLiteral("it was not run, as it names what lies outside its "
                                        "folder: %1")
                             .arg(heldBack.outside.join(QStringLiteral(", ")))});
    return words;
}

// Takes part as a pointer to member, so one join serves both forms. With scripts and web loads
// held back, &HeldBackWords::brief and ", " give "page scripts, web content".
QString joined(const std::vector<HeldBackWords> &words, QString HeldBackWords::*part,
               const QString &separator)
{
    QStringList parts;
    for (const auto &word : words)
        parts.append(word.*part);
    return parts.join(separator);
}

} // namespace

QStringList trustedFolders()
{
    // The example tables' folder is trusted without being in the setting.
    QStringList folders = listedFolders() << exampleTablesPath();
    for (QString &folder : folders)
        folder = canonicalPath(folder);
    return folders;
}

bool folderTrusted(const QString &folder)
{
    // An empty folder is never trusted; otherwise the list is reread and canonicalized on every
    // call.
    return !folder.isEmpty() && trustedFolders().contains(canonicalPath(folder));
}

bool trustFolder(const QString &folder)
{
    const QString canonical = canonicalPath(folder);
    // Listed, such a name would be read back as folders of whoever chose it.
    if (canonical.contains(u'\n') || canonical.contains(u'\r')) {
        ui().message(
            QStringLiteral("The folder \"%1\" is not trusted: its name holds a line break, "
                           "and Tarvik trusts no folder whose name does.")
                .arg(canonical));
        return false;
    }
    QStringList folders = listedFolders();
    if (folders.contains(canonical))
        return true;
    folders.append(canonical);
    // Rewrites the whole list, one folder per line with a final newline. Returns false if the data
    // folder or the setting cannot be written.
    return ensureDataFolder() && writeSetting(settingKey, folders.join(u'\n') + u'\n');
}

namespace {

// Each RunTrustScope pushes itself here, and its destructor restores the one it replaced, so
// scopes must end in the reverse order of their creation.
thread_local RunTrustScope *liveTrustScope = nullptr;

// Whether the current table is held back, decided now; its gate is made by the caller.
TableTrust decideCurrentTableTrust(RunTrust asked)
{
    const QString &table = workspace().current().tablePath;
    TableTrust trust;
    // Under ByFolder, a table with no path has no folder and is not restricted; Restricted applies
    // regardless of folder.
    trust.folder = table.isEmpty() ? QString() : folderOf(table);
    trust.restricted =
        asked == RunTrust::Restricted ||
        (asked == RunTrust::ByFolder && !trust.folder.isEmpty() && !folderTrusted(trust.folder));
    return trust;
}

} // namespace

// The slot and the decision are fixed at construction, so after a switch to another table
// currentTableTrust ignores this scope.
RunTrustScope::RunTrustScope(RunTrust asked)
    : slot(workspace().curTable), decided(decideCurrentTableTrust(asked)),
      previous(std::exchange(liveTrustScope, this))
{
}

RunTrustScope::~RunTrustScope() { liveTrustScope = previous; }

TableTrust currentTableTrust(const QString &xmlDocument, RunTrust asked)
{
    const RunTrustScope *scope = liveTrustScope;
    // asked matters only when no scope covers the current slot.
    TableTrust trust = scope && scope->slot == workspace().curTable
                           ? scope->decided
                           : decideCurrentTableTrust(asked);
    trust.files =
        trust.restricted ? heldBackTableGate({trust.folder}) : trustedTableGate(xmlDocument);
    return trust;
}

TableFileGate currentTableFileGate()
{
    return currentTableTrust(workspace().current().xmlFile()).files;
}

bool trustCurrentTableFolder()
{
    TableDocument &doc = workspace().current();
    if (doc.tablePath.isEmpty())
        return true;
    const QString xml = doc.xmlFile();
    // Read before trusting, since afterwards the gate would admit the XML.
    const bool xmlRefused = !xml.isEmpty() && !gateAdmitsPlace(currentTableFileGate(), xml);
    if (!trustFolder(folderOf(doc.tablePath)))
        return false;
    // The XML window refused the document the table names outside its folder: now it reads
    // it, which changes nothing of the table.
    if (XmlTreeView *window = workspace().currentViews().parser; window && xmlRefused) {
        // Reloading may mark the table changed, so the flag is restored; trusting alone never
        // makes the table look edited.
        const bool changed = doc.tableChanged;
        window->loadXMLFile();
        doc.tableChanged = changed;
    }
    return true;
}

bool settleTrustOfSaveTarget(const QString &tablePath, bool heldBack, const QString &pluginCommand)
{
    if (!heldBack) {
        trustFolderOfOwnTable(tablePath);
        return true;
    }
    const QString folder = folderOf(tablePath);
    // A held-back table may be saved freely into an untrusted folder, but into a trusted one only
    // if the user agrees.
    return !folderTrusted(folder) || heldBackMayRunIn(folder, pluginCommand);
}

HeldBack heldBackBeforeRun(const TableTrust &trust, const QString &pluginCommand)
{
    if (!trust.restricted)
        return {};
    HeldBack heldBack{.folder = trust.folder, .pluginCommand = pluginCommand};
    // With no folder, nothing can be judged outside it.
    if (trust.folder.isEmpty())
        return heldBack;
    // A link counts where it leads.
    const auto outside = [&](const QString &path) {
        return !inFolder(canonicalPath(path), trust.folder);
    };
    const QString xml = workspace().current().xmlFile();
    if (!xml.isEmpty() && outside(xml))
        heldBack.outside.append(QDir::cleanPath(xml));
    // Tests with the canonical path but lists the cleaned path as written.
    for (const QString &called : workspace().current().calledFolders)
        if (outside(called))
            heldBack.outside.append(QDir::cleanPath(called));
    return heldBack;
}

QString heldBackSummary(const HeldBack &heldBack)
{
    return QStringLiteral("Held back, as the folder is not trusted: ") +
           joined(heldBackWords(heldBack), &HeldBackWords::brief, QStringLiteral(", "));
}

QString heldBackNotice(const HeldBack &heldBack)
{
    const QString shown = heldBack.leavesNoPage() ? QStringLiteral("not shown")
                                                  : QStringLiteral("shown, not obeyed");
    return QStringLiteral("The folder %1 is not trusted, so this table is %2: ")
               .arg(heldBack.folder, shown) +
           joined(heldBackWords(heldBack), &HeldBackWords::full, QStringLiteral("; ")) + u'.';
}

QString heldBackStatus(const HeldBack &heldBack)
{
    return QStringLiteral("Not rendered, as the folder is not trusted: ") +
           joined(heldBackWords(heldBack), &HeldBackWords::full, QStringLiteral("; "));
}
