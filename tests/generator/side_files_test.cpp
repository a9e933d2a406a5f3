/*
 * Checks the side files that writeSideFiles puts beside a saved table: one file per extension,
 * named after the table file, each holding one value of the current document or its store and
 * ending in CRLF. The fixture gives each test a temporary home with a scripted UI, so the written
 * bytes and any shown messages can be inspected afterwards. The tests cover a fully set table,
 * empty values, a table with no path, one blocked write among the others, and a side file that is
 * a symlink leading out of its folder.
 */
#include "documents/store_access.h"
#include "documents/workspace.h"
#include "generator/side_files.h"
#include "support/file_bytes.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class SideFiles : public ::testing::Test {
protected:
    TempHome home;
    ScopedScriptedUi scripted;
    QString folder;

    void SetUp() override
    {
        // The trailing slash lets the tests build paths by plain concatenation, as in folder +
        // "Orders.tvk".
        folder = home.file("t") + '/';
        QDir().mkpath(folder);
    }
};

} // namespace

TEST_F(SideFiles, NamesAndBytesForASavedTable)
{
    TableDocument &doc = workspace().current();
    doc.tablePath = folder + "Orders.tvk";
    doc.xmlPath = "/data/orders.xml";
    doc.xslGenerated = "<preview/>";
    doc.xslFileDir = "/www/";
    doc.xslFileName = "Orders.xsl";
    setKey("Xpath-Table", "/orders/o", false);
    // These control characters must reach the .txi file byte for byte, as the check on that file
    // below shows.
    setKey("XSLT Input Parameters-Table", QString("a") + QChar(14) + "1" + QChar(15), false);
    setKey("Table Interface-Table", QString("n") + QChar(14) + "d" + QChar(14) + "/x" +
                                        QChar(15) + "tpl" + QChar(16), false);

    // The ü must come out as its two UTF-8 bytes C3 BC in the .xsl file, followed by the CRLF.
    writeSideFiles(QString::fromUtf8("<xsl:stylesheet>ü</xsl:stylesheet>"));

    EXPECT_EQ(bytesOf(folder + "Orders.xmf"), "/data/orders.xml\r\n");
    EXPECT_EQ(bytesOf(folder + "Orders.xsl"), "<xsl:stylesheet>\xc3\xbc</xsl:stylesheet>\r\n");
    // The .xmp file joins the output folder and file name, so "/www/" and "Orders.xsl" give
    // "/www/Orders.xsl".
    EXPECT_EQ(bytesOf(folder + "Orders.xmp"), "/www/Orders.xsl\r\n");
    EXPECT_EQ(bytesOf(folder + "Orders.txp"), "/orders/o\r\n");
    EXPECT_EQ(bytesOf(folder + "Orders.txi"), "a\x0e" "1\x0f\r\n");
    EXPECT_EQ(bytesOf(folder + "Orders.tic"), "n\x0e" "d\x0e/x\x0ftpl\x10\r\n");
    // Exactly six files, so no table file is written here, only the side files.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 6);
    EXPECT_TRUE(scripted->messages.isEmpty());
    // Writing the side files leaves the table unmarked as changed.
    EXPECT_FALSE(doc.tableChanged);
}

TEST_F(SideFiles, EmptyValuesStillGiveTheirFiles)
{
    workspace().current().tablePath = folder + "Bare.tvk";
    // An empty stylesheet and a fresh document still give every file, each holding only the line
    // ending.
    writeSideFiles("");
    for (const char *extension : {".xmf", ".xsl", ".xmp", ".txp", ".txi", ".tic"})
        EXPECT_EQ(bytesOf(folder + "Bare" + extension), "\r\n") << extension;
}

TEST_F(SideFiles, TableWithoutFileWritesNone)
{
    const QString before = QDir::currentPath();
    // The working folder is moved to the test folder, so a write against the empty table path,
    // resolved against it, would show up there.
    QDir::setCurrent(folder);
    writeSideFiles("<x/>");
    QDir::setCurrent(before);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    // The home folder also stays free of files.
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(SideFiles, FailedWriteIsReportedAndTheRestWritten)
{
    workspace().current().tablePath = folder + "Orders.tvk";
    // A folder named Orders.xsl makes that one write fail.
    QDir().mkpath(folder + "Orders.xsl");
    writeSideFiles("<x/>");
    ASSERT_EQ(scripted->messages.size(), 1);
    // Exactly one message, for the blocked file, and the loop below shows the other five were
    // still written.
    EXPECT_TRUE(scripted->messages[0].startsWith("Cannot write to file " + folder + "Orders.xsl"));
    for (const char *extension : {".xmf", ".xmp", ".txp", ".txi", ".tic"})
        EXPECT_TRUE(QFile::exists(folder + "Orders" + extension)) << extension;
}

// A side file of a table of an untrusted folder that links out of that folder is not read to
// compare: it is replaced by a file of its own, and the link's target stays as it was.
TEST_F(SideFiles, ALinkOutOfAnUntrustedTablesFolderIsReplacedUnread)
{
    QDir().mkpath(home.beside("t"));
    workspace().current().tablePath = home.beside("t/Orders.tvk");
    ASSERT_TRUE(writeBytes(home.beside("rows.txt"), "\r\n"));
    ASSERT_TRUE(QFile::link(home.beside("rows.txt"), home.beside("t/Orders.txp")));
    writeSideFiles("<x/>");
    // The link itself has become a regular file, while the file it pointed at keeps its single
    // CRLF.
    EXPECT_FALSE(QFileInfo(home.beside("t/Orders.txp")).isSymLink());
    EXPECT_EQ(bytesOf(home.beside("rows.txt")), "\r\n");
}
