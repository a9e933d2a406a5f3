/*
 * Keeps one CodeEditorState per pool slot, indexed like workspace().xslEditForms, and drives the
 * editors' life through it. openCodeEditor claims a slot through getXslEditor and loads the code
 * into both code and savedCode. saveCodeEditor checks the syntax first. It then writes the code
 * into the node's property-sheet row by replaying a sheet edit: select the node and row, fill,
 * put, commit. checkChange and settleCodeEditors decide whether editors may close by comparing
 * code with savedCode. The rest builds the "$name" or xsl:value-of references the editor window
 * inserts.
 */
#include "properties/code_editors.h"

#include "documents/code_editor_pool.h"
#include "documents/column_types.h"
#include "documents/store_access.h"
#include "documents/string_helpers.h"
#include "documents/views/property_sheet_view.h"
#include "documents/workspace.h"
#include "generator/code_field_fault.h"
#include "generator/stylesheet_header.h"
#include "generator/value_code.h"
#include "platform/ui/ui_services.h"
#include "properties/commit_props.h"
#include "properties/fill_props.h"
#include "properties/mapping_entry.h"
#include "properties/property_keys.h"
#include "properties/property_sheets.h"
#include "properties/remembered_row.h"
#include "properties/sheet_selection.h"

#include <array>

namespace {

using Node = StructureTree::Node;

// Indexes are not range-checked anywhere here, so callers must pass 0 to codeEditorPoolSize - 1.
std::array<CodeEditorState, codeEditorPoolSize> states;

// The Xpath the edited node's values are relative to.
QString contextXpath(const Node &node)
{
    // Non-column nodes keep their Xpath under their own property key. A column's context key is
    // "Xpath-", the column key, "@" and the main attribute of the type stored under "Type-" and
    // the key.
    if (nodeKind(node) != NodeKind::Column)
        return getKey(propertyKey(QStringLiteral("Xpath"), node));
    return getKey(QStringLiteral("Xpath-") + node.key + QChar('@') +
                  mainAttributeOf(getKey(QStringLiteral("Type-") + node.key)));
}

// The selection calls come first (node, the row that opened the editor, fill, update), so that
// selectX and putIntoRow act on the sheet they set up.
bool saveInOwnSlot(int index, const CodeEditorRecord &editor)
{
    CodeEditorState &state = states[size_t(index)];
    TableDocument &doc = workspace().current();
    const Node *node = doc.tree.find(editor.myElement);
    if (!node)
        return false;
    selectTreeNode(editor.myElement);
    selectProperty(state.propCaption);
    rememberProperty();
    fillProps();
    updateProps();
    const QString row = rowOfKind(editor.myFunction, nodeKind(*node) == NodeKind::Table);
    // A kind with no row (rowOfKind gives "") or a refused put ends here with savedCode untouched,
    // so the editor still counts as changed.
    if (!selectX(row) || !putIntoRow(row, state.code))
        return false;
    currentSheet().layout.findItem(row)->value = state.code;
    showSelectedRow();
    // The comparison uses savedCode before it is overwritten below, so saving Xpath code equal to
    // what was last saved sets no flag.
    if (editor.myFunction == QLatin1String("xpath") && state.code != state.savedCode)
        setKey(QStringLiteral("Xpath Changed Flag-") + editor.myElement, QStringLiteral("True"),
               true);
    // From here checkChange sees this editor as unchanged until the next keystroke.
    state.savedCode = state.code;
    updateProps();
    if (PropertySheetView *sheet = workspace().currentViews().allProp)
        sheet->showSheet();
    return true;
}

// The edited field as generation names it, checked as what it holds. Code whose node is gone
// is not checked: the save says that it has nowhere to go.
XslSyntaxResult checkEditedCode(const CodeEditorRecord &editor, const QString &code)
{
    const Node *node = workspace().current().tree.find(editor.myElement);
    if (!node)
        return {};
    const NodeKind kind = nodeKind(*node);
    // A table node has no column, and only an attribute node names an attribute (its text).
    // Together they choose the field's name and whether the code is checked as an Xpath expression
    // or as XSL.
    const QString column = kind == NodeKind::Table ? QString() : columnOf(*node).text;
    const QString attribute = kind == NodeKind::Attribute ? node->text : QString();
    const CodeField field{rowOfKind(editor.myFunction, kind == NodeKind::Table),
                          fieldOwner(column, attribute), code};
    if (fieldKind(field.caption, column, attribute) == FieldKind::Xpath)
        return checkXpathSyntaxOf(code, namedField(field));
    return checkXslSyntax(code, namedField(field));
}

} // namespace

CodeEditorState &codeEditorState(int index) { return states[size_t(index)]; }

bool openCodeEditor(const QString &kind, const QString &code, const QString &caption)
{
    Workspace &ws = workspace();
    // getXslEditor finds or claims the slot for this node and kind; a negative index means every
    // slot is taken.
    const int index = getXslEditor(ws.current().selectedNodeKey, kind);
    if (index < 0) {
        ui().message(QStringLiteral("All %1 code editors are in use. Please close a table to "
                                    "free its code editors.")
                         .arg(codeEditorPoolSize));
        return false;
    }
    CodeEditorState &state = states[size_t(index)];
    // Loading the same text into code and savedCode makes a freshly opened editor count as
    // unchanged. propCaption remembers the row saveInOwnSlot must reselect.
    state.code = code;
    state.savedCode = code;
    state.propCaption = ws.current().selectedPropertyCaption;
    ws.xslEditForms[size_t(index)].opened = true;
    if (PropertySheetView *sheet = ws.currentViews().allProp)
        sheet->showCodeEditor(index, caption);
    return true;
}

QString rowOfKind(const QString &kind, bool onTable)
{
    static const std::pair<const char *, const char *> rows[] = {
        {"xsl", "XSL Code"},
        {"scripts", "Table Scripts"},
        {"css", "CSS Style"},
        {"xpath", "Xpath"},
        {"debugTable_newColumn", "Row (Debug)"},
        {"debugTable_newAttribute", "Column (Debug)"},
    };
    // "eliminate" is handled before the table because its row depends on onTable. Any kind not
    // listed gives "".
    if (kind == QLatin1String("eliminate"))
        return onTable ? QStringLiteral("Exclude Row If") : QStringLiteral("Exclude Column If");
    for (const auto &[name, row] : rows)
        if (kind == QLatin1String(name))
            return QString::fromLatin1(row);
    return {};
}

CodeSaveResult saveCodeEditor(int index)
{
    const CodeEditorRecord &editor = workspace().xslEditForms[size_t(index)];
    // The guard is given the editor's own slot while its record exists, otherwise the current
    // table, for the whole save.
    const CurTableGuard guard(editor.exists ? editor.myTab : workspace().curTable);
    CodeSaveResult result;
    result.syntax = checkEditedCode(editor, states[size_t(index)].code);
    // A syntax refusal returns before anything is stored and without the message below; saved
    // stays false.
    if (!result.syntax.ok)
        return result;
    if (editor.exists)
        result.saved = saveInOwnSlot(index, editor);
    // This is reached both when the record no longer exists and when saveInOwnSlot failed; either
    // way the user gets the same message.
    if (!result.saved)
        ui().message(QStringLiteral("The column or attribute of this code no longer exists. The "
                                    "code cannot be saved."));
    return result;
}

CodeSaveResult saveBeforeClosing(int index)
{
    const CodeSaveResult result = saveCodeEditor(index);
    CodeEditorState &state = states[size_t(index)];
    // Every syntax-accepted result marks the code saved, stored or not, so the close that follows
    // does not ask again and code whose node is gone is dropped.
    if (result.syntax.ok)
        state.savedCode = state.code; // saved, or given up with its column or attribute
    return result;
}

bool checkChange(int index)
{
    CodeEditorState &state = states[size_t(index)];
    // Leading and trailing blanks are ignored, so adding only a trailing newline closes without a
    // question.
    if (trimWhiteVar(state.code) == trimWhiteVar(state.savedCode))
        return true;
    switch (ui().askYesNoCancel(
        QStringLiteral("Code has changed since last save. Do you want to save it?"))) {
    case UiServices::Answer::Yes:
        return saveBeforeClosing(index).syntax.ok;
    case UiServices::Answer::No:
        state.savedCode = state.code;
        return true;
    // Cancel, or any other answer, keeps the editor open and its change unsaved.
    default:
        return false;
    }
}

bool settleCodeEditors(int slot)
{
    const Workspace &ws = workspace();
    for (int i = 0; i < codeEditorPoolSize; ++i) {
        const CodeEditorRecord &editor = ws.xslEditForms[size_t(i)];
        // The loop stops at the first cancel or refused save, so editors later in the pool are not
        // asked. Slot -1 covers every opened editor.
        if (editor.opened && (slot < 0 || editor.myTab == slot) && !checkChange(i))
            return false;
    }
    return true;
}

const QStringList &predefinedVariables()
{
    static const QStringList items = {QStringLiteral("Row Number"),
                                      QStringLiteral("Column Number"),
                                      QStringLiteral("Column Name"), QStringLiteral("Table Name")};
    return items;
}

QString variableOf(const QString &item)
{
    static const char *const names[] = {"_rowNumber", "_columnNumber", "_columnName",
                                        "_tableName"};
    const qsizetype at = predefinedVariables().indexOf(item);
    // names runs parallel to predefinedVariables(): "Column Name" at index 2 gives "_columnName".
    // An unknown item gives "".
    return at < 0 ? QString() : QString::fromLatin1(names[at]);
}

// For "x", asxpath gives "$x" and asxsl gives <xsl:value-of select='$x'/>.
QString variableReference(const QString &name, InsertForm form)
{
    if (form == InsertForm::asxpath)
        return QChar('$') + name;
    return QStringLiteral("<xsl:value-of select='$") + name + QStringLiteral("'/>");
}

QString xmlReference(int index, const QString &target, InsertForm form)
{
    const CodeEditorRecord &editor = workspace().xslEditForms[size_t(index)];
    const Node *node = workspace().current().tree.find(editor.myElement);
    // If the editor's node is gone, the target is made relative to an empty context, and
    // relativeXpath decides what that yields.
    const QString reference = relativeXpath(node ? contextXpath(*node) : QString(), target);
    if (form == InsertForm::asxpath)
        return reference;
    return QStringLiteral("<xsl:value-of select='") + reference + QStringLiteral("'/>");
}

QStringList parameterNames()
{
    QStringList names;
    for (const InputParameter &parameter : inputParameters())
        names << parameter.name;
    return names;
}
