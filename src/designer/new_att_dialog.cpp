/*
 * Offers the attribute names a new attribute of the current column may take, chosen by the
 * column's type, and checks the name the user picks or types before it becomes the dialog's
 * result. initWin fills `aname` from the column's "Type-" key and clears `selected`;
 * attname_Change records typed text and drops any list choice; bok_Click takes the listed name at
 * `selected` when that index is in range, else the typed text, then validates it. A "Call Table"
 * column lists "inputXML" plus the input parameters read from the called table's ".txi" side file.
 */
#include "designer/new_att_dialog.h"

#include "designer/table_editing.h"
#include "documents/trusted_folders.h"
#include "documents/path_helpers.h"
#include "documents/side_file_restore.h"
#include "documents/store_access.h"
#include "documents/workspace.h"
#include "generator/stylesheet_header.h"
#include "platform/ui/ui_services.h"

#include <libxml/tree.h>

namespace {

// The ten mouse and key event attributes in alphabetical order; the lists below slot "onfocus"
// after mid(0, 2) (onclick, ondblclick) and before mid(2), so each list stays alphabetical.
const QStringList mouseAndKeyEvents{
    "onclick",     "ondblclick",  "onkeydown",  "onkeypress", "onkeyup",  "onmousedown",
    "onmousemove", "onmouseout",  "onmouseover", "onmouseup"};

QStringList inputFieldNames()
{
    return QStringList{"size", "accesskey", "dir", "lang", "onblur", "onchange"} +
           mouseAndKeyEvents.mid(0, 2) + QStringList{"onfocus"} + mouseAndKeyEvents.mid(2) +
           QStringList{"onselect", "tabindex", "title"};
}

QStringList textareaNames()
{
    return QStringList{"rows", "cols", "accesskey", "dir", "disabled", "lang", "onblur", "onchange"} +
           mouseAndKeyEvents.mid(0, 2) + QStringList{"onfocus"} + mouseAndKeyEvents.mid(2) +
           QStringList{"onselect", "readonly", "tabindex", "title"};
}

QStringList selectNames()
{
    return {"baseXpath", "optionValue", "accesskey", "dir",    "disabled", "lang", "multiple",
            "onblur",    "onchange",    "onfocus",   "size",   "tabindex", "title"};
}

QStringList submitButtonNames()
{
    return QStringList{"submitURL", "value",    "accept", "accesskey", "dir",
                       "disabled",  "lang",     "onblur", "onchange"} +
           mouseAndKeyEvents.mid(0, 2) + QStringList{"onfocus"} + mouseAndKeyEvents.mid(2) +
           QStringList{"onselect", "size", "tabindex", "title"};
}

QStringList textNames()
{
    return QStringList{"accept", "accesskey", "dir", "disabled", "lang", "maxlength"} +
           mouseAndKeyEvents +
           QStringList{"readonly", "size", "style", "tabindex", "title", "value"};
}

// The first part already names onclick and ondblclick, so only mid(2), the other eight events, is
// added.
QStringList webLinkNames()
{
    return QStringList{"value", "accesskey", "charset", "coords", "dir",   "href",
                       "lang",  "hreflang",  "onblur",  "onclick", "ondblclick", "onfocus"} +
           mouseAndKeyEvents.mid(2) +
           QStringList{"rel", "rev", "shape", "style", "tabindex", "target", "title", "type"};
}

QStringList imageNames()
{
    return QStringList{"webLink", "target", "align",  "alt",      "border", "height",
                       "hspace",  "ismap",  "lang",   "longdesc"} +
           mouseAndKeyEvents +
           QStringList{"src", "style", "title", "usemap", "vspace", "width"};
}

// The called table's side file that lists its input parameters: the reference's folder,
// its file name up to the first ".", and ".txi"; "" when the file name holds no ".".
QString parameterFileOf(const QString &reference)
{
    // Example: "tables/calc.v1.tbl" gives the file name "calc.v1.tbl", the folder "tables/" and
    // the result "tables/calc.txi".
    const QString fileName = getFileName(reference);
    if (!fileName.contains(QChar('.')))
        return {};
    const QString folder = reference.left(reference.size() - fileName.size());
    return folder + fileName.left(fileName.indexOf(QChar('.'))) + QStringLiteral(".txi");
}

} // namespace

NewAttDialog &newAttDialog()
{
    // A function-local static: every caller shares one dialog, built on the first call.
    static NewAttDialog dialog;
    return dialog;
}

QStringList attributeNamesFor(const QString &type)
{
    // Exact, case-sensitive matches; both "Text" kinds share one list, and any other type,
    // including "" when no column is selected, gives an empty list.
    if (type == QLatin1String("Input Field"))
        return inputFieldNames();
    if (type == QLatin1String("Input Text Box (Textarea)"))
        return textareaNames();
    if (type == QLatin1String("Select"))
        return selectNames();
    if (type == QLatin1String("Submit Button"))
        return submitButtonNames();
    if (type == QLatin1String("Text") || type == QLatin1String("Text (HTML segment)"))
        return textNames();
    if (type == QLatin1String("Web Link"))
        return webLinkNames();
    if (type == QLatin1String("Image"))
        return imageNames();
    if (type == QLatin1String("Call Table"))
        return QStringList{"inputXML"} + calledTableParameters();
    return {};
}

QStringList calledTableParameters()
{
    const StructureTree::Node *column = currentColumn();
    if (!column)
        return {};
    // The called table is read from the key "Table-<column>@table"; a reference without a "."
    // yields no side file and so no parameters.
    const QString file =
        parameterFileOf(getKey(QStringLiteral("Table-") + column->text + QStringLiteral("@table")));
    if (file.isEmpty())
        return {};
    QStringList names;
    // The side file's path is resolved against the current table's folder and read through the
    // current table's file gate; names keep the file's order.
    const QString path = resolvedPath(file, getTableDir(workspace().curTable));
    for (const InputParameter &parameter : parseInputParameters(readSideFile(currentTableFileGate(), path)))
        names.append(parameter.name);
    return names;
}

void initWin(NewAttDialog &dialog)
{
    dialog.usexsl = false;
    const StructureTree::Node *column = currentColumn();
    dialog.aname = attributeNamesFor(column ? getKey(QStringLiteral("Type-") + column->text) : QString());
    // -1 means no list choice, so bok_Click falls back to the typed name.
    dialog.selected = -1;
}

bool bok_Click(NewAttDialog &dialog)
{
    QString answer;
    // The range check keeps a stale index from a refilled list from being used; a valid list
    // choice wins over typed text.
    if (dialog.selected >= 0 && dialog.selected < dialog.aname.size())
        answer = dialog.aname[dialog.selected];
    else if (!dialog.attname.isEmpty())
        answer = dialog.attname;
    else {
        ui().message(QStringLiteral("Please select from the list and then click this button."));
        // Neither a choice nor text: the result is left as it was.
        return false;
    }
    if (!isAcceptableAttributeName(answer))
        return false;
    dialog.result = answer;
    return true;
}

void bcloseit_Click(NewAttDialog &dialog) { dialog.result.clear(); }

void attname_Change(NewAttDialog &dialog, const QString &text)
{
    // Typing drops the list choice, so the typed text is what bok_Click takes.
    dialog.attname = text;
    dialog.selected = -1;
}

bool isAcceptableAttributeName(const QString &name)
{
    // The '+' check runs first so that case gets its own message; the XML name check below then
    // gives the general one.
    if (name.contains(QChar('+'))) {
        ui().message(QStringLiteral(
            "Attribute name can't have + sign in it. Please correct and try again."));
        return false;
    }
    // An XML name without a prefix, and not the namespace declaration's "xmlns"; no "-"
    // either, which joins a column and its attribute in a node key.
    if (xmlValidateNCName(reinterpret_cast<const xmlChar *>(name.toUtf8().constData()), 0) != 0 ||
        name == QLatin1String("xmlns") || name.contains(QChar('-'))) {
        // This one message covers a non-NCName, "xmlns" and a name with "-"; for example "my-att"
        // is a valid NCName yet refused here.
        ui().message(QStringLiteral("Attribute name must be a valid XML name: letters, digits, "
                                    "'_' or '.', not starting with a digit. Please correct and "
                                    "try again."));
        return false;
    }
    return true;
}
