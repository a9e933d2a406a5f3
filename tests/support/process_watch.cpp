/*
 * Lists a process's children with their states by reading each /proc/<pid>/stat, and waits for a
 * file to be opened through inotify. busyChildren filters the children of this process.
 * FileOpenWatch opens its inotify descriptor on construction; opened polls it, and the destructor
 * closes it.
 */
#include "support/process_watch.h"

#include <QDir>
#include <QFile>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

QMap<pid_t, char> childProcesses(pid_t parent)
{
    QMap<pid_t, char> children;
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/" + entry + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray fields = stat.readAll();
        // The fields after the name in parentheses: the state, then the parent.
        const QList<QByteArray> after = fields.mid(fields.lastIndexOf(')') + 2).split(' ');
        if (after.size() > 1 && after[1].toInt() == parent)
            children.insert(pid_t(entry.toInt()), after[0].front());
    }
    return children;
}

QList<pid_t> busyChildren()
{
    QList<pid_t> busy;
    const QMap<pid_t, char> children = childProcesses();
    for (auto child = children.begin(); child != children.end(); ++child)
        if (!QByteArrayView("SZX").contains(child.value()))
            busy << child.key();
    return busy;
}

FileOpenWatch::FileOpenWatch(const QString &path) : watch(::inotify_init1(IN_CLOEXEC))
{
    ::inotify_add_watch(watch, QFile::encodeName(path).constData(), IN_OPEN);
}

FileOpenWatch::~FileOpenWatch() { ::close(watch); }

bool FileOpenWatch::opened() const
{
    pollfd event{watch, POLLIN, 0};
    // Poll returns 1 once an open event is waiting, or 0 after 60000 ms.
    return ::poll(&event, 1, 60000) == 1;
}
