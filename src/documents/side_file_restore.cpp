/*
 * Checks and restores a table's side files. A side file counts only when it is a plain, visible
 * file that is not a link. Reads go through the calling table's gate, and missing side files are
 * rewritten from the pieces embedded in the called table's file.
 */
#include "documents/side_file_restore.h"

#include "documents/path_helpers.h"
#include "documents/store_access.h"
#include "documents/table_file_format.h"
#include "documents/text_files.h"
#include "documents/workspace.h"
#include "platform/files/table_file_gate.h"

#include <QFileInfo>

bool sideFileExists(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink() && !info.isHidden();
}

namespace {

bool allSideFilesExist(const QString &stem)
{
    for (const QString &extension : sideFileExtensions()) {
        if (!sideFileExists(stem + extension))
            return false;
    }
    return true;
}

} // namespace

QString readSideFile(const TableFileGate &gate, const QString &path)
{
    return sideFileExists(path) ? readTableFile(gate, path) : QString();
}

void restoreSideFiles(QString reference, const TableFileGate &gate)
{
    // The stem is the text before the first ".tvk" in any letter case; for example
    // "../lib/Orders.TVK" gives "../lib/Orders", which is resolved from the current table's
    // folder.
    const qsizetype tvk = reference.indexOf(QStringLiteral(".tvk"), 0, Qt::CaseInsensitive);
    if (tvk < 0)
        return;
    const QString stem = resolvedPath(reference.left(tvk), getTableDir(workspace().curTable));
    if (allSideFilesExist(stem))
        return;
    const QStringList pieces =
        embeddedSidePieces(readTableFile(gate, stem + QStringLiteral(".tvk")));
    // The pieces number at most six, so indexing the extensions by piece stays in range; when
    // fewer pieces are embedded, only that many files are written.
    for (qsizetype i = 0; i < pieces.size(); ++i)
        writeFile(stem + sideFileExtensions()[i], pieces[i], false);
}
