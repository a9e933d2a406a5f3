#include "documents/settings_files.h"

#include "documents/path_helpers.h"
#include "documents/text_files.h"
#include "platform/files/data_folder.h"

#include <QDir>
#include <QFileInfo>

QString dataFolder() { return dataFolderPath(); }

QString tablesFolder() { return exampleTablesPath(); }

bool ensureDataFolder() { return QDir().mkpath(dataFolder()); }

QString settingsPath(const QString &key) { return dataFolder() + QChar('/') + slashPath(key); }

bool settingExists(const QString &key) { return QFileInfo::exists(settingsPath(key)); }

QString readSetting(const QString &key) { return readFile(settingsPath(key)); }

bool writeSetting(const QString &key, const QString &value, bool silent)
{
    return writeFile(settingsPath(key), value, silent);
}

void deleteSetting(const QString &key) { deleteFile(settingsPath(key)); }
