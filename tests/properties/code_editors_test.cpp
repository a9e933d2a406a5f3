#include "documents/code_editor_pool.h"
#include "properties/input_parameters.h"
#include "properties/sheet_commands.h"
#include "sheet_fixture.h"
#include "support/scripted_ui.h"

namespace {

using Answer = UiServices::Answer;

class CodeEditors : public SheetTest {
protected:
    CodeEditors()
    {
        table.addColumn("c1", "Text", "/rows/row/v");
        table.addAttribute("c1", "title", "/rows/row/t");
    }
    // Opens the editor from the row's button on the node's sheet and types the code.
    int openAndType(const QString &node, const QString &caption, const QString &kind,
                    const QString &code)
    {
        select(node);
        selectSheetRow(caption);
        inplaceButtonDown();
        const int index = getXslEditor(node, kind);
        codeEditorState(index).code = code;
        return index;
    }
    ScopedScriptedUi ui;
};

} // namespace

TEST_F(CodeEditors, OneEditorPerNodeKindAndSlot)
{
    const int css = openAndType("c1", "CSS Style", "css", "");
    EXPECT_EQ(openAndType("c1", "CSS Style", "css", ""), css);
    EXPECT_NE(openAndType("c1", "Exclude Column If", "eliminate", ""), css);
    {
        const CurTableGuard other(1);
        EXPECT_NE(getXslEditor("c1", "css"), css);
    }
    EXPECT_EQ(slotEditors(0).size(), 2u);
}

TEST_F(CodeEditors, SaveCommitsToTheRowItsKindNames)
{
    // An attribute mapped by Xpath: its XSL code goes to "XSL Code", never to its Xpath.
    const int xsl = openAndType("c1-title", "XSL Code", "xsl", "<xsl:value-of select='a'/>");
    ASSERT_TRUE(saveCodeEditor(xsl).saved);
    EXPECT_EQ(stored("XSL Code-c1@title"), "<xsl:value-of select='a'/>");
    EXPECT_EQ(stored("Xpath-c1@title"), "/rows/row/t");
    // An attribute with neither Xpath nor code: nothing to ask, the code is saved.
    table.addAttribute("c1", "empty");
    const int undefined = openAndType("c1-empty", "XSL Code", "xsl", "<i/>");
    ASSERT_TRUE(saveCodeEditor(undefined).saved);
    EXPECT_EQ(stored("XSL Code-c1@empty"), "<i/>");
    EXPECT_EQ(stored("Xpath-c1@empty"), "");
    EXPECT_TRUE(ui->questions.isEmpty());

    const int css = openAndType("c1", "CSS Style", "css", "color:red");
    select("Table"); // the tree has moved on; the editor saves into its own node
    ASSERT_TRUE(saveCodeEditor(css).saved);
    EXPECT_EQ(stored("CSS Style-c1"), "color:red");
    EXPECT_EQ(codeEditorState(css).savedCode, "color:red");
}

// Mended: opening the Xpath or exclusion editor, or only leaving its row, stored the value
// without its line breaks and marked the table changed.
TEST_F(CodeEditors, RowsShowingCodeFlatStoreNothingUnedited)
{
    table.set("Xpath-c1@title", "/rows/row\n\t/t");
    table.set("Exclude Column If-c1", "a = 1\nor b");
    table.set("Exclude Row If-Table", "a\r\n= 1");
    const std::pair<const char *, const char *> rows[] = {
        {"c1-title", "Xpath"}, {"c1", "Exclude Column If"}, {"Table", "Exclude Row If"}};
    for (const auto &[node, caption] : rows) {
        select(node);
        selectSheetRow(caption);
        inplaceButtonDown();
        updateProps();
    }
    EXPECT_FALSE(doc().tableChanged);
    EXPECT_EQ(stored("Xpath-c1@title"), "/rows/row\n\t/t");
}

// Mended: "Table Scripts", whose editor loaded from a holder that Save left behind, and
// the rows showing their code flat reopened with old or flattened code; an Xpath saved
// with its lines joined was not stored.
TEST_F(CodeEditors, EveryRowsEditorReopensWithTheCodeSaved)
{
    table.set("Xpath-c1@title", "/rows/row\n/t");
    const struct {
        const char *node;
        const char *caption;
        const char *kind;
        const char *key;
        const char *code;
    } cases[] = {
        {"Table", "Table Scripts", "scripts", "Table Scripts-Table", "function f() {\n}"},
        {"Table", "CSS Style", "css", "CSS Style-Table", "width:200px;\ncolor:red"},
        {"c1", "CSS Style", "css", "CSS Style-c1", "margin:2px"},
        {"c1-title", "Xpath", "xpath", "Xpath-c1@title", "/rows/row/t"},
        {"c1-title", "XSL Code", "xsl", "XSL Code-c1@title", "<b>\n<xsl:value-of select='.'/></b>"},
        {"Table", "Exclude Row If", "eliminate", "Exclude Row If-Table", "a = 1\nor b"},
        {"c1", "Exclude Column If", "eliminate", "Exclude Column If-c1", "c\n= 2"},
        {"Table", "Row (Debug)", "debugTable_newColumn", "Row (Debug)-Table", "<i/>\n<b/>"},
        {"c1", "Column (Debug)", "debugTable_newAttribute", "Column (Debug)-c1", "<u/>\n<s/>"},
    };
    for (const auto &c : cases) {
        const int index = openAndType(c.node, c.caption, c.kind, c.code);
        const CodeSaveResult saved = saveBeforeClosing(index); // Save & Close
        ASSERT_TRUE(saved.saved && saved.syntax.ok) << c.caption;
        for (int reopened = 0; reopened < 2; ++reopened) { // "..." again on the same sheet
            selectSheetRow(c.caption);
            inplaceButtonDown();
            EXPECT_EQ(codeEditorState(index).code, c.code) << c.caption;
        }
        ASSERT_TRUE(saveCodeEditor(index).saved);
        EXPECT_EQ(stored(c.key), c.code) << c.caption;
    }

    select("Table");
    const QString list = packParameters({{"p", "1"}, {"q", ""}});
    commitParameterList(list);
    windows.calls.clear();
    selectSheetRow("XSLT Input Parameters");
    inplaceButtonDown();
    EXPECT_EQ(windows.calls.filter("inputParams"), QStringList{"inputParams " + list});
    EXPECT_TRUE(ui->questions.isEmpty());
}

TEST_F(CodeEditors, AnXpathChangedByHandIsFlagged)
{
    const int same = openAndType("c1-title", "Xpath", "xpath", "/rows/row/t");
    ASSERT_TRUE(saveCodeEditor(same).saved);
    EXPECT_EQ(stored("Xpath Changed Flag-c1-title"), "");
    codeEditorState(same).code = "/rows/row/u";
    ASSERT_TRUE(saveCodeEditor(same).saved);
    EXPECT_EQ(stored("Xpath Changed Flag-c1-title"), "True");
    EXPECT_EQ(stored("Xpath-c1@title"), "/rows/row/u");
}

TEST_F(CodeEditors, ASyntaxErrorStoresNothingAndKeepsTheEditorOpen)
{
    const int xsl = openAndType("c1-title", "XSL Code", "xsl", "<b>");
    const CodeSaveResult result = saveCodeEditor(xsl);
    EXPECT_FALSE(result.saved);
    EXPECT_FALSE(result.syntax.ok);
    EXPECT_EQ(stored("XSL Code-c1@title"), "");
    // Save & Close refuses it once and asks nothing; Yes in the close prompt tries to save.
    // Refused code keeps the window open.
    const qsizetype refusals = ui->messages.size();
    EXPECT_FALSE(saveBeforeClosing(xsl).syntax.ok);
    EXPECT_EQ(ui->messages.size(), refusals + 1);
    EXPECT_TRUE(ui->questions.isEmpty());
    ui->answers = {Answer::Yes};
    EXPECT_FALSE(checkChange(xsl));
    EXPECT_EQ(codeEditorState(xsl).code, "<b>");
}

// Mended: Save of an editor whose column was deleted said nothing, and Yes in its close
// prompt kept it open for good.
TEST_F(CodeEditors, AnEditorWhoseNodeIsGoneSaysSoAndCloses)
{
    const int css = openAndType("c1", "CSS Style", "css", "color:red");
    doc().tree.remove("c1");
    EXPECT_FALSE(saveCodeEditor(css).saved);
    EXPECT_EQ(ui->messages.value(0),
              "The column or attribute of this code no longer exists. The code cannot be saved.");
    ui->answers = {Answer::Yes};
    EXPECT_TRUE(checkChange(css));
    EXPECT_EQ(stored("CSS Style-c1"), "");
}

TEST_F(CodeEditors, TheClosePromptAsksOnlyAboutRealChanges)
{
    const int css = openAndType("c1", "CSS Style", "css", "");
    codeEditorState(css).code = " \r\n";
    EXPECT_TRUE(checkChange(css));
    codeEditorState(css).code = "color:blue";
    ui->answers = {Answer::Cancel, Answer::No};
    EXPECT_FALSE(checkChange(css));
    EXPECT_TRUE(checkChange(css));
    EXPECT_EQ(ui->questions.size(), 2);
    EXPECT_EQ(ui->questions[0], "Code has changed since last save. Do you want to save it?");
    EXPECT_EQ(stored("CSS Style-c1"), "");
}

TEST_F(CodeEditors, UnsavedEditorsAreSettledIntoTheirOwnSlot)
{
    const int css = openAndType("c1", "CSS Style", "css", "color:green");
    workspace().slotUsed[1] = true;
    workspace().curTable = 1; // another table is current when the program closes
    ui->answers = {Answer::Yes};
    EXPECT_TRUE(settleCodeEditors(-1));
    workspace().curTable = 0;
    EXPECT_EQ(stored("CSS Style-c1"), "color:green");
    EXPECT_EQ(workspace().tables[1].store.value("CSS Style-c1"), "");
    EXPECT_EQ(codeEditorState(css).savedCode, "color:green");

    codeEditorState(css).code = "color:blue";
    ui->answers = {Answer::Cancel};
    EXPECT_FALSE(settleCodeEditors(0));
    EXPECT_TRUE(settleCodeEditors(1)); // other slots' editors are not asked about
}

TEST_F(CodeEditors, AFullPoolRefusesWithAMessage)
{
    for (int i = 0; i < codeEditorPoolSize; ++i) {
        CodeEditorRecord &editor = workspace().xslEditForms[size_t(i)];
        editor.exists = true;
        editor.myElement = QString("n%1").arg(i);
        editor.myFunction = "css";
        editor.myTab = 0;
        codeEditorState(i).code = editor.myElement;
    }
    select("c1");
    selectSheetRow("CSS Style");
    windows.calls.clear();
    inplaceButtonDown();
    EXPECT_TRUE(windows.calls.filter("xslEdit").isEmpty());
    EXPECT_EQ(ui->messages.value(0),
              "All 121 code editors are in use. Please close a table to free its code editors.");
    for (int i = 0; i < codeEditorPoolSize; ++i)
        EXPECT_EQ(codeEditorState(i).code, QString("n%1").arg(i));
}

TEST_F(CodeEditors, InsertedReferences)
{
    table.set("XSLT Input Parameters-Table", QString("lang") + QChar(14) + "en" + QChar(15));
    EXPECT_EQ(parameterNames(), QStringList{"lang"});
    EXPECT_EQ(variableReference("lang", InsertForm::asxsl), "<xsl:value-of select='$lang'/>");
    EXPECT_EQ(variableReference(variableOf("Row Number"), InsertForm::asxpath), "$_rowNumber");
    const int xpath = openAndType("c1", "CSS Style", "css", "");
    table.set("Xpath-c1@value", "/root/item");
    EXPECT_EQ(xmlReference(xpath, "/root/item/price", InsertForm::asxpath), "price");
    EXPECT_EQ(xmlReference(xpath, "/root/item/price", InsertForm::asxsl),
              "<xsl:value-of select='price'/>");
}
