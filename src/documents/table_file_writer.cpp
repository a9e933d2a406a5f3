/*
 * Turns the current slot's table into the text of a table file and writes it. serializeTableWith
 * appends everything to one RecordWriter in a fixed order, and that order is the file's layout:
 * the XML path, the properties, the template, the windows, the slot's editors, the selection, and
 * then the side-file pieces. A record is two or three fields joined by fieldSeparator and closed
 * by recordEnd. writeTableFile clears tableChanged only after the write succeeds.
 */
#include "documents/table_file_writer.h"

#include "documents/add_string.h"
#include "documents/code_editor_pool.h"
#include "documents/column_types.h"
#include "documents/side_file_restore.h"
#include "documents/store_access.h"
#include "documents/table_file_format.h"
#include "documents/text_values.h"
#include "documents/text_files.h"
#include "documents/workspace.h"

namespace {

// Assembles the file in one AddString; every field loses its separators on the way.
class RecordWriter {
public:
    void field(const QString &text) { out.Add(cleanField(text)); }
    void mark(QChar separator) { out.Add(QString(separator)); }
    // raw and mark skip cleanField, so they are the only ways separators reach the output;
    // writeSidePieces cleans its text with cleanSidePiece before passing it.
    void raw(const QString &text) { out.Add(text); }
    void record(const QString &first, const QString &second)
    {
        field(first);
        mark(fieldSeparator);
        field(second);
        mark(recordEnd);
    }
    // For "a", "b", "c" this writes a, fieldSeparator, b, fieldSeparator, c, recordEnd.
    void record(const QString &first, const QString &second, const QString &third)
    {
        field(first);
        mark(fieldSeparator);
        record(second, third);
    }
    QString text() const { return out.GetStr(); }

private:
    AddString out;
};

void writeProperties(RecordWriter &out, const TableDocument &doc)
{
    // Writes one record per entry, key then text, in the store's entry order; an empty store
    // writes only sectionEnd.
    for (const PropertyStore::Entry &entry : doc.store.entries())
        out.record(entry.key, entry.text);
    out.mark(sectionEnd);
}

void writeTemplate(RecordWriter &out, const TableDocument &doc)
{
    // Without a root the section is empty but still closed. Each column record starts with
    // tableKey, and each of its attributes follows with the column's key as its first field.
    if (const StructureTree::Node *root = doc.tree.root()) {
        for (const auto &column : root->children) {
            out.record(StructureTree::tableKey, column->key, column->text);
            for (const auto &attribute : column->children)
                out.record(column->key, attribute->key, attribute->text);
        }
    }
    out.mark(sectionEnd);
}

void writeSize(RecordWriter &out, const WindowGeometry &geometry)
{
    out.record(formatSingle(geometry.height), formatSingle(geometry.width));
}

void writePlace(RecordWriter &out, const WindowGeometry &geometry)
{
    out.record(formatSingle(geometry.left), formatSingle(geometry.top));
}

// Writes all sizes in windowFileOrder before all places, then a fixed run of records. This section
// writes no sectionEnd, so its records run straight into the editors'.
void writeWindows(RecordWriter &out, TableDocument &doc)
{
    for (SlotWindow window : windowFileOrder)
        writeSize(out, doc.geometryOf(window));
    for (SlotWindow window : windowFileOrder)
        writePlace(out, doc.geometryOf(window));
    out.record(doc.xslFileName, doc.xslFileDir);
    out.record(QString(), doc.xmlText);
    out.record(QString(), QString());
    out.record(QString::number(doc.autoReload), QStringLiteral("0"));
    // Without an XML path every window is recorded as shown, whatever its own flag.
    const bool noXml = doc.xmlPath.isEmpty();
    for (SlotWindow window : windowFileOrder)
        out.record(flagText(noXml || doc.shown(window)), QString());
    out.record(doc.xmlNodeIndex < 0 ? QString() : QString::number(doc.xmlNodeIndex), QString());
}

// Writes each editor of the slot in slotEditors order as four records. Unlike the windows, an
// editor's shown flag is written false when there is no XML path.
void writeEditors(RecordWriter &out, const TableDocument &doc, int slot)
{
    const Workspace &ws = workspace();
    for (int index : slotEditors(slot)) {
        const CodeEditorRecord &editor = ws.xslEditForms[size_t(index)];
        out.record(editor.myElement, editor.myFunction);
        writeSize(out, editor.geometry);
        writePlace(out, editor.geometry);
        out.record(flagText(!doc.xmlPath.isEmpty() && editor.xslEditShown), QString());
    }
    out.mark(sectionEnd);
}

// The text of the column the selection belongs to: the table, a column, or the column of
// a selected attribute; "" when nothing is selected.
QString currentColumnText(const TableDocument &doc)
{
    const StructureTree::Node *node = doc.tree.find(doc.selectedNodeKey);
    if (!node || doc.selectedNodeKey.isEmpty())
        return {};
    if (nodeKind(*node) == NodeKind::Attribute && node->parent)
        node = node->parent;
    return node->text;
}

void writeSelection(RecordWriter &out, const TableDocument &doc)
{
    const Workspace &ws = workspace();
    out.record(currentColumnText(doc), doc.selectedPropertyCaption);
    out.record(QString(), flagText(ws.showDetails));
    out.record(QString(), QString::number(doc.rowLimitIndex));
    out.record(QString::number(ws.savedActiveSlot), QString());
}

void writeSidePieces(RecordWriter &out, const QStringList &pieces)
{
    // Pieces are framed by sideFileMark on both sides; with three extensions the output is mark,
    // p0, mark, p1, mark, p2, mark. The count follows sideFileExtensions, so a short list yields
    // empty pieces.
    out.mark(sideFileMark);
    for (qsizetype i = 0; i < sideFileExtensions().size(); ++i) {
        out.raw(cleanSidePiece(pieces.value(i)));
        out.mark(sideFileMark);
    }
}

} // namespace

// Returns one piece per extension, in writeSidePieces' order. A piece is empty when the table has
// no name or its file is absent.
QStringList readSideFiles()
{
    const int slot = workspace().curTable;
    QStringList pieces;
    const QString name = getTableName(slot);
    for (const QString &extension : sideFileExtensions()) {
        const QString path = getTableDir(slot) + name + extension; // the table's own
        pieces.append(!name.isEmpty() && sideFileExists(path) ? readFile(path) : QString());
    }
    return pieces;
}

QString serializeTable() { return serializeTableWith(readSideFiles()); }

QString serializeTableWith(const QStringList &sidePieces)
{
    Workspace &ws = workspace();
    TableDocument &doc = ws.current();
    RecordWriter out;
    // The first section is the XML path alone, as one field.
    out.field(doc.xmlPath);
    out.mark(sectionEnd);
    writeProperties(out, doc);
    writeTemplate(out, doc);
    writeWindows(out, doc);
    writeEditors(out, doc, ws.curTable);
    writeSelection(out, doc);
    writeSidePieces(out, sidePieces);
    return out.text();
}

bool writeTableFile(const QString &path) { return writeTableFile(path, readSideFiles()); }

bool writeTableFile(const QString &path, const QStringList &sidePieces)
{
    if (!writeFile(path, serializeTableWith(sidePieces), false))
        return false;
    // A failed write was already reported by writeFile (silent is false) and leaves the document
    // marked changed.
    workspace().current().tableChanged = false;
    return true;
}
