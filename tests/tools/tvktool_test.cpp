// tvktool driven as a separate program, as integration tests and terminals use it.
#include "documents/table_file_writer.h"
#include "documents/text_files.h"
#include "documents/workspace.h"
#include "../documents/sample_table.h"
#include "support/file_bytes.h"
#include "support/temp_home.h"
#include "support/tvktool_run.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(TvkTool, RoundtripOfAWrittenTableIsByteIdentical)
{
    TempHome home;
    const QString in = home.file("people.tvk");
    buildSampleTable(in);
    Workspace &ws = workspace();
    // The geometry is changed before writing, so the table file carries these sizes and the copy
    // must reproduce them byte for byte.
    ws.current().geometryOf(SlotWindow::Prop).height = 6000;
    ws.current().geometryOf(SlotWindow::Rep).width = 2500;
    ASSERT_TRUE(writeTableFile(in));
    // The side files are deleted, so the copy has to match with only the table file present.
    for (const QString &extension : QStringList{".xmf", ".xsl", ".tic"})
        QFile::remove(home.file("people" + extension));

    const ToolRun run = tvktool({"roundtrip", in, home.file("copy.tvk")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(bytesOf(home.file("copy.tvk")), bytesOf(in));

    // A second pass clears the XML path and stores non-ASCII text with a tab, CR and LF, checking
    // these survive the roundtrip unchanged too.
    ws.current().xmlPath.clear();
    ws.current().store.set("Eliminate", QString::fromUtf8("\xc3\xbc \xe2\x82\xac\t\r\n"));
    ASSERT_TRUE(writeTableFile(in));
    EXPECT_EQ(tvktool({"roundtrip", in, home.file("copy.tvk")}).exitCode, 0);
    EXPECT_EQ(bytesOf(home.file("copy.tvk")), bytesOf(in));
}

TEST(TvkTool, DumpPrintsTheDocument)
{
    TempHome home;
    buildSampleTable(home.file("people.tvk"));
    // A backslash, a tab and control character 0x01; the expected dump shows them escaped as \\,
    // \t and \x01.
    workspace().current().store.set("Odd", QString("a\\b\tc\x01"));
    ASSERT_TRUE(writeTableFile(home.file("people.tvk")));

    const ToolRun run = tvktool({"dump", home.file("people.tvk")});
    EXPECT_EQ(run.exitCode, 0);
    // The expected text fixes the order: XML path, properties, nodes, XSL file name and folder,
    // then one side line per extension.
    EXPECT_EQ(run.out, QByteArray("xmlPath\t/data/people.xml\n"
                                  "prop\tProperties\tProperties\n"
                                  "prop\tXpath-Table\t/people/person\n"
                                  "prop\tType-name\tText (HTML segment)\n"
                                  "prop\tCSS-Table\ttd {\\r\\n color: red }\n"
                                  "prop\tOdd\ta\\\\b\\tc\\x01\n"
                                  "node\tTable\tname\tname\n"
                                  "node\tname\tname-value\tvalue\n"
                                  "node\tname\tname-style\tstyle\n"
                                  "node\tTable\tage\tage\n"
                                  "xslFileName\tpeople.xsl\n"
                                  "xslFileDir\t/out/\n"
                                  "side\t.xmf\t16\n"
                                  "side\t.xsl\t6\n"
                                  "side\t.txp\t0\n"
                                  "side\t.txi\t0\n"
                                  "side\t.xmp\t15\n"
                                  "side\t.tic\t4\n"));
}

TEST(TvkTool, InvalidFileOrCommandFails)
{
    TempHome home;
    const QString bad = home.file("bad.tvk");
    // No Chr(4), nothing, a Chr(4) before junk, a property record cut inside.
    for (const QByteArray &text : {QByteArray("no sections\r\n"), QByteArray(),
                                   QByteArray("/x.xml\x04junk\x02\x03"),
                                   QByteArray("/x.xml\x04Properties\x02Properties\x03k\x02v")}) {
        // Each malformed text must make both dump and roundtrip fail with status 1, nothing on
        // stdout and the same message on stderr.
        ASSERT_TRUE(writeBytes(bad, text));
        for (const QString &command : QStringList{"dump", "roundtrip"}) {
            const ToolRun run = tvktool({command, bad, home.file("out.tvk")});
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, ("Table file " + bad + ": this doesn't appear to be valid table "
                                "file. Please select another file.\n").toUtf8()) << text.toStdString();
        }
    }
    // No roundtrip of a bad file may leave an output file behind.
    EXPECT_FALSE(QFile::exists(home.file("out.tvk")));
    // No arguments, a command short of its argument and an unknown command each give status 2.
    EXPECT_EQ(tvktool({}).exitCode, 2);
    EXPECT_EQ(tvktool({"dump"}).exitCode, 2);
    EXPECT_EQ(tvktool({"nonsense", "x"}).exitCode, 2);
}

// A crafted table names a file outside its folder as its XSL output: saving writes the
// table file, and the stylesheet only when the question is answered Yes.
TEST(TvkTool, SaveWritesACraftedOutputPathOnlyWhenAllowed)
{
    TempHome home;
    QDir().mkpath(home.file("tables"));
    QDir().mkpath(home.file(".ssh"));
    const QString keys = home.file(".ssh/authorized_keys");
    const QString table = home.file("tables/people.tvk");
    const QString question = "This table writes its stylesheet to " + keys + ". Write it there?";
    const struct {
        QStringList answers;
        bool replaced;
    } cases[] = {{{}, false}, {{"--answer", "No"}, false}, {{"--answer", "Yes"}, true}};
    // With no answer or No the keys file keeps its text; only Yes replaces it with the stylesheet,
    // and the question is asked in every case.
    for (const auto &c : cases) {
        buildSampleTable(table);
        workspace().current().xslFileDir = home.file(".ssh") + "/";
        workspace().current().xslFileName = "authorized_keys";
        ASSERT_TRUE(writeTableFile(table));
        QFile::remove(table.chopped(4) + ".xsl");
        // The keys file is rewritten each pass, so a Yes in one pass cannot decide the next pass's
        // result.
        writeFile(keys, "ssh-ed25519 AAAA me", true);

        const ToolRun run = tvktool(QStringList{"save", table} + c.answers);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(question)) << run.err.toStdString();
        EXPECT_EQ(readFile(keys).contains("xsl:stylesheet"), c.replaced);
        EXPECT_EQ(readFile(keys) == "ssh-ed25519 AAAA me", !c.replaced);
    }

    // Its default output beside the table is written without a question.
    buildSampleTable(table);
    workspace().current().xslFileDir = home.file("tables") + "/";
    ASSERT_TRUE(writeTableFile(table));
    const ToolRun run = tvktool({"save", table});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(readFile(home.file("tables/people.xsl")).contains("xsl:stylesheet"));
    // An answer other than Yes or No is a usage error with status 2.
    EXPECT_EQ(tvktool({"save", table, "--answer", "Maybe"}).exitCode, 2);
}

TEST(TvkTool, SheetListsTheNodesPropertySheet)
{
    TempHome home;
    buildSampleTable(home.file("people.tvk"));
    workspace().current().store.set("Xpath-name@style", "/p/s\r\n[1]");
    ASSERT_TRUE(writeTableFile(home.file("people.tvk")));

    const ToolRun run = tvktool({"sheet", home.file("people.tvk"), "name-style"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The XPath's CR LF comes out escaped as \r\n, the same escaping dump uses.
    EXPECT_EQ(run.out, QByteArray("verb\t103\tDelete Attribute\n"
                                  "verb\t117\tSave XSL\n"
                                  "verb\t113\tShow XSL\n"
                                  "Type\tAttribute\ttyped\tro\t\n"
                                  "Xpath\t/p/s\\r\\n[1]\tbutton\t-\t\n"
                                  "XSL\t\tnone\tro\t\n"
                                  "  XSL Calculated\tFalse\tlist\t-\tFalse|True\n"
                                  "  XSL Code\t\tbutton\t-\t\n"));
    // A node key the table lacks makes the command fail with status 1.
    EXPECT_EQ(tvktool({"sheet", home.file("people.tvk"), "nobody"}).exitCode, 1);
}
