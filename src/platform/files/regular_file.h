#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// Files opened for reading only when they are regular files (a link to one is followed).
// Nothing else at the path is opened at all (opening some devices has effects of its
// own), and the open never blocks, so a pipe, a device or a folder can never hang or
// feed a reader. This is how the program opens its own files (settings, the table file
// itself); what a table reads passes its gate (table_file_gate.h).

// Opens the regular file at path: "" with fd its open descriptor, for the caller to close;
// else why not, in words for the user ("It is a named pipe, not a regular file: ...").
QString openRegularFile(const QByteArray &path, int &fd);

// The same into file, opened read-only and closed with it.
QString openRegularFile(QFile &file, const QString &path);

// Hands the open descriptor to file, read-only and closed with it: "" when it took it, else
// why not (the descriptor is closed).
QString openedInto(QFile &file, int fd);

// Why nothing at path can be read as a regular file, in words for the user ("It is a named
// pipe, not a regular file: ..."); "" when a regular file is there.
QString notRegularFileReason(const QString &path);
