// New attribute, delete attribute and the attribute dialog's lists and OK rules.
#include "designer/attribute_editing.h"
#include "designer/new_att_dialog.h"
#include "designer/table_editing.h"
#include "documents/once_only_tips.h"
#include "properties/fill_props.h"
#include "designer_table.h"
#include "documents/trusted_folders.h"
#include "support/file_bytes.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using Answer = UiServices::Answer;

// The refusal text for no selection; the Table node's refusal is this same text after its own
// sentence.
const QString selectColumn =
    "Please select one of the columns in Table window, and then click this button.";

// Columns c1 (Text mapped to /r/x, with a style attribute), free (Text, unmapped) and
// code (XSL Code with an Xpath on its required attribute).
struct Attributes : DesignerTable {
    // Five property keys are stored for c1's style attribute, so DeleteAttribute can see which of
    // them a delete removes and which it leaves.
    Attributes()
    {
        addColumn("c1", "Text", "value", "/r/x");
        // Attribute nodes are keyed as column-attribute, which is how the tests select them, as in
        // nodeClick("c1-style").
        doc().tree.add("c1", "c1-style", "style");
        for (const char *property : {"Table", "Xpath", "XSL Code", "XSL Calculated", "Font"})
            doc().store.set(QString(property) + "-c1@style", "s");
        // free gets no Xpath, so its required attribute stays unmapped; the "free-value" refusal
        // in NewAttributeIsRefusedWhereItCannotBeAdded depends on this.
        addColumn("free", "Text", "value");
        // code has an Xpath, yet NewAttribute still refuses it because its type is XSL Code.
        addColumn("code", "XSL Code", "xslCode", "/r");
    }
};

} // namespace

// In each case a node is clicked and add is pressed. The test expects one refusal message, the
// queued dialog answer left in place, and no change to the store.
TEST(AttributeEditing, NewAttributeIsRefusedWhereItCannotBeAdded)
{
    // An empty selected key gets the selectColumn text alone, and the Table node gets it with a
    // prefix.
    const struct {
        const char *selected;
        QString message;
    } cases[] = {
        {"", selectColumn},
        {"Table", "Table is currently selected. " + selectColumn},
        {"free-value", "You must first map required attribute, before creating additional attributes."},
        {"code", "This is column calculated by XSL Code. Doubleclick xslCode attribute to edit XSL."},
    };
    // Each case builds a new fixture, so messages and answers from earlier cases cannot carry
    // over.
    for (const auto &c : cases) {
        Attributes t;
        // One answer is queued. If the dialog were shown it would take this answer, so a queue
        // size of one afterwards shows the dialog never opened.
        t.dialogs.newAtts = {{"title", false}};
        nodeClick(c.selected);
        // changesSince lists each set key as "key=value" and each removed key as "-key", as the
        // expectations below show.
        const auto before = Attributes::store();
        badd_Click();
        EXPECT_EQ(t.ui->messages, QStringList{c.message}) << c.selected;
        EXPECT_EQ(t.dialogs.newAtts.size(), 1u) << "the dialog is not shown";
        EXPECT_TRUE(Attributes::changesSince(before).isEmpty());
    }
}

// Three clicks use the queue in order: first a plain attribute, then one flagged for XSL, and the
// third finds the queue empty and is cancelled.
TEST(AttributeEditing, NewAttributeTakesTheDialogsAnswer)
{
    Attributes t;
    nodeClick("c1-style"); // an attribute stands for its column
    t.dialogs.newAtts = {{"title", false}, {"onclick", true}};
    badd_Click();
    // The new attribute is appended after the column's existing attributes.
    EXPECT_EQ(Attributes::childrenOf("c1"), (QStringList{"value", "style", "title"}));
    EXPECT_EQ(Attributes::value("Xpath-c1@title"), "");
    // A plain attribute gets an Xpath key with an empty value, not a missing key; the value check
    // above could not tell these apart, so this one is needed.
    EXPECT_TRUE(Attributes::doc().store.contains("Xpath-c1@title"));
    // The selection moves to the new attribute's node.
    EXPECT_EQ(Attributes::doc().selectedNodeKey, "c1-title");

    // With "Calculate with XSL code" the attribute starts with the column's Xpath and an
    // empty code, and its code editor opens.
    const auto before = Attributes::store();
    badd_Click();
    EXPECT_EQ(Attributes::changesSince(before),
              (QStringList{"XSL Calculated-c1@onclick=True", "XSL Code-c1@onclick=",
                           "Xpath-c1@onclick=/r/x"}));
    // The sheet call for the in-place button is what opens the code editor.
    EXPECT_EQ(t.sheet.calls.last(), "props_InplaceButtonDown") << "the code editor opens";
    // An added attribute's node shows the "attribute" image, while a column's first child shows
    // "requiredAttribute".
    EXPECT_EQ(Attributes::doc().tree.find("c1-onclick")->image, "attribute");

    // Cancelled: nothing changes.
    const auto unchanged = Attributes::store();
    badd_Click();
    EXPECT_TRUE(Attributes::changesSince(unchanged).isEmpty());
    // value, style, title and onclick; the cancelled click added nothing.
    EXPECT_EQ(Attributes::childrenOf("c1").size(), 4);
}

TEST(AttributeEditing, AnAttributeNameIsUsedOnlyOnceAndMustSuitTheKeys)
{
    Attributes t;
    nodeClick("c1");
    const auto before = Attributes::store();
    // Called directly, addAtt returns false for a name the column already has.
    EXPECT_FALSE(addAtt("style", "/q", AttributeKind::Xpath));
    EXPECT_EQ(t.ui->messages, QStringList{"This attribute already exists. Please choose another name."});
    EXPECT_TRUE(Attributes::changesSince(before).isEmpty());

    // Only XML names that suit the keys are taken; others stay in the dialog, which the
    // queue then cancels.
    const QString plus = "Attribute name can't have + sign in it. Please correct and try again.";
    const QString notXml = "Attribute name must be a valid XML name: letters, digits, '_' or '.', "
                           "not starting with a digit. Please correct and try again.";
    const struct {
        QString name;
        QString message; // "" for taken
    } cases[] = {
        {"data.x_2", ""}, {"_a", ""}, {"\u00e9t\u00e9", ""}, {"a+b", plus}, {"2tone", notXml},
        {"w=h", notXml}, {"a\"b", notXml}, {"a'b", notXml}, {"<a", notXml}, {"a::b", notXml}, {"xmlns", notXml},
        {"p:a", notXml}, {"a ", notXml}, {" ab", notXml}, {"a@b", notXml}, {"a-b", notXml},
        {".a", notXml}, {QString("a") + QChar(2) + "b", notXml}, {"a\tb", notXml},
    };
    // One fixture serves every case, so each accepted name stays as a child for the final check.
    // Messages are cleared on each pass so that each case is judged alone.
    for (const auto &c : cases) {
        t.ui->messages.clear();
        // c1 is clicked again each pass because an accepted name moves the selection onto the new
        // attribute.
        nodeClick("c1");
        // A refused name keeps the dialog open; it then finds the queue empty and is cancelled, so
        // a case never adds a second name.
        t.dialogs.newAtts = {{c.name, false}};
        badd_Click();
        // A name with '+' gets its own message. Every other refused name gets notXml, including
        // xmlns, a prefixed name, names with leading or trailing spaces and names containing
        // control characters.
        EXPECT_EQ(t.ui->messages, c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << c.name.toStdString();
    }
    // The accepted names appear in the order they were accepted, and non-ASCII letters are
    // allowed.
    EXPECT_EQ(Attributes::childrenOf("c1"),
              (QStringList{"value", "style", "data.x_2", "_a", "\u00e9t\u00e9"}));
}

// The refusals come first; the last case is declined at the confirmation question. Then a real
// delete is checked against the store and the tree.
TEST(AttributeEditing, DeleteAttribute)
{
    const struct {
        const char *selected;
        Answer answer;
        QString message;
    } refused[] = {
        {"", Answer::Yes, selectColumn},
        {"Table", Answer::Yes, "Table is currently selected. " + selectColumn},
        {"c1", Answer::Yes, "Please select an attribute and then try again."},
        {"c1-value", Answer::Yes, "Required attributed can't be deleted."},
        {"c1-style", Answer::No, ""},
    };
    // messages.value(0) is "" when no message was shown, which is what the declined case expects.
    for (const auto &r : refused) {
        Attributes t;
        nodeClick(r.selected);
        // A single answer is queued for the confirmation question; the refusals return before that
        // question is asked.
        t.ui->answers = {r.answer};
        const auto before = Attributes::store();
        bdel_Click();
        EXPECT_EQ(t.ui->messages.value(0), r.message) << r.selected;
        EXPECT_TRUE(Attributes::changesSince(before).isEmpty()) << r.selected;
    }
    Attributes t;
    nodeClick("c1");
    fillProps(); // the column's sheet, shown again after the delete, stores its defaults now
    nodeClick("c1-style");
    t.ui->answers = {Answer::Yes};
    const auto before = Attributes::store();
    bdel_Click();
    EXPECT_EQ(t.ui->questions, QStringList{"Are you sure you want to delete this attribute?"});
    // Four of the five keys the fixture set for style are removed; the Font key is not among the
    // changes.
    EXPECT_EQ(Attributes::changesSince(before),
              (QStringList{"-Table-c1@style", "-XSL Calculated-c1@style", "-XSL Code-c1@style",
                           "-Xpath-c1@style"}));
    EXPECT_EQ(Attributes::childrenOf("c1"), QStringList{"value"});
    // After the delete, the selection goes back to the attribute's column.
    EXPECT_EQ(Attributes::doc().selectedNodeKey, "c1");
}

// For each type the test checks the number of names, the first names, the last name and that no
// name repeats. XSL Code, Hidden Field and an unknown type get empty lists.
TEST(AttributeDialog, OffersTheNamesOfTheColumnsType)
{
    const struct {
        const char *type;
        int count;
        QStringList start;
        QString last;
    } cases[] = {
        {"Input Field", 20, {"size", "accesskey", "dir"}, "title"},
        {"Input Text Box (Textarea)", 23, {"rows", "cols", "accesskey"}, "title"},
        {"Select", 13, {"baseXpath", "optionValue", "accesskey"}, "title"},
        {"Submit Button", 24, {"submitURL", "value", "accept"}, "title"},
        {"Text", 22, {"accept", "accesskey", "dir"}, "value"},
        {"Text (HTML segment)", 22, {"accept", "accesskey", "dir"}, "value"},
        {"Web Link", 28, {"value", "accesskey", "charset"}, "type"},
        {"Image", 26, {"webLink", "target", "align"}, "width"},
        {"XSL Code", 0, {}, ""},
        {"Hidden Field", 0, {}, ""},
        {"nonsense", 0, {}, ""},
    };
    for (const auto &c : cases) {
        const QStringList names = attributeNamesFor(c.type);
        EXPECT_EQ(names.size(), c.count) << c.type;
        EXPECT_EQ(names.mid(0, c.start.size()), c.start) << c.type;
        // When count is 0, value(-1) returns an empty QString, which matches the empty last.
        EXPECT_EQ(names.value(c.count - 1), c.last) << c.type;
        // The set is the same size as the list only if no name appears twice.
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), c.count) << c.type;
    }
    // The full lists fix the order, which is not alphabetical; for example, "lang" comes before
    // "hreflang".
    EXPECT_EQ(attributeNamesFor("Web Link"),
              (QStringList{"value", "accesskey", "charset", "coords", "dir", "href", "lang",
                           "hreflang", "onblur", "onclick", "ondblclick", "onfocus", "onkeydown",
                           "onkeypress", "onkeyup", "onmousedown", "onmousemove", "onmouseout",
                           "onmouseover", "onmouseup", "rel", "rev", "shape", "style",
                           "tabindex", "target", "title", "type"}));
    EXPECT_EQ(attributeNamesFor("Input Field"),
              (QStringList{"size", "accesskey", "dir", "lang", "onblur", "onchange", "onclick",
                           "ondblclick", "onfocus", "onkeydown", "onkeypress", "onkeyup",
                           "onmousedown", "onmousemove", "onmouseout", "onmouseover",
                           "onmouseup", "onselect", "tabindex", "title"}));
}

// For a Call Table column the dialog offers "inputXML" and then the parameter names read from a
// .txi file. That file is named from the called table's reference and found relative to the
// calling table's folder.
TEST(AttributeDialog, OffersTheCalledTablesParameters)
{
    // As the cases show, p follows each parameter name and e closes each entry.
    const QString p = QChar(14), e = QChar(15);
    const struct {
        const char *reference;
        const char *file;      // the side file written, relative to the table's folder
        QString content;
        QStringList names;
    } cases[] = {
        {"t2.tvk", "t2.txi", "p1" + p + "1" + e + "p2" + p + e, {"inputXML", "p1", "p2"}},
        {"../lib/t2.old.tvk", "../lib/t2.txi", "q" + p + "x" + e, {"inputXML", "q"}},
        {"t2.tvk", "t2.txi", "p1" + p + "1" + e + "p2" + p + "2", {"inputXML", "p1"}},
        {"t2.tvk", "t2.txi", "", {"inputXML"}},
        {"t2.tvk", "other.txi", "p1" + p + e, {"inputXML"}},
        {"t2", "t2.txi", "p1" + p + e, {"inputXML"}},
        {"", ".txi", "p1" + p + e, {"inputXML"}},
    };
    for (const auto &c : cases) {
        Attributes t;
        Attributes::doc().tablePath = t.home.beside("a/t.tvk"); // calls no table of the data folder
        QDir(t.home.beside("")).mkpath("a");
        QDir(t.home.beside("")).mkpath("lib");
        trustFolder(t.home.beside("a"));
        // The path is relative to a/, so "../lib/t2.txi" is written into the lib folder made
        // above.
        ASSERT_TRUE(writeBytes(t.home.beside(QString("a/") + c.file), c.content.toUtf8()));
        t.addColumn("call", "Call Table", "table");
        Attributes::doc().store.set("Table-call@table", c.reference);
        nodeClick("call-table");
        NewAttDialog &dialog = newAttDialog();
        // initWin clears the XSL flag but keeps the typed name, and the checks below expect
        // exactly that.
        dialog.usexsl = true;
        dialog.attname = "kept";
        initWin(dialog);
        EXPECT_EQ(dialog.aname, c.names) << c.reference;
        EXPECT_FALSE(dialog.usexsl);
        EXPECT_EQ(dialog.attname, "kept");
    }
}

TEST(AttributeDialog, OkTakesTheListsOrTheTypedName)
{
    Attributes t;
    NewAttDialog dialog;
    dialog.aname = {"size", "title"};
    // result is cleared first, so each check sees only what the latest OK produced.
    const auto ok = [&] {
        dialog.result.clear();
        return bok_Click(dialog);
    };
    // With no list selection and no typed name, OK is refused.
    EXPECT_FALSE(ok());
    EXPECT_EQ(t.ui->messages, QStringList{"Please select from the list and then click this button."});
    attname_Change(dialog, "typed");
    dialog.selected = 1; // selecting does not clear the typed name
    EXPECT_TRUE(ok());
    // The list selection is taken rather than the typed name.
    EXPECT_EQ(dialog.result, "title");
    attname_Change(dialog, "ab");
    EXPECT_TRUE(ok());
    // A name typed after the selection is taken.
    EXPECT_EQ(dialog.result, "ab");
    bcloseit_Click(dialog);
    // Closing leaves an empty result.
    EXPECT_EQ(dialog.result, "");
}

// The stored code is only whitespace, so it counts as empty. The first click shows the tip, while
// the second click and the click on the required attribute add none.
TEST(AttributeEditing, AClickOnAnXslAttributeWithoutCodeShowsItsTipOnce)
{
    Attributes t;
    Attributes::doc().store.set("XSL Calculated-c1@style", "True");
    Attributes::doc().store.set("XSL Code-c1@style", " \r\n");
    nodeClick("c1-style");
    nodeClick("c1-style");
    nodeClick("c1-value");
    EXPECT_EQ(t.tips.balloons, QStringList{"XSL Code empty @ 1.template (39,25)"});
    // The marker file, named from the tip text followed by column@attribute, records that the tip
    // has been shown.
    EXPECT_TRUE(QFile::exists(tipMarkerPath("XSL Calculated but no Codec1@style")));
}
