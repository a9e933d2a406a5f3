#pragma once

#include "platform/files/data_folder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QFile;

// The one gate every file read on a table's behalf passes: what its stylesheet reads (the
// XML document, imports, includes, document()), the local files its page names, what
// publishing uploads of it and the side files of the tables it calls. Only a regular file
// is opened, without blocking, and only when the open file, every link in its path
// resolved, is where the table may read: a table whose folder is not trusted reads only in
// its folder and the folders below it; no table reads a file of the data folder but those of
// the example tables. A file larger than the bound is not read either.

inline constexpr qint64 tableFileBound = qint64(4) << 30;

// The folder with its links resolved, as open files' paths are given; the path cleaned when
// nothing is there.
QString canonicalFolder(const QString &folder);

// Its folders are canonical (canonicalFolder), resolved once when the gate is made rather
// than on every file it lets through.
struct TableFileGate {
    // The folders a table that is not trusted reads from (and the folders below them): its
    // own; none for a trusted table, which reads anywhere.
    QStringList folders;
    // The XML document the user chose for a trusted table, read wherever it lies (the
    // default XML document is in the data folder); "" for none.
    QString document;
    // The folder no table reads from, and the one inside it that every table may.
    QString privateFolder = canonicalFolder(dataFolderPath());
    QString openFolder = canonicalFolder(exampleTablesPath());
    qint64 sizeBound = tableFileBound;
};

// Opens the file at path through the gate: "" with fd its descriptor (for the caller to
// close), else why not, in words for the user ("It lies outside ...").
QString openThroughGate(const TableFileGate &gate, const QByteArray &path, int &fd);
// The same into file, opened read-only and closed with it.
QString openThroughGate(const TableFileGate &gate, QFile &file, const QString &path);
// Whether the gate would let a table read a file at path, judged by where it lies without
// opening it: the links of its folder are resolved, a link at the path itself is not
// followed.
bool gateAdmitsPlace(const TableFileGate &gate, const QString &path);
