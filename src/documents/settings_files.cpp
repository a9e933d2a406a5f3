/*
 * Maps each setting key to one file under the data folder and reads, writes, tests or deletes that
 * file through the shared text-file helpers.
 */
#include "documents/settings_files.h"

#include "documents/path_helpers.h"
#include "documents/text_files.h"
#include "platform/files/folder_paths.h"

#include <QDir>
#include <QFileInfo>

// mkpath also returns true when the folder already exists, so callers may call this before every
// write.
bool ensureDataFolder() { return QDir().mkpath(dataFolderPath()); }

QString settingsPath(const QString &key) { return pathInFolder(dataFolderPath(), slashPath(key)); }

bool settingExists(const QString &key) { return QFileInfo::exists(settingsPath(key)); }

QString readSetting(const QString &key) { return readFile(settingsPath(key)); }

bool writeSetting(const QString &key, const QString &value, bool silent)
{
    return writeFile(settingsPath(key), value, silent);
}

void deleteSetting(const QString &key) { deleteFile(settingsPath(key)); }
