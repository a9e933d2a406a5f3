/*
 * Works out a called table's interface side-file path from its reference, then reports whether
 * that file, read through the calling table's gate, holds anything but white space.
 */
#include "properties/called_table_interface.h"

#include "documents/path_helpers.h"
#include "documents/side_file_restore.h"
#include "documents/string_helpers.h"

#include <QDir>

QString calledInterfacePath(const QString &reference, const QString &tableDir)
{
    const QString called = slashPath(reference);
    const qsizetype dot = called.lastIndexOf(QChar('.'));
    if (dot < 0)
        return {};
    // Everything up to and including the last dot is kept and "tic" appended, so "sub/t.xml" gives
    // "sub/t.tic", while "a.b/c" gives "a.tic".
    const QString sideFile = called.left(dot + 1) + QStringLiteral("tic");
    return tableDir.isEmpty() ? sideFile : QDir(tableDir).filePath(sideFile);
}

bool calledTableHasInterface(const QString &reference, const QString &tableDir,
                             const TableFileGate &gate)
{
    const QString path = calledInterfacePath(reference, tableDir);
    return !path.isEmpty() && !trimWhiteVar(readSideFile(gate, path)).isEmpty();
}
