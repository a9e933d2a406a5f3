/*
 * Tests restoreSideFiles, which takes a table path relative to the current table's folder and
 * writes the six side files beside that table from the pieces its table file carries. The fixture
 * builds a sample table people in the folder sub and makes caller.tvk in the data folder the
 * current table. It adds helpers that read, test for and remove the side files. The scripted UI
 * collects any message reported.
 */
#include "documents/trusted_folders.h"
#include "documents/side_file_restore.h"
#include "documents/table_file_writer.h"
#include "documents/text_files.h"
#include "documents/trusted_folders.h"
#include "documents/workspace.h"
#include "sample_table.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The cut-tail test shows the first pieces going to .xmf, then .xsl, then .txp, in this list's
// order.
const QStringList extensions{".xmf", ".xsl", ".txp", ".txi", ".xmp", ".tic"};

// A called table "people" in the folder sub (relative to the data folder), written with
// its side files from the sample; the calling table lies in the data folder itself.
class SideFileRestore : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(home.beside("")).mkpath("sub");
        buildSampleTable(home.beside("sub/people.tvk"));
        // The .txp is written before the table file, and the one-missing-file test reads this same
        // text back from the restored .txp.
        writeFile(home.beside("sub/people.txp"), "/people/person", true);
        writeTableFile(home.beside("sub/people.tvk"));
        workspace().current().tablePath = home.beside("caller.tvk");
    }

    QString side(const QString &extension) const
    {
        return readFile(home.beside("sub/people" + extension));
    }
    bool exists(const QString &extension) const
    {
        return QFile::exists(home.beside("sub/people" + extension));
    }
    void removeAll() const
    {
        for (const QString &extension : extensions)
            QFile::remove(home.beside("sub/people" + extension));
    }

    TempHome home;
    ScopedScriptedUi ui;
};

} // namespace

TEST_F(SideFileRestore, PresentFilesAreTrusted)
{
    writeFile(home.beside("sub/people.xsl"), "newer", true);
    // With all six side files present none is rewritten, so the newer .xsl stays.
    restoreSideFiles("sub/people.tvk", currentTableFileGate());
    EXPECT_EQ(side(".xsl"), "newer");
}

TEST_F(SideFileRestore, OneMissingFileRewritesAllSix)
{
    writeFile(home.beside("sub/people.xsl"), "newer", true);
    QFile::remove(home.beside("sub/people.tic"));
    // One absent file makes every side file be rewritten, the newer .xsl included; the capitalised
    // extension is accepted like .tvk.
    restoreSideFiles("sub/people.TVK", currentTableFileGate());
    EXPECT_EQ(side(".xmf"), "/data/people.xml");
    EXPECT_EQ(side(".xsl"), "<xsl/>");
    EXPECT_EQ(side(".txp"), "/people/person");
    EXPECT_EQ(side(".tic"), "a\r\nb");
    EXPECT_TRUE(ui->messages.isEmpty());
}

// Only a caller of a trusted folder writes beside a table outside its own folder.
TEST_F(SideFileRestore, FolderStepsAreFollowedFromTheCallersFolder)
{
    QDir(home.beside("")).mkpath("other");
    workspace().current().tablePath = home.beside("other/caller.tvk");
    removeAll();
    // From the folder other, ../sub leads out of the caller's folder: while other is untrusted
    // nothing is written, and once it is trusted all six files are.
    restoreSideFiles("../sub/people.tvk", currentTableFileGate());
    EXPECT_FALSE(exists(".tic"));
    trustFolder(home.beside("other"));
    restoreSideFiles("../sub/people.tvk", currentTableFileGate());
    for (const QString &extension : extensions)
        EXPECT_TRUE(exists(extension)) << extension.toStdString();
}

TEST_F(SideFileRestore, NeverPreviewedTableGivesEmptySideFiles)
{
    // The side files are removed first, so any file checked below can only come from the restore.
    removeAll();
    QFile tvk(home.beside("sub/people.tvk"));
    ASSERT_TRUE(tvk.open(QIODevice::WriteOnly));
    tvk.write("\x04\x04\x04\x04\x05\x05\x05\x05\x05\x05\x05\r\n");
    tvk.close();
    restoreSideFiles("sub/people.tvk.tvk", currentTableFileGate());
    for (const QString &extension : extensions) {
        QFile file(home.beside("sub/people" + extension));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("\r\n"));
    }
}

TEST_F(SideFileRestore, CutTailWritesTheCompletePieces)
{
    removeAll();
    QFile tvk(home.beside("sub/people.tvk"));
    ASSERT_TRUE(tvk.open(QIODevice::WriteOnly));
    tvk.write("\x04\x05one\x05two\x05thr");
    tvk.close();
    // The third piece is cut short: the two complete pieces are written, and the cut one writes no
    // .txp.
    restoreSideFiles("sub/people.tvk", currentTableFileGate());
    EXPECT_EQ(side(".xmf"), "one");
    EXPECT_EQ(side(".xsl"), "two");
    EXPECT_FALSE(exists(".txp"));
}

TEST_F(SideFileRestore, NothingHappensWithoutASource)
{
    removeAll();
    // An empty path, a path not ending in .tvk and a missing table write nothing; neither does a
    // table file without side-file pieces, and none of them reports a message.
    restoreSideFiles("", currentTableFileGate());
    restoreSideFiles("sub/people.xml", currentTableFileGate());
    restoreSideFiles("sub/absent.tvk", currentTableFileGate());
    QFile tvk(home.beside("sub/people.tvk"));
    ASSERT_TRUE(tvk.open(QIODevice::WriteOnly));
    tvk.write("no side files\r\n");
    tvk.close();
    restoreSideFiles("sub/people.tvk", currentTableFileGate());
    for (const QString &extension : extensions)
        EXPECT_FALSE(exists(extension));
    EXPECT_FALSE(QFile::exists(home.beside("sub/absent.xmf")));
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(SideFileRestore, AFailedWriteIsReportedAndTheOthersAreWritten)
{
    removeAll();
    // A folder where .xsl belongs makes that one write fail: a single message names it, and the
    // other files, .tic among them, are still written.
    QDir(home.beside("")).mkpath("sub/people.xsl");
    restoreSideFiles("sub/people.tvk", currentTableFileGate());
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].startsWith("Cannot write to file " + home.beside("sub/people.xsl")));
    EXPECT_EQ(side(".tic"), "a\r\nb");
}
