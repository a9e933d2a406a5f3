#pragma once

#include <QString>

// Paths compared as the system resolves them: the one way the program tells whether two
// names are one file, and whether a file lies inside a folder.

// The path with every link and "." / ".." resolved when something is there, else made
// absolute and cleaned; "" stays "".
QString canonicalPath(const QString &path);
// The file of that name (or relative path) in folder, whether folder ends in "/" or not.
QString pathInFolder(const QString &folder, const QString &name);
// Whether path is folder or lies in it or a folder below it, compared as given (both
// canonical, as a rule); "/x/t2" is not in "/x/t", and nothing is in the folder "".
bool inFolder(const QString &path, const QString &folder);
