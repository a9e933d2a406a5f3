// What each column type writes inside its column loop, written out by hand.
#include "generator/column_attributes.h"
#include "generator/program_page_scripts.h"
#include "generator/xsl_generator.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

namespace {

// Each test adds columns and attributes to the fixture's table, then compares the text body() cuts
// from the generated stylesheet with the full text it expects.
class ColumnBodies : public ::testing::Test {
protected:
    // The text between the column's type comment and the end of its column loop, or of
    // its cell when the type has no column loop.
    QString body(const QString &column)
    {
        // The type is read back from its stored key, so the start marker matches what the
        // generator wrote: a Text column c is found after "<!-- Column c as: Text -->".
        const QString type = getKey("Type-" + column);
        // The stylesheet is built again on every call, so a body taken after addAttribute or set
        // shows the change.
        QString text = between(buildXslCode(false), "<!-- Column " + column + " as: " + type + " -->",
                               "<!-- End of table cell -->");
        // A column loop closes with "</xsl:for-each>" just before the cell ends; dropping those 15
        // characters leaves the loop's end comment last, while a Select body ending in "</select>"
        // is kept whole.
        if (text.endsWith("</xsl:for-each>"))
            text.chop(int(qstrlen("</xsl:for-each>")));
        return text;
    }
    TableFixture table;
};

const QString loopEnd = QStringLiteral("<!-- End of column loop -->");
// Inside the column loop the context node is the column's own node, so its value is written as
// self::node() and not as its Xpath.
const QString self = QStringLiteral("<xsl:value-of select='self::node()'/>");

} // namespace

TEST_F(ColumnBodies, TextWritesASpanWithItsOtherAttributes)
{
    table.addColumn("c", "Text", "/rows/row/v");
    EXPECT_EQ(body("c"), "<span>" + self + "</span>" + loopEnd);
    // Attribute Xpaths are written relative to the column's node: "/rows/row/@t" against
    // "/rows/row/v" becomes '../@t', inside the span before the value.
    table.addAttribute("c", "title", "/rows/row/@t");
    EXPECT_EQ(body("c"), "<span><xsl:attribute name='title'><xsl:value-of select='../@t'/>"
                         "</xsl:attribute>" + self + "</span>" + loopEnd);
}

// The fix script follows the table, once, naming the segment columns and no other.
TEST_F(ColumnBodies, HtmlSegmentWritesADivAndTheTableOneFixScript)
{
    table.addColumn("h", "Text (HTML segment)", "/rows/row/html");
    table.addColumn("t", "Text", "/rows/row/t");
    // A non-ASCII name enters data-cells as percent-encoded UTF-8: "hé" becomes "h%C3%A9".
    table.addColumn("hé", "Text (HTML segment)", "/rows/row/h2");
    // The value goes through the variable tx and out with disable-output-escaping, so markup held
    // in the data reaches the page as markup.
    EXPECT_EQ(body("h"),
              "<div id='{$colId}'><xsl:variable name='tx'>" + self + "</xsl:variable>"
              "<xsl:value-of select='$tx' disable-output-escaping='yes'/></div>" + loopEnd);
    EXPECT_EQ(body("t"), "<span>" + self + "</span>" + loopEnd);
    const QString code = buildXslCode(false);
    // Two segment columns still give one copy of the script, and the Text column "t" is left out
    // of data-cells.
    EXPECT_EQ(code.count(segmentRepairScript()), 1);
    EXPECT_TRUE(code.contains("</table><script language='JavaScript' data-rows='r_{$instanceToken}_' "
                              "data-cells='_T_h_ _T_h%C3%A9_'>" + segmentRepairScript() + "</script>"))
        << "right after the table";
}

TEST_F(ColumnBodies, XslCodeIsTheUsersCodeAndALineBreak)
{
    table.addColumn("x", "XSL Code");
    // The column has no Xpath; its body is this stored code as given, followed by CR LF.
    table.set("XSL Code-x@xslCode", "<b><xsl:value-of select='@id'/></b>");
    EXPECT_EQ(body("x"), "<b><xsl:value-of select='@id'/></b>\r\n" + loopEnd);
}

TEST_F(ColumnBodies, WebLinkTextIsTheValueOrElseTheHref)
{
    table.addColumn("w", "Web Link", "/rows/row/url");
    // Added without an Xpath, the value attribute leaves the link text as the column's value, the
    // same as the href.
    table.addAttribute("w", "value");
    const QString href = "<a><xsl:attribute name='href'>" + self + "</xsl:attribute>";
    EXPECT_EQ(body("w"), href + self + "</a>" + loopEnd);
    // Once mapped, the link text is that node, "/rows/row/label" read as '../label'; the href
    // stays the column's value.
    table.set("Xpath-w@value", "/rows/row/label");
    EXPECT_EQ(body("w"), href + "<xsl:value-of select='../label'/></a>" + loopEnd);
}

TEST_F(ColumnBodies, ImageWithAndWithoutLink)
{
    table.addColumn("i", "Image", "/rows/row/img");
    const QString image =
        "<img  border='0'><xsl:attribute name='src'>" + self + "</xsl:attribute></img>";
    EXPECT_EQ(body("i"), image + loopEnd);
    // A webLink attribute wraps the image in a link whose href is that node relative to the
    // column's, here '../link'.
    table.addAttribute("i", "webLink", "/rows/row/link");
    const QString link = "<a><xsl:attribute name='href'><xsl:value-of select='../link'/>"
                         "</xsl:attribute>";
    EXPECT_EQ(body("i"), link + image + "</a>" + loopEnd);
    // The predicate is dropped: "/rows/row/@tg[1]" is written as '../@tg', and target goes inside
    // the link before the image.
    table.addAttribute("i", "target", "/rows/row/@tg[1]");
    EXPECT_EQ(body("i"), link + "<xsl:attribute name='target'><xsl:value-of select='../@tg'/>"
                                "</xsl:attribute>" + image + "</a>" + loopEnd);
}

TEST_F(ColumnBodies, FormControls)
{
    table.addColumn("ta", "Input Text Box (Textarea)", "/rows/row/note");
    table.addColumn("f", "Input Field", "/rows/row/q");
    table.addColumn("hf", "Hidden Field", "/rows/row/id");
    // Each control is named after its column; the textarea holds the value then $_space, and the
    // hidden field also writes its value as visible text.
    EXPECT_EQ(body("ta"), "<textarea ><xsl:attribute name='name'>ta</xsl:attribute>" + self +
                              "<xsl:value-of select='$_space'/></textarea>" + loopEnd);
    const QString value = "<xsl:attribute name='value'>" + self + "</xsl:attribute>";
    EXPECT_EQ(body("f"), "<input type='text'><xsl:attribute name='name'>f</xsl:attribute>" +
                             value + value + "</input>" + loopEnd);
    EXPECT_EQ(body("hf"), "Hidden field, value=" + self +
                              "<input type='hidden'><xsl:attribute name='name'>hf"
                              "</xsl:attribute>" + value + "</input>" + loopEnd);
}

TEST_F(ColumnBodies, SubmitButtonPostsTheFormOrRunsItsOnclick)
{
    table.addColumn("s", "Submit Button");
    table.addCodeAttribute("s", "submitURL", "save.php");
    table.addColumn("hf", "Hidden Field", "/rows/row/id");
    const QString name = "<input type='submit'><xsl:attribute name='name'>s</xsl:attribute>";
    // With no Xpath for the button, submitURL is passed to _submitForm as literal text, after the
    // form name variable.
    EXPECT_EQ(body("s"), name + "<xsl:attribute name='onclick'>javascript:_submitForm("
                                "'<xsl:value-of select=\"$_formName\"/>','save.php')"
                                "</xsl:attribute></input>" + loopEnd);
    EXPECT_FALSE(body("hf").contains("onclick"));

    // An onclick code attribute takes the place of the _submitForm handler, written as given.
    table.addCodeAttribute("s", "onclick", "alert(1)");
    const QString onclick = "<xsl:attribute name='onclick'>alert(1)</xsl:attribute>";
    EXPECT_EQ(body("s"), name + onclick + onclick + "</input>" + loopEnd);
}

TEST_F(ColumnBodies, MappedSubmitUrlGivesItsValue)
{
    table.addColumn("s", "Submit Button", "/rows/row/@url");
    EXPECT_TRUE(body("s").contains("_submitForm('<xsl:value-of select=\"$_formName\"/>','" + self +
                                   "')"));
}

TEST_F(ColumnBodies, SelectOptionsLoopFromTheRowWithoutAColumnLoop)
{
    table.addColumn("sel", "Select", "/rows/row/opts/opt/@label");
    // baseXpath sets the option loop: "/rows/row/opts/opt" relative to the row gives 'opts/opt',
    // and the column's Xpath relative to that gives '@label'.
    table.addAttribute("sel", "baseXpath", "/rows/row/opts/opt");
    const QString start = "<select><xsl:attribute name='name'>sel</xsl:attribute>"
                          "<xsl:for-each select='opts/opt'><option><xsl:variable name='_option'>"
                          "<xsl:value-of select='";
    const QString end = "'/></xsl:variable><xsl:attribute name='value'><xsl:value-of "
                        "select='translate($_option,$_squote,$_dquote)'/></xsl:attribute>"
                        "<xsl:value-of select='@label'/></option></xsl:for-each></select>";
    EXPECT_EQ(body("sel"), start + "@label" + end);
    // optionValue changes only the value, here to '@v', still passed through translate; the shown
    // text stays '@label'.
    table.addAttribute("sel", "optionValue", "/rows/row/opts/opt/@v");
    EXPECT_EQ(body("sel"), start + "@v" + end);
}

TEST_F(ColumnBodies, SelectWithoutDisplayAndUnknownTypesWriteNoBody)
{
    table.addColumn("sel", "Select");
    table.addCodeAttribute("sel", "displayValue", "");
    table.addColumn("odd", "Sparkline", "/rows/row/x");
    // A Select with an empty displayValue and no Xpath writes nothing, while an unknown type keeps
    // an empty column loop.
    EXPECT_EQ(body("sel"), "");
    EXPECT_EQ(body("odd"), loopEnd);
}

TEST_F(ColumnBodies, AttributesPastPosition300AreNotFoundByName)
{
    table.addColumn("c", "Text", "/rows/row/v");
    // Names a2 to a299 fill positions 2 to 299, so the next two attributes sit at 300 and 301.
    for (int position = 2; position <= 299; ++position)
        table.addAttribute("c", QStringLiteral("a%1").arg(position));
    table.addAttribute("c", "at300", "/rows/row/x");
    table.addAttribute("c", "at301", "/rows/row/y");
    // At 300 the lookup finds the Xpath, and the code form gives it relative to "/rows/row" as
    // 'x'; one place further both give an empty string.
    EXPECT_EQ(getThatAtt("c", "at300"), "/rows/row/x");
    EXPECT_EQ(getThatAttCode("c", "at300", "/rows/row"), "<xsl:value-of select='x'/>");
    EXPECT_EQ(getThatAtt("c", "at301"), "");
    EXPECT_EQ(getThatAttCode("c", "at301", "/rows/row"), "");
}
