#include "documents/trusted_folders.h"

#include "documents/path_helpers.h"
#include "documents/settings_files.h"
#include "documents/workspace.h"
#include "platform/ui/ui_services.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString settingKey = QStringLiteral("trusted-folders");

QString cleanFolder(const QString &folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

QStringList listedFolders()
{
    QStringList folders;
    // A line is taken as it stands: a blank at either end is part of a folder's name.
    for (const QString &line : readSetting(settingKey).split(u'\n', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(line))
            folders.append(QDir::cleanPath(line));
    return folders;
}

// Whether the folder holds a table file (".tvk" in any letter case) other than the one named.
bool holdsOtherTable(const QString &folder, const QString &tablePath)
{
    const QString own = QFileInfo(tablePath).absoluteFilePath();
    const QFileInfoList tables =
        QDir(folder).entryInfoList({QStringLiteral("*.tvk")}, QDir::Files | QDir::Hidden | QDir::System);
    return std::any_of(tables.cbegin(), tables.cend(),
                       [&own](const QFileInfo &table) { return table.absoluteFilePath() != own; });
}

} // namespace

QStringList trustedFolders() { return listedFolders() << cleanFolder(exampleTablesPath()); }

bool folderTrusted(const QString &folder)
{
    return !folder.isEmpty() && trustedFolders().contains(cleanFolder(folder));
}

bool trustFolder(const QString &folder)
{
    const QString clean = cleanFolder(folder);
    // Listed, such a name would be read back as folders of whoever chose it.
    if (clean.contains(u'\n') || clean.contains(u'\r')) {
        ui().message(QStringLiteral("The folder \"%1\" is not trusted: its name holds a line break, "
                                    "and Tarvik trusts no folder whose name does.")
                         .arg(clean));
        return false;
    }
    QStringList folders = listedFolders();
    if (folders.contains(clean))
        return true;
    folders.append(clean);
    return ensureDataFolder() && writeSetting(settingKey, folders.join(u'\n') + u'\n');
}

QString currentTableFolder()
{
    const QString &table = workspace().current().tablePath;
    return table.isEmpty() ? QString() : cleanFolder(QFileInfo(table).absolutePath());
}

bool currentTableTrusted()
{
    const QString folder = currentTableFolder();
    return folder.isEmpty() || folderTrusted(folder);
}

bool trustCurrentTableFolder()
{
    const QString folder = currentTableFolder();
    return folder.isEmpty() || trustFolder(folder);
}

bool trustFolderSavedInto(const QString &tablePath)
{
    const QString folder = cleanFolder(QFileInfo(tablePath).absolutePath());
    if (folderTrusted(folder))
        return true;
    if (holdsOtherTable(folder, tablePath) &&
        ui().askYesNo(QStringLiteral("The folder %1 holds other tables, which are shown, not "
                                     "obeyed, while it is not trusted. Trust this folder?")
                          .arg(folder)) != UiServices::Answer::Yes)
        return false;
    return trustFolder(folder);
}

TableFileGate currentTableFileGate(bool restricted, const QString &xmlDocument)
{
    TableFileGate gate;
    if (restricted)
        gate.folders = {canonicalFolder(currentTableFolder())};
    else
        gate.document = xmlDocument;
    return gate;
}

QStringList currentFilesOutsideFolder()
{
    if (currentTableFolder().isEmpty())
        return {};
    const QString folder = canonicalPath(currentTableFolder());
    // A link counts where it leads.
    const auto outside = [&](const QString &path) {
        const QString relative = QDir(folder).relativeFilePath(canonicalPath(path));
        return relative == u".." || relative.startsWith(QStringLiteral("../"));
    };
    QStringList found;
    const QString xml = workspace().current().xmlFile();
    if (!xml.isEmpty() && outside(xml))
        found.append(cleanFolder(xml));
    for (const QString &called : workspace().current().calledFolders)
        if (outside(called))
            found.append(cleanFolder(called));
    return found;
}

QString heldBackSummary(const HeldBack &heldBack)
{
    QStringList parts;
    if (heldBack.scripts)
        parts << QStringLiteral("page scripts");
    if (heldBack.webLoads)
        parts << QStringLiteral("web content");
    if (heldBack.fileReads)
        parts << QStringLiteral("files outside its folder");
    if (!heldBack.pluginCommand.isEmpty())
        parts << QStringLiteral("its plug-in processor");
    if (!heldBack.outside.isEmpty())
        parts << QStringLiteral("the whole table, as it names files outside its folder");
    return QStringLiteral("Held back, as the folder is not trusted: ") + parts.join(QStringLiteral(", "));
}

QString heldBackNotice(const HeldBack &heldBack)
{
    QStringList parts;
    if (heldBack.scripts)
        parts << QStringLiteral("its page ran none of its scripts");
    if (heldBack.webLoads)
        parts << QStringLiteral("its page loaded nothing from the web");
    if (heldBack.fileReads)
        parts << QStringLiteral("it read no file outside its own folder and the folders below it");
    if (!heldBack.pluginCommand.isEmpty())
        parts << QStringLiteral("its plug-in XSLT processor %1 was not run").arg(heldBack.pluginCommand);
    if (!heldBack.outside.isEmpty())
        parts << QStringLiteral("it was not run, as it names what lies outside its folder: %1")
                     .arg(heldBack.outside.join(QStringLiteral(", ")));
    const QString shown = heldBack.leavesNoPage() ? QStringLiteral("not shown")
                                                  : QStringLiteral("shown, not obeyed");
    return QStringLiteral("The folder %1 is not trusted, so this table is %2: ")
               .arg(currentTableFolder(), shown)
           + parts.join(QStringLiteral("; ")) + u'.';
}
