// tvktool transform over a saved table file.
#include "documents/table_file_writer.h"
#include "documents/text_files.h"
#include "documents/trusted_folders.h"
#include "call_table_fixture.h"
#include "support/parsed_html.h"
#include "table_fixture.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Started with its standard output closed.
const QString closedOutput = QStringLiteral("(closed)");

// Runs the tool's transform subcommand with the given arguments in the given working folder, and
// returns its exit code and both output streams decoded as UTF-8.
ToolRun tvktool(const QStringList &arguments, const QString &workingFolder = {},
                const QString &outputFile = {})
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    QString program = QStringLiteral(TVKTOOL_PATH);
    QStringList all = QStringList{"transform"} + arguments;
    if (outputFile == closedOutput) {
        // The shell closes descriptor 1 with >&- and then execs the tool, with $0 as the program
        // and $@ as its arguments, so the tool starts with no standard output at all.
        all = QStringList{"-c", "exec \"$0\" \"$@\" >&-", program} + all;
        program = QStringLiteral("/bin/sh");
    } else if (!outputFile.isEmpty()) {
        // The page then goes to that file, so out comes back empty.
        process.setStandardOutputFile(outputFile);
    }
    process.start(program, all);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// A saved one-column table over twelve rows.
class TvktoolTransform : public ::testing::Test {
protected:
    TableFixture table{"Orders", "/orders/o"};
    QString tablePath;

    void SetUp() override
    {
        QString xml = "<orders>";
        // Twelve rows, named n1 to n12.
        for (int i = 1; i <= 12; ++i)
            xml += QString("<o><name>n%1</name></o>").arg(i);
        // Beside the data folder, whose files no table reads.
        workspace().current().tablePath = table.home.beside("Orders.tvk");
        workspace().current().xmlPath = table.home.beside("orders.xml");
        trustFolder(table.home.beside(""));
        writeFile(workspace().current().xmlPath, xml + "</orders>", true);
        table.addColumn("name", "Text", "/orders/o/name");
        // Saving writes the table file the tool reads, so a later setting reaches the tool only
        // after another save.
        save();
    }
    void save()
    {
        tablePath = workspace().current().tablePath;
        // A failed ASSERT in a void helper returns from this helper only, not from the test that
        // called it.
        ASSERT_TRUE(writeTableFile(tablePath));
    }
};

} // namespace

TEST_F(TvktoolTransform, PrintsThePageWithTheRowLimitAsAsked)
{
    const ToolRun all = tvktool({tablePath});
    EXPECT_EQ(all.exitCode, 0) << all.err.toStdString();
    // One cell per row: all twelve rows when no row limit is given.
    EXPECT_EQ(all.out.count("<td"), 12);
    EXPECT_TRUE(all.out.contains("n12"));

    // Row index 1 limits the preview to five rows, and index 4 with --production still gives all
    // twelve. Index 9, and a run with no table named, are refused with exit code 2.
    EXPECT_EQ(tvktool({tablePath, "--rows-index", "1"}).out.count("<td"), 5);
    EXPECT_EQ(tvktool({tablePath, "--rows-index", "4", "--production"}).out.count("<td"), 12);
    EXPECT_EQ(tvktool({tablePath, "--rows-index", "9"}).exitCode, 2);
    EXPECT_EQ(tvktool({"--production"}).exitCode, 2);
}

TEST_F(TvktoolTransform, RunsThePlugInOfTheTable)
{
    // Each run in both modes, first with the built-in processor, to serve as the reference.
    const QStringList previewAndOutput[] = {{tablePath}, {tablePath, "--production"}};
    QString builtIn[2];
    for (int run = 0; run < 2; ++run)
        builtIn[run] = tvktool(previewAndOutput[run]).out;
    table.set("Use Plug In XSLT-Table", "True");
    table.set("XSLT Command Line-Table", "xsltproc xslFileName xmlFileName");
    save();
    for (int run = 0; run < 2; ++run) {
        const ToolRun plugIn = tvktool(previewAndOutput[run]);
        EXPECT_EQ(plugIn.exitCode, 0) << plugIn.err.toStdString();
        // The pages are compared through parsedHtml rather than as raw text.
        EXPECT_EQ(parsedHtml(plugIn.out).toStdString(), parsedHtml(builtIn[run]).toStdString());
    }

    table.set("XSLT Command Line-Table", "/no/such/xsltproc xslFileName xmlFileName");
    save();
    // A command that cannot be started gives exit code 1, no page and one fixed line on stderr.
    const ToolRun missing = tvktool({tablePath});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "Failed to create process, check the path of the command line.\n");

    // The command prints a page, writes an error line and exits with 3. The page is dropped, and
    // stderr carries the exit status followed by what the command wrote to its error stream.
    table.set("XSLT Command Line-Table", "sh -c \"echo page; echo bad >&2; exit 3\"");
    save();
    for (const QStringList &run : previewAndOutput) {
        const ToolRun failing = tvktool(run);
        EXPECT_EQ(failing.exitCode, 1);
        EXPECT_EQ(failing.out, "");
        EXPECT_EQ(failing.err, "The plug-in XSLT processor ended with exit status 3.\nbad\n");
    }
}

TEST_F(TvktoolTransform, FailureGoesToStderr)
{
    const struct {
        const char *name;
        QStringList options;
        QString outputFile, said;
        // This member default gives the first case a broken document, while the other cases pass a
        // well-formed one in its place.
        QString xml = QStringLiteral("<orders><o></orders>");
    } cases[] = {
        {"a broken document", {}, {}, "Error in XML document: "},
        {"a page on a full disk", {"--production"}, "/dev/full",
         "The page could not be written: No space left on device.", "<orders><o/></orders>"},
        {"a page with nowhere to go", {"--production"}, closedOutput,
         "Standard output is closed: the page has nowhere to go.", "<orders><o/></orders>"},
    };
    // /dev/full makes every write of the page fail with no space left, and the closed-output case
    // starts the tool with no descriptor 1.
    for (const auto &c : cases) {
        writeFile(workspace().current().xmlPath, c.xml, true);
        const ToolRun broken = tvktool(QStringList{tablePath} + c.options, {}, c.outputFile);
        EXPECT_EQ(broken.exitCode, 1) << c.name;
        // In every case nothing reaches standard output, and the exit code is 1.
        EXPECT_EQ(broken.out, "") << c.name;
        EXPECT_TRUE(broken.err.startsWith(c.said)) << broken.err.toStdString();
    }
}

// Without --production the tool renders as the preview does; an output run writes nothing.
TEST_F(TvktoolTransform, PreviewRunWritesTheSideFilesAndThePage)
{
    // The preview page for row index 1, kept in the data folder under the home.
    const QString page = table.home.file("pages/preview-1.html");
    // A production run leaves neither the preview page nor any side file.
    ASSERT_EQ(tvktool({tablePath, "--production"}).exitCode, 0);
    EXPECT_FALSE(normalFileExists(page));
    EXPECT_FALSE(normalFileExists(table.home.beside("Orders.txp")));

    const ToolRun preview = tvktool({tablePath, "--rows-index", "1"});
    ASSERT_EQ(preview.exitCode, 0) << preview.err.toStdString();
    // The page written to the data folder is the same text the tool prints.
    EXPECT_EQ(readFile(page), preview.out);
    EXPECT_EQ(readFile(table.home.beside("Orders.txp")), "/orders/o");
    // The ".xsl" side file is what calling tables import: all rows.
    EXPECT_FALSE(readFile(table.home.beside("Orders.xsl")).contains("first 5"));

    // A data folder that does not exist yet is made, as the program makes it at its start.
    qputenv("TARVIK_HOME", table.home.file("new/data").toUtf8());
    const ToolRun fresh = tvktool({tablePath});
    EXPECT_EQ(fresh.err, "");
    EXPECT_EQ(readFile(table.home.file("new/data/pages/preview-1.html")), fresh.out);
}

// The example tables name their XML documents by bare names, found beside each table
// whatever the working folder.
TEST(TvktoolTransformExamples, RenderFromAnyWorkingFolder)
{
    TempHome home;
    QDir().mkpath(home.file("examples"));
    // Every example file is copied into the temporary home, so the runs work on copies.
    const QDir examples(TARVIK_SOURCE_DIR "/resources/examples");
    for (const QString &name : examples.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(examples.filePath(name), home.file("examples/" + name)));
    const struct {
        QString table;
        QString workingFolder;
        QString shown;
    } runs[] = {{"examples/demo_orders.tvk", home.path(), QString::fromUtf8("Harbourside Café")},
                {home.file("examples/demo_books.tvk"), "/", "The Silent Harbour"}};
    for (const auto &run : runs) {
        const ToolRun result = tvktool({run.table}, run.workingFolder);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_TRUE(result.out.contains(run.shown)) << result.out.toStdString();
    }
}

// Named on the command line, a table runs trusted; --restricted holds its stylesheet to its
// folder and leaves its plug-in unrun.
TEST_F(TvktoolTransform, RestrictedRunReadsNoFileOutsideTheTablesFolder)
{
    // The temporary folder lies outside the table's folder, and its file holds text that a
    // restricted run must not show.
    const QTemporaryDir outside;
    writeFile(outside.filePath("notes.xml"), "<notes>secret-notes</notes>", true);
    table.addColumn("code", "XSL Code");
    table.set("XSL Code-code@xslCode",
              "<xsl:value-of select=\"document('" + outside.filePath("notes.xml") + "')\"/>");
    save();
    // Without --restricted, the document() call reads the outside file.
    EXPECT_TRUE(tvktool({tablePath}).out.contains("secret-notes"));
    const ToolRun restricted = tvktool({tablePath, "--restricted"});
    // With --restricted the rows still render, but the outside text does not.
    EXPECT_TRUE(restricted.out.contains("n12")) << restricted.err.toStdString();
    EXPECT_FALSE(restricted.out.contains("secret-notes"));
    // An XML document outside its folder holds the whole table back.
    workspace().current().xmlPath = outside.filePath("notes.xml");
    save();
    const ToolRun outsideXml = tvktool({tablePath, "--restricted"});
    EXPECT_EQ(outsideXml.exitCode, 1);
    EXPECT_EQ(outsideXml.out, "");
    EXPECT_TRUE(outsideXml.err.contains("is not shown: it was not run, as it names what lies "
                                        "outside its folder: " + outside.filePath("notes.xml")))
        << outsideXml.err.toStdString();
    // The XML goes back beside the table, so that only the plug-in can hold the next run back.
    workspace().current().xmlPath = table.home.beside("orders.xml");
    table.set("Use Plug In XSLT-Table", "True");
    table.set("XSLT Command Line-Table", "xsltproc xslFileName xmlFileName");
    save();
    const ToolRun plugIn = tvktool({tablePath, "--restricted"});
    EXPECT_EQ(plugIn.exitCode, 1);
    EXPECT_TRUE(plugIn.err.contains("is not shown: its plug-in XSLT processor xsltproc xslFileName "
                                    "xmlFileName was not run.")) << plugIn.err.toStdString();
}

// A restricted run is held back when a table its table really calls lies outside its folder,
// links resolved; a callee's column that calls no file calls no table, and a file outside,
// which could be told a table only by reading it, holds it back.
TEST(TvktoolRestrictedCalls, HeldBackOnlyByTablesReallyCalledOutsideItsFolder)
{
    CallTableFixture f(false);
    const QTemporaryDir outside;
    writeFile(outside.filePath("notes.xml"), "<notes>secret-notes</notes>", true);
    // linked is a symlink in the caller's folder that resolves into the outside folder.
    ASSERT_TRUE(QFile::link(outside.path(), f.callerDir() + "linked"));
    f.addCall("call", "Helper.tvk");
    const QString callerPath = workspace().current().tablePath;
    // The Real table is written under the link, so its real location is outside.
    f.writeCalled("caller/linked", {}, "Real");
    const struct {
        QString named;
        bool heldBack;
    } calls[] = {{outside.filePath("x.tvk"), false},
                 {outside.filePath("notes.xml"), true},
                 {"linked/x.tvk", false},
                 {"linked/Real.tvk", true}};
    // Each case rewrites Helper so that its column zz calls the named file, then saves the caller
    // again. The run is held back by the outside notes.xml and by Real.tvk under the link, but not
    // by x.tvk, whether named outside or under the link.
    for (const auto &[named, heldBack] : calls) {
        f.writeCalled("caller", {{"Type-zz", "Call Table"}, {"Table-zz@table", named}}, "Helper",
                      {"c", "d", "zz"});
        EXPECT_TRUE(writeTableFile(callerPath));
        const ToolRun run = tvktool({callerPath, "--restricted"});
        EXPECT_EQ(run.err.contains("it was not run, as it names what lies outside its folder"),
                  heldBack) << named.toStdString() << run.err.toStdString();
    }
}
