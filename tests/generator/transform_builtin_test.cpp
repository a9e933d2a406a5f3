/*
 * Runs runTransform, the built-in XSLT processor, over an XML document saved in a folder of its
 * own, and checks the page it returns, the processor it records on the current document and the
 * messages a failure carries. Stylesheets are built from one fixed opening element that declares
 * the XSL, msxsl and exsl namespaces, so each test supplies only the body. The fixture's run hands
 * a failure's message to the scripted UI, as the preview does, while tests that call runTransform
 * directly inspect the TransformResult fields themselves. The tests cover output encodings, the
 * plug-in switch, node-set extensions, parse and run-time errors, refused file writes, external
 * entities and import resolution.
 */
#include "documents/store_access.h"
#include "documents/text_files.h"
#include "documents/workspace.h"
#include "generator/transform.h"
#include "platform/ui/ui_services.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// The element is left open, so a test can append a broken body, as the unclosed template case
// does.
const QString stylesheetStart = QStringLiteral(
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
    "xmlns:msxsl='urn:schemas-microsoft-com:xslt' xmlns:exsl='http://exslt.org/common'>");

QString stylesheet(const QString &body) { return stylesheetStart + body + "</xsl:stylesheet>"; }

// With text output, the page is exactly what the template writes, with no markup around it.
QString textStylesheet(const QString &templateBody)
{
    return stylesheet("<xsl:output method='text'/><xsl:template match='/'>" + templateBody +
                      "</xsl:template>");
}

// A saved table in a folder of its own, with its XML document.
class BuiltInTransform : public ::testing::Test {
protected:
    TempHome home;
    ScopedScriptedUi scripted;
    QString folder;
    QString xmlPath;

    void SetUp() override
    {
        folder = home.beside("my tables") + '/';
        QDir().mkpath(folder);
        xmlPath = folder + "orders.xml";
        // The non-ASCII name checks that the document's characters reach the page intact.
        writeXml("<orders><o id='1'>Apfel</o><o id='2'>Grüße</o></orders>");
        workspace().current().tablePath = folder + "orders.tvk";
    }
    void writeXml(const QString &text) { writeFile(xmlPath, text, true); }
    // The page; a failure says why to the user, as the preview does.
    QString run(const QString &xsl) { return runShown(xmlPath, xsl); }
    static QString runShown(const QString &xml, const QString &xsl)
    {
        const TransformResult result = runTransform(xml, xsl);
        if (!result.message.isEmpty())
            ui().message(result.message);
        return result.html;
    }
};

} // namespace

TEST_F(BuiltInTransform, HtmlPageAndProcessorRecord)
{
    const QString html = run(stylesheet(
        "<xsl:output method='html'/><xsl:template match='/'><html><body><table>"
        "<xsl:for-each select='orders/o'><tr><td><xsl:value-of select='.'/></td></tr>"
        "</xsl:for-each></table></body></html></xsl:template>"));
    EXPECT_TRUE(html.contains("<td>Apfel</td>"));
    EXPECT_TRUE(html.contains(QString::fromUtf8("<td>Grüße</td>")));
    // The built-in processor records itself on the document as msxsl.
    EXPECT_EQ(workspace().current().xsltProcessorUsed, "msxsl");
    EXPECT_TRUE(scripted->messages.isEmpty());
    // A long page comes back whole as the bytes of the encoding its output asks for, and an
    // HTML page's bytes are those its charset declaration names.
    const QString words = QString::fromUtf8("Grüße € ").repeated(3000);
    const QString text = "<xsl:output method='text' encoding='%1'/>";
    const QString page = "<xsl:output method='html' encoding='%1'/>";
    const QString letters = QString::fromUtf8("<p>Grüße</p>");
    // Each case gives the output element, the encoding, the encoder flags (a BOM for UTF-16), the
    // template body, the text that must appear once encoded, and the charset declaration to find.
    // An empty declares matches any page.
    const struct {
        QString output;
        const char *encoding;
        QStringEncoder::Flags flags;
        QString body;
        QString shows;
        QByteArray declares;
    } pages[] = {
        {text, "UTF-8", {}, words, words, ""},
        {text, "ISO-8859-15", {}, words, words, ""},
        {text, "UTF-16", QStringEncoder::Flag::WriteBom, words, words, ""},
        {page, "ISO-8859-1", {}, "<html><head/><body>" + letters + "</body></html>", letters,
         "charset=ISO-8859-1"},
    };
    for (const auto &c : pages) {
        const TransformResult result = runTransform(
            xmlPath, stylesheet(c.output.arg(c.encoding) + "<xsl:template match='/'>" + c.body +
                                "</xsl:template>"));
        // The expected text is the shown text encoded with the case's own encoding and flags, so
        // for UTF-16 the byte order mark must come right before it.
        EXPECT_TRUE(result.html.contains(QByteArray(QStringEncoder(c.encoding, c.flags).encode(c.shows))))
            << c.encoding;
        EXPECT_TRUE(result.html.contains(c.declares)) << c.encoding;
    }
}

TEST_F(BuiltInTransform, PlugInSwitchWithoutCommandLineUsesBuiltIn)
{
    // Both "True" and "true" are tried, and in each setting the built-in processor is what runs
    // and is recorded, even after a command line is set.
    setKey("Use Plug In XSLT-Table", "True", false);
    // A stale value shows that the run overwrites the record.
    workspace().current().xsltProcessorUsed = "before";
    EXPECT_EQ(run(textStylesheet("<xsl:value-of select='count(//o)'/>")), "2");
    EXPECT_EQ(workspace().current().xsltProcessorUsed, "msxsl");

    setKey("Use Plug In XSLT-Table", "true", false);
    setKey("XSLT Command Line-Table", "xsltproc xslFileName xmlFileName", false);
    EXPECT_EQ(run(textStylesheet("<xsl:value-of select='count(//o)'/>")), "2");
    EXPECT_EQ(workspace().current().xsltProcessorUsed, "msxsl");
}

TEST_F(BuiltInTransform, MsxslNodeSetAndExslt)
{
    // The variable is a result tree fragment, and each node-set function turns it into nodes, so
    // each count finds both a elements.
    const QString xsl = stylesheet(
        "<xsl:output method='text'/><xsl:variable name='v'><a>x</a><a>y</a></xsl:variable>"
        "<xsl:template match='/'><xsl:value-of select='count(msxsl:node-set($v)/a)'/>,"
        "<xsl:value-of select='count(exsl:node-set($v)/a)'/></xsl:template>");
    EXPECT_EQ(run(xsl), "2,2");
    EXPECT_TRUE(scripted->messages.isEmpty());
}

TEST_F(BuiltInTransform, ParseFailuresNameTheDocument)
{
    // Ten references per level over nine levels would expand l9 to 10^9 copies of "lol"; the
    // parser must stop with an entity reference loop instead.
    QString laughs = "<!ENTITY l0 'lol'>";
    for (int level = 1; level <= 9; ++level)
        laughs += QString("<!ENTITY l%1 '%2'>").arg(level).arg(QString("&l%1;").arg(level - 1).repeated(10));
    const struct {
        QString xml;
        const char *reason;
    } documents[] = {
        // One reason: the parser's first error, not what follows from it.
        {"<orders><o></orders>", "The end tag </orders> does not close the element \"o\" begun on line 1."},
        {"<!DOCTYPE orders [" + laughs + "]><orders>&l9;</orders>", "entity reference loop"},
    };
    for (const auto &d : documents) {
        writeXml(d.xml);
        // Messages are cleared for each case, so the count of one belongs to this document alone.
        scripted->messages.clear();
        EXPECT_EQ(run(textStylesheet("x")), "");
        ASSERT_EQ(scripted->messages.size(), 1);
        EXPECT_TRUE(scripted->messages[0].startsWith("Error in XML document: "));
        EXPECT_TRUE(scripted->messages[0].contains(d.reason)) << scripted->messages[0].toStdString();
        // The reason must fit on a single line.
        EXPECT_FALSE(scripted->messages[0].contains(u'\n')) << scripted->messages[0].toStdString();
    }

    scripted->messages.clear();
    // A file that does not exist is reported as an XML document error too.
    EXPECT_EQ(runShown(folder + "missing.xml", textStylesheet("x")), "");
    ASSERT_EQ(scripted->messages.size(), 1);
    EXPECT_TRUE(scripted->messages[0].startsWith("Error in XML document: "));

    writeXml("<orders/>");
    scripted->messages.clear();
    // The template is never closed, so the stylesheet fails to parse, and the message names the
    // element and the line.
    EXPECT_EQ(run(stylesheetStart + "<xsl:template match='/'>"), "");
    ASSERT_EQ(scripted->messages.size(), 1);
    EXPECT_EQ(scripted->messages[0], "Error in XSL document: Nothing closes the element "
                                     "\"template\" begun on line 1.");

    // Well-formed but no stylesheet: a failure of the transform, not of the document.
    scripted->messages.clear();
    // A well-formed document that is not a stylesheet gets past parsing and fails in the
    // transform.
    EXPECT_EQ(run("<html/>"), "");
    ASSERT_EQ(scripted->messages.size(), 1);
    EXPECT_TRUE(scripted->messages[0].contains("not a stylesheet"));
}

TEST_F(BuiltInTransform, RunTimeErrorsAreReportedNotAnEmptyPage)
{
    const struct {
        const char *body;
        const char *expected;
    } cases[] = {
        {"<xsl:value-of select='$nope'/>", "nope"},
        {"<xsl:value-of select='nosuch(1)'/>", "nosuch"},
        {"<xsl:value-of select='(('/>", "(("},
        {"<xsl:message terminate='yes'>stop here</xsl:message>", "stop here"},
    };
    for (const auto &c : cases) {
        scripted->messages.clear();
        // Called directly so the message can be checked, since runTransform itself shows nothing
        // in the UI.
        const TransformResult result = runTransform(xmlPath, textStylesheet(c.body));
        EXPECT_FALSE(result.ok) << c.body;
        EXPECT_EQ(result.html, "");
        EXPECT_TRUE(result.message.contains(c.expected)) << result.message.toStdString();
        EXPECT_TRUE(scripted->messages.isEmpty());
    }
    // Lines count in the text that ran: the page file is named only when it holds that text.
    const QString broken = textStylesheet("<xsl:value-of select='(('/>");
    // The first run has no orders.xsl beside the table; the second has one holding the same text.
    // The message points to the code window in the first case and to the file in the second.
    for (const bool saved : {false, true}) {
        if (saved)
            writeFile(folder + "orders.xsl", broken, true);
        const QString message = runTransform(xmlPath, broken).message;
        EXPECT_EQ(message.contains("the previewed stylesheet (XSL code window), line 1"), !saved)
            << message.toStdString();
        EXPECT_EQ(message.contains("orders.xsl line 1"), saved) << message.toStdString();
    }
    // A message that does not terminate is no failure.
    EXPECT_EQ(run(textStylesheet("<xsl:message>note</xsl:message>done")), "done");
    EXPECT_TRUE(scripted->messages.isEmpty());
}

TEST_F(BuiltInTransform, StylesheetsCannotWriteFiles)
{
    const QString target = folder + "written.txt";
    // exsl is declared an extension element prefix, so exsl:document is an instruction rather than
    // literal output.
    const QString xsl =
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
        "xmlns:exsl='http://exslt.org/common' extension-element-prefixes='exsl'>"
        "<xsl:template match='/'><exsl:document href='" + target +
        "' method='text'>secret</exsl:document>done</xsl:template></xsl:stylesheet>";
    // The refusal fails the whole transform: no "done" on the page, one message, and no file
    // written.
    EXPECT_EQ(run(xsl), "");
    ASSERT_EQ(scripted->messages.size(), 1);
    EXPECT_TRUE(scripted->messages[0].contains("refused")) << scripted->messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(BuiltInTransform, ExternalEntitiesAreNotLoaded)
{
    writeFile(folder + "secret.txt", "TOPSECRET", true);
    // The entity names a file that exists beside the XML, so only the refusal to load it keeps its
    // text out of the page.
    writeXml("<!DOCTYPE orders [<!ENTITY s SYSTEM 'secret.txt'>]><orders>[&s;]</orders>");
    const QString html = run(textStylesheet("<xsl:value-of select='orders'/>"));
    EXPECT_FALSE(html.contains("TOPSECRET"));
    // The leading bracket shows that the document still parsed and the text around the entity came
    // through.
    EXPECT_TRUE(html.startsWith("[")) << html.toStdString();
}

TEST_F(BuiltInTransform, ImportsResolveFromTheXslOutputFolder)
{
    const QString outputFolder = home.beside("out put") + '/';
    QDir().mkpath(outputFolder + "lib");
    writeFile(outputFolder + "lib/more.xsl",
              stylesheet("<xsl:template name='more'>from lib</xsl:template>"), true);
    workspace().current().xslFileDir = outputFolder;
    // The href is relative, so which lib folder it reaches depends on the base folder the
    // transform resolves it against.
    const QString xsl = stylesheet("<xsl:import href='lib/more.xsl'/><xsl:output method='text'/>"
                                   "<xsl:template match='/'><xsl:call-template name='more'/>"
                                   "</xsl:template>");
    EXPECT_EQ(run(xsl), "from lib");

    // Without an output folder of its own the table file's folder counts.
    workspace().current().xslFileDir.clear();
    // Once the output folder is cleared there is no lib beside the table yet, so the import fails
    // and the page is empty.
    EXPECT_EQ(run(xsl), "");
    QDir().mkpath(folder + "lib");
    writeFile(folder + "lib/more.xsl",
              stylesheet("<xsl:template name='more'>beside the table</xsl:template>"), true);
    EXPECT_EQ(run(xsl), "beside the table");
}
