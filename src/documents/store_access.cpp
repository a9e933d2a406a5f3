/*
 * Thin accessors over the property store of the current slot, plus helpers that read a slot's
 * table path and start the preview when auto-reload is on. Every call goes through workspace(), so
 * whichever slot is current at the time of the call decides the table that is read or changed.
 */
#include "documents/store_access.h"

#include "documents/path_helpers.h"
#include "documents/string_helpers.h"
#include "documents/views/preview_view.h"
#include "documents/workspace.h"

void setKey(const QString &key, const QString &value, bool markChanged)
{
    TableDocument &doc = workspace().current();
    if (markChanged)
        doc.tableChanged = true;
    doc.store.set(key, value);
}

void removeKey(const QString &key)
{
    TableDocument &doc = workspace().current();
    doc.tableChanged = true;
    doc.store.remove(key);
}

QString getKey(const QString &key) { return workspace().current().store.value(key); }

QString pluginCommandLine()
{
    // Only the exact text "True" turns the plug-in on; any other value, including "" for a missing
    // key, means the built-in processor.
    if (getKey(QStringLiteral("Use Plug In XSLT-Table")) != u"True")
        return {};
    return getKey(QStringLiteral("XSLT Command Line-Table"));
}

QString getKeyFlat(const QString &key)
{
    QString value = getKey(key);
    stripBreaks(value);
    return value;
}

void getKeyTo(const QString &key, QString &target) { target = getKey(key); }

QString getTableName(int slot) { return getBaseName(workspace().tables[size_t(slot)].tablePath); }

QString getTableDir(int slot) { return getDir(workspace().tables[size_t(slot)].tablePath); }

void runIfAutoRun()
{
    Workspace &ws = workspace();
    PreviewView *preview = ws.currentViews().result;
    // Runs only when autoReload is exactly 1 and the slot has a preview view.
    if (ws.current().autoReload == 1 && preview)
        preview->runit_Click();
}
