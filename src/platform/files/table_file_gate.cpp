#include "platform/files/table_file_gate.h"

#include "platform/files/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

QString canonicalFolder(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

namespace {

bool inFolder(const QString &file, const QString &folder)
{
    return !folder.isEmpty() && file.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

// The path of the open file, every link resolved.
QString openPath(int fd)
{
    return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
}

// Why the gate keeps the open file from the table; "" when it does not.
QString whereRefusal(const TableFileGate &gate, const QString &file)
{
    if (!gate.folders.isEmpty() &&
        std::none_of(gate.folders.begin(), gate.folders.end(),
                     [&](const QString &folder) { return inFolder(file, folder); }))
        return QStringLiteral("It lies outside the table's folder %1, which is not trusted: such "
                              "a table reads only files in its folder and the folders below it.")
            .arg(gate.folders.join(QStringLiteral(", ")));
    if (inFolder(file, gate.privateFolder) && !inFolder(file, gate.openFolder) &&
        !(!gate.document.isEmpty() && file == QFileInfo(gate.document).canonicalFilePath()))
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
    return QStringLiteral("It is %1 MB, more than the %2 MB a table's file may be.")
        .arg(status.st_size >> 20)
        .arg(gate.sizeBound >> 20);
}

} // namespace

QString openThroughGate(const TableFileGate &gate, const QByteArray &path, int &fd)
{
    const QString name = QFile::decodeName(path);
    if (openRegularFile(path, fd) != RegularOpen::Opened) {
        const int error = errno;
        const QString why = notRegularFileReason(name);
        return why.isEmpty() ? qt_error_string(error) : why;
    }
    QString why = whereRefusal(gate, openPath(fd));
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
    if (!why.isEmpty())
        return why;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {};
    close(fd);
    return file.errorString();
}

bool gateAdmitsPlace(const TableFileGate &gate, const QString &path)
{
    const QFileInfo info(path);
    const QString place = canonicalFolder(info.absolutePath()) + u'/' + info.fileName();
    return whereRefusal(gate, place).isEmpty();
}
