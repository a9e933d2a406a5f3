/*
 * Builds gates from thread-local cached canonical data-folder paths and applies them to each open.
 * A file is first opened as a regular file, and its resolved path from /proc is then checked
 * against the gate's reach and the data-folder rule. Its size is checked last, and any refusal
 * closes the descriptor. gateAdmitsPlace runs the same place check on a path without opening it.
 */
#include "platform/files/table_file_gate.h"

#include "platform/files/data_folder.h"
#include "platform/files/folder_paths.h"
#include "platform/files/regular_file.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

// The data folder and its example tables' folder, canonical; resolved again only when the
// data folder is another (a test moves it) or its tables' folder was not there yet.
struct PrivateFolders {
    QString dataFolder;
    QString data;
    QString examples;
    bool resolved = false;
};

const PrivateFolders &privateFolders()
{
    thread_local PrivateFolders folders;
    const QString dataFolder = dataFolderPath();
    // Resolves again when the data folder path has changed or the tables folder was missing last
    // time. While the tables folder is missing this happens on every call, so the folder is picked
    // up once it is created.
    if (folders.dataFolder != dataFolder || !folders.resolved)
        folders = {dataFolder, canonicalPath(dataFolder), canonicalPath(exampleTablesPath()),
                   QFileInfo::exists(exampleTablesPath())};
    return folders;
}

TableFileGate tableGate(TableFileGate::Reach reach)
{
    const PrivateFolders &folders = privateFolders();
    TableFileGate gate;
    gate.reach = reach;
    gate.privateFolder = folders.data;
    gate.openFolder = folders.examples;
    return gate;
}

// The path of the open file, every link resolved.
QString openPath(int fd)
{
    return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
}

bool inAnyFolder(const QString &file, const QStringList &folders)
{
    return std::any_of(folders.begin(), folders.end(),
                       [&](const QString &folder) { return inFolder(file, folder); });
}

// Why the gate keeps the open file from the table; "" when it does not.
QString whereRefusal(const TableFileGate &gate, const QString &file)
{
    switch (gate.reach) {
    case TableFileGate::Reach::Nothing:
        return QStringLiteral("No table asked for it.");
    case TableFileGate::Reach::Folders:
        if (!inAnyFolder(file, gate.folders))
            return QStringLiteral("It lies outside the table's folder %1, which is not trusted: "
                                  "such a table reads only files in its folder and the folders "
                                  "below it.")
                .arg(gate.folders.join(QStringLiteral(", ")));
        break;
    case TableFileGate::Reach::Anywhere:
        break;
    }
    // The chosen document is exempt from the data-folder rule. It is compared exactly, both sides
    // canonical, and an empty document matches nothing.
    const bool chosenDocument = !gate.document.isEmpty() && file == gate.document;
    if (inFolder(file, gate.privateFolder) && !inFolder(file, gate.openFolder) && !chosenDocument)
        return QStringLiteral("It lies in Tarvik's data folder %1, whose files no table reads "
                              "but the example tables.")
            .arg(gate.privateFolder);
    return {};
}

QString sizeRefusal(const TableFileGate &gate, int fd)
{
    struct stat status;
    if (fstat(fd, &status) != 0 || status.st_size <= gate.sizeBound)
        return {};
    // Shifting by 20 gives whole megabytes, rounded down. A 5 GiB file reads as 5120 MB against
    // the default bound's 4096 MB.
    return QStringLiteral("It is %1 MB, more than the %2 MB a table's file may be.")
        .arg(status.st_size >> 20)
        .arg(gate.sizeBound >> 20);
}

} // namespace

TableFileGate trustedTableGate(const QString &document)
{
    TableFileGate gate = tableGate(TableFileGate::Reach::Anywhere);
    gate.document = canonicalPath(document);
    return gate;
}

TableFileGate heldBackTableGate(const QStringList &folders)
{
    TableFileGate gate = tableGate(TableFileGate::Reach::Folders);
    gate.folders = folders;
    return gate;
}

QString openThroughGate(const TableFileGate &gate, const QByteArray &path, int &fd)
{
    QString why = openRegularFile(path, fd);
    if (!why.isEmpty())
        return why;
    // The place is judged by the opened file's resolved path, and size only when the place passes.
    // Either refusal closes fd and sets it to -1, so the caller holds a descriptor only on
    // success.
    why = whereRefusal(gate, openPath(fd));
    if (why.isEmpty())
        why = sizeRefusal(gate, fd);
    if (!why.isEmpty()) {
        close(fd);
        fd = -1;
    }
    return why;
}

QString openThroughGate(const TableFileGate &gate, QFile &file, const QString &path)
{
    int fd = -1;
    const QString why = openThroughGate(gate, QFile::encodeName(path), fd);
    return why.isEmpty() ? openedInto(file, fd) : why;
}

bool gateAdmitsPlace(const TableFileGate &gate, const QString &path)
{
    const QFileInfo info(path);
    // Only the containing folder is canonicalised and the final name is kept as given, so a link
    // at the path is judged by where the link itself sits.
    const QString place = pathInFolder(canonicalPath(info.absolutePath()), info.fileName());
    return whereRefusal(gate, place).isEmpty();
}
