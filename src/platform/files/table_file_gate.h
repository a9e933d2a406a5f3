#pragma once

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
//
// A gate made for no table lets nothing through, so a reader that forgot its table reads
// nothing. The program's own files (settings, the table file itself) are no table's reads:
// they are opened as regular files (regular_file.h).

inline constexpr qint64 tableFileBound = qint64(4) << 30;

struct TableFileGate {
    enum class Reach {
        Nothing,  // made for no table
        Anywhere, // a trusted table's: wherever they lie, but the data folder
        Folders,  // a held-back table's: only in its folders and the folders below them
    };
    Reach reach = Reach::Nothing;
    // Folders: the folders, canonical (folder_paths.h), resolved before the gate is made.
    QStringList folders = {};
    // Anywhere: the XML document the user chose, canonical, read wherever it lies (the
    // default XML document is in the data folder); "" for none.
    QString document = {};
    // The folder no table reads from, and the one inside it that every table may, canonical.
    QString privateFolder = {};
    QString openFolder = {};
    qint64 sizeBound = tableFileBound;
};

// The gate of a trusted table's reads, its chosen XML document named.
TableFileGate trustedTableGate(const QString &document);
// The gate of a held-back table's reads, in these folders (and below them) only, each
// canonical (folder_paths.h); none (an empty list) lets nothing through.
TableFileGate heldBackTableGate(const QStringList &folders);

// Opens the file at path through the gate: "" with fd its descriptor (for the caller to
// close), else why not, in words for the user ("It lies outside ...").
QString openThroughGate(const TableFileGate &gate, const QByteArray &path, int &fd);
// The same into file, opened read-only and closed with it.
QString openThroughGate(const TableFileGate &gate, QFile &file, const QString &path);
// Whether the gate would let a table read a file at path, judged by where it lies without
// opening it: the links of its folder are resolved, a link at the path itself is not
// followed.
bool gateAdmitsPlace(const TableFileGate &gate, const QString &path);
