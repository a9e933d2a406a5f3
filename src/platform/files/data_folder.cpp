/*
 * Finds the data folder from the environment: TARVIK_HOME wins, else XDG_DATA_HOME, else
 * ~/.local/share; the result is always cleaned.
 */
#include "platform/files/data_folder.h"

#include <QDir>

QString dataFolderPath()
{
    const QString home = qEnvironmentVariable("TARVIK_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset XDG_DATA_HOME and an empty one both fall back here.
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/tarvik"));
}

QString exampleTablesPath() { return dataFolderPath() + QStringLiteral("/tables"); }
