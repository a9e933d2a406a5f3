/*
 * Links the items of the current column's called interface to XPath expressions, with everything
 * kept as string keys in the store. callInterfaceRows reads the interface text for the column's
 * table and pairs each item name with the xpath stored for it. It also writes each item's
 * description under a numbered temporary key, which callItemDescription reads back.
 * saveCallMapping writes rows back under the same keys, so the reads and the save must see the
 * same current column. mapCallItem runs both steps for a single item.
 */
#include "publishing/call_mapping.h"

#include "documents/trusted_folders.h"
#include "documents/interface_text.h"
#include "documents/once_only_tips.h"
#include "documents/store_access.h"
#include "documents/string_helpers.h"
#include "documents/side_file_restore.h"
#include "documents/tree_selection.h"
#include "documents/workspace.h"
#include "platform/ui/ui_services.h"
#include "properties/called_table_interface.h"
#include "publishing/interface_tips.h"

namespace {

// The current column followed by "@table"; "" without a column.
QString callOwner()
{
    const StructureTree::Node *column = currentColumn();
    // The tree's root counts as no column, so it owns no mappings and every caller stops on the
    // empty result.
    if (!column || column == workspace().current().tree.root())
        return {};
    return column->text + QStringLiteral("@table");
}

// The name goes through stripIndent here, and mapCallItem compares stripped names, so both reach
// the same key; with owner "price@table" and a stripped name "total" the key is "Call
// Xpath-price@table-total".
QString mappingKey(const QString &owner, const QString &name)
{
    return QStringLiteral("Call Xpath-") + owner + QChar('-') + stripIndent(name);
}

QString temporaryKey(int i) { return QStringLiteral("Temporary Interface-") + QString::number(i); }

} // namespace

QList<CallMappingRow> callInterfaceRows()
{
    const QString owner = callOwner();
    if (owner.isEmpty())
        return {};
    // The interface file is found from the owner's stored "Table-<owner>" key and the current
    // table's folder; an empty path means there is no interface, so there are no rows.
    const QString ticPath = calledInterfacePath(getKey(QStringLiteral("Table-") + owner),
                                                getTableDir(workspace().curTable));
    if (ticPath.isEmpty())
        return {};
    QList<CallMappingRow> rows;
    const QList<InterfaceItem> items =
        readInterfaceText(readSideFile(currentTableFileGate(), ticPath)).items;
    for (const InterfaceItem &item : items) {
        rows.append({item.name, getKey(mappingKey(owner, item.name))});
        // rows.size() right after the append is the item's 1-based position, so the first
        // description goes to "Temporary Interface-1".
        setKey(temporaryKey(int(rows.size())), item.description, false);
    }
    return rows;
}

// i is 1-based, matching the keys written by callInterfaceRows; the dialog passes its row plus
// one.
QString callItemDescription(int i) { return getKey(temporaryKey(i)); }

bool askClearMappings()
{
    // Only an explicit Yes counts; No and Cancel both give false.
    return ui().askYesNoCancel(QStringLiteral("Are you sure you want to delete all Xpath Item Mappings?"))
           == UiServices::Answer::Yes;
}

bool saveCallMapping(const QList<CallMappingRow> &rows, bool allCleared)
{
    const QString owner = callOwner();
    // Without rows or without an owner nothing is written and false tells the caller so.
    if (rows.isEmpty() || owner.isEmpty())
        return false;
    bool mapped = false;
    for (const CallMappingRow &row : rows) {
        // Every row is written, an empty xpath too, which replaces a mapping that was stored
        // before with "".
        setKey(mappingKey(owner, row.name), row.xpath, true);
        mapped = mapped || !row.xpath.isEmpty();
    }
    const QString used = QStringLiteral("Interface Used-") + owner;
    if (allCleared)
        setKey(used, QStringLiteral("False"), true);
    // The tip appears only when at least one row has an xpath while the owner's "Interface Used-"
    // key reads "False", including when allCleared has just set it.
    if (mapped && getKey(used) == QStringLiteral("False"))
        showTipAtControl(tipControl(SlotWindow::Rep, QStringLiteral("template")),
                         interface_tips::enablingInterface());
    runIfAutoRun();
    return true;
}

bool mapCallItem(const QString &item, const QString &xpath)
{
    QList<CallMappingRow> rows = callInterfaceRows();
    bool found = false;
    for (CallMappingRow &row : rows) {
        // Every row whose stripped name equals item gets the xpath; the full list is then saved,
        // rewriting the other rows with their stored values.
        if (stripIndent(row.name) == item) {
            row.xpath = xpath;
            found = true;
        }
    }
    return found && saveCallMapping(rows, false);
}
