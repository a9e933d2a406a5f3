/*
 * Pure string helpers for table paths that accept both "/" and "\\" as separators. They split
 * names and folders, express one folder relative to another, and resolve stored paths against a
 * table's folder. reexpressedPath combines resolving and relativizing, so that a stored relative
 * path still names the same file from a new folder. The last two helpers turn a path into a
 * percent-encoded file URL.
 */
#include "documents/path_helpers.h"

#include "documents/string_helpers.h"
#include "platform/files/folder_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

QString slashPath(const QString &path)
{
    QString copy = path;
    copy.replace(QChar('\\'), QChar('/'));
    return copy;
}

QString getFileName(const QString &path)
{
    // lastIndexOf gives -1 when a separator is absent, so max takes the later separator of either
    // kind: "a\\b/c.txt" gives "c.txt".
    const qsizetype p = std::max(path.lastIndexOf(QChar('/')), path.lastIndexOf(QChar('\\')));
    return p < 0 ? path : path.mid(p + 1);
}

QString getBaseName(const QString &path)
{
    const QString name = getFileName(path);
    // The name is cut at the first dot, so "t.tab.xml" gives "t".
    const qsizetype dot = name.indexOf(QChar('.'));
    return dot < 0 ? name : name.left(dot);
}

QString getDir(const QString &path)
{
    QString copy = slashPath(path);
    // Only spaces are trimmed here, not tabs.
    while (copy.startsWith(QChar(' ')))
        copy.remove(0, 1);
    while (copy.endsWith(QChar(' ')))
        copy.chop(1);
    const qsizetype p = copy.lastIndexOf(QChar('/'));
    // The trailing slash is kept: "dir/a.txt" gives "dir/", and a path with no slash gives an
    // empty string.
    return p < 0 ? QString() : copy.left(p + 1);
}

QString getFolder(const QString &path)
{
    QString dir = getDir(path);
    // A folder of size one, the root "/", keeps its slash.
    if (dir.size() > 1 && dir.endsWith(QChar('/')))
        dir.chop(1);
    return dir;
}

namespace {

QStringList folderSteps(const QString &folder)
{
    // The trailing slash is dropped so "a/b/" and "a/b" give the same steps; a leading "/" gives
    // an empty first step.
    QString copy = slashPath(trimWhiteVar(folder));
    if (copy.endsWith(QChar('/')))
        copy.chop(1);
    return copy.split(QChar('/'));
}

} // namespace

QString relativePath(const QString &fromDir, const QString &toDir)
{
    const QStringList from = folderSteps(fromDir);
    const QStringList to = folderSteps(toDir);
    const qsizetype length = std::max(from.size(), to.size());
    qsizetype first = 0;
    // value() returns an empty string past the end, so the shorter list compares as if padded with
    // empty steps.
    while (first < length && from.value(first) == to.value(first))
        ++first;
    // Equal folders give an empty path.
    if (first == length)
        return {};
    // From "a/b/c" to "a/d": first is 1, giving "../../", then "d/", for "../../d/".
    QString result = QStringLiteral("../").repeated(std::max<qsizetype>(0, from.size() - first));
    for (qsizetype i = first; i < to.size(); ++i) {
        if (!to[i].isEmpty())
            result += to[i] + QChar('/');
    }
    return result;
}

QString resolvedPath(const QString &stored, const QString &tableDir)
{
    const QString path = slashPath(stored);
    // A relative path with no table folder comes back unchanged apart from its slashes.
    if (path.isEmpty() || (!path.startsWith(QChar('/')) && tableDir.isEmpty()))
        return path;
    const QString full = QDir::cleanPath(path.startsWith(QChar('/')) ? path : slashPath(tableDir) + u'/' + path);
    // cleanPath drops a trailing slash, which is restored when the stored path had one.
    return path.endsWith(QChar('/')) && !full.endsWith(QChar('/')) ? full + u'/' : full;
}

QString reexpressedPath(const QString &stored, const QString &oldDir, const QString &newDir)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    const QString path = slashPath(stored);
    // Absolute paths, paths starting with a scheme such as "http:" or a drive letter such as "C:",
    // and unchanged folders return the stored text as is, backslashes included.
    if (path.isEmpty() || path.startsWith(QChar('/')) || path.contains(scheme) ||
        QDir::cleanPath(oldDir) == QDir::cleanPath(newDir))
        return stored;
    const QString file = resolvedPath(path, oldDir);
    // Old folder "/t/a", stored "img/x.png" and new folder "/t/b" give "/t/a/img/x.png", then
    // "../a/img/" plus "x.png".
    return relativePath(newDir, getDir(file)) + getFileName(file);
}

bool sameNameOtherTable(const QString &table, const QString &other)
{
    return getBaseName(table) == getBaseName(other) && canonicalPath(table) != canonicalPath(other);
}

QString urlEncodedPath(const QString &path)
{
    // Slashes stay literal; every other reserved character is percent-encoded.
    return QString::fromLatin1(QUrl::toPercentEncoding(slashPath(path), "/"));
}

QString fileUrl(const QString &path)
{
    const QString encoded = urlEncodedPath(path);
    // A path without a leading slash gets one, so the URL always has three slashes after "file:".
    return QStringLiteral("file://") + (encoded.startsWith(QChar('/')) ? QString() : QStringLiteral("/"))
           + encoded;
}
