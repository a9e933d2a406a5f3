#include "platform/files/regular_file.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

QString whatItIs(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a device");
}

QString notRegularWords(const QString &what)
{
    return QStringLiteral("It is ") + what +
           QStringLiteral(", not a regular file: only regular files are read.");
}

QString missingWords(int error)
{
    if (error == ENOENT)
        return QStringLiteral("There is no file of this name.");
    return qt_error_string(error);
}

// Why the path, found not regular when it was opened, is not read: what it is now, or, had
// it turned regular meanwhile, what it was.
QString notRegularNow(const QByteArray &path)
{
    const QString why = notRegularFileReason(QFile::decodeName(path));
    return why.isEmpty() ? notRegularWords(QStringLiteral("something else")) : why;
}

} // namespace

QString openRegularFile(const QByteArray &path, int &fd)
{
    fd = -1;
    struct stat status;
    if (stat(path.constData(), &status) != 0)
        return missingWords(errno);
    if (!S_ISREG(status.st_mode))
        return notRegularWords(whatItIs(status.st_mode));
    fd = open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return qt_error_string(errno);
    // The path may have changed since it was looked at: the open file is what counts.
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
        return {};
    close(fd);
    fd = -1;
    return notRegularNow(path);
}

QString openRegularFile(QFile &file, const QString &path)
{
    int fd = -1;
    const QString why = openRegularFile(QFile::encodeName(path), fd);
    return why.isEmpty() ? openedInto(file, fd) : why;
}

QString openedInto(QFile &file, int fd)
{
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {};
    close(fd);
    return file.errorString();
}

QString notRegularFileReason(const QString &path)
{
    struct stat status;
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return missingWords(errno);
    return S_ISREG(status.st_mode) ? QString() : notRegularWords(whatItIs(status.st_mode));
}
