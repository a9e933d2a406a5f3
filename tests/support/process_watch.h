#pragma once

// What other processes do, seen from outside: the state of this process's children, and a
// file being opened.

#include <QMap>
#include <QString>

#include <sys/types.h>
#include <unistd.h>

// The processes whose parent is the given one, each with its state as the system shows it
// ('R' running, 'S' waiting, 'Z' ended ...).
QMap<pid_t, char> childProcesses(pid_t parent = ::getpid());
// Those of this process's children busy with work: neither waiting nor ended.
QList<pid_t> busyChildren();

// Waits for a file to be opened by any process, such as a worker reading its run's document.
class FileOpenWatch {
public:
    explicit FileOpenWatch(const QString &path);
    ~FileOpenWatch();
    FileOpenWatch(const FileOpenWatch &) = delete;
    FileOpenWatch &operator=(const FileOpenWatch &) = delete;

    // True once the file was opened after the watch began; false when a minute passes first.
    bool opened() const;

private:
    int watch = -1;
};
