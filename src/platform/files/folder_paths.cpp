/*
 * Path helpers: only canonicalPath consults the file system, while the other two join or compare
 * strings.
 */
#include "platform/files/folder_paths.h"

#include <QDir>
#include <QFileInfo>

QString canonicalPath(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString pathInFolder(const QString &folder, const QString &name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

bool inFolder(const QString &path, const QString &folder)
{
    // A folder that already ends in '/', such as the root, is used as is; otherwise '/' is added
    // before the prefix test.
    return !folder.isEmpty() &&
           (path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/'));
}
