/*
 * Tests the once-only tips: showing a tip shows its balloon and leaves a marker file in the
 * example tables folder, and while that marker reads done, the same key shows nothing more. The
 * fixture puts in a scripted UI that records messages and a recording tip view that records
 * balloons and texts. Each test checks what was offered, which markers were written and what was
 * reported.
 */
#include "documents/once_only_tips.h"
#include "documents/settings_files.h"
#include "documents/text_files.h"
#include "support/file_bytes.h"
#include "support/recording_tips.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The key names the marker, the second text is the balloon's title and the third is its body.
const TipText tip{"Load XML", "Load XML file", "Click here to load XML file"};

struct TipsFixture : ::testing::Test {
    TempHome home;
    ScopedScriptedUi ui;
    RecordingTips tips;
    // The markers live in this folder, so it is made before any test writes one.
    TipsFixture() { QDir().mkpath(exampleTablesPath()); }
};

} // namespace

TEST_F(TipsFixture, FirstOfferShowsTheBalloonWithTheCloseHintAndLeavesItsMarker)
{
    showTipAtControl(tips.control("cmdBrowse"), tip);
    showTipAtControl(tips.control("cmdBrowse"), tip);
    EXPECT_EQ(tips.balloons, QStringList{"Load XML file @ cmdBrowse"});
    EXPECT_EQ(tips.texts,
              QStringList{"Click here to load XML file\r\n\r\nClick mouse or Esc to close me."});
    EXPECT_EQ(bytesOf(exampleTablesPath() + "/set-tipLoad XML"), "done\r\n");
}

TEST_F(TipsFixture, MarkerThatDoesNotReadDoneLeavesTheTipUnshown)
{
    // Done with a capital letter does not count: the first check finds the tip unshown and leaves
    // a proper marker, so the second check finds it shown.
    writeFile(tipMarkerPath(tip.key), "Done", true);
    EXPECT_TRUE(tipNotYetShown(tip.key));
    EXPECT_FALSE(tipNotYetShown(tip.key));
}

TEST_F(TipsFixture, KeysWithFileNameSeparatorsGiveOneMarkerInTheTablesFolder)
{
    const struct {
        QString key;
        QString fileName;
    } cases[] = {
        {"Drag XML to Column Xpath", "set-tipDrag XML to Column Xpath"},
        {"Add columns 1.5 (Äb)", "set-tipAdd columns 1.5 (Äb)"},
        {"col/at\\tr", "set-tipcol%2Fat%5Ctr"},
        {"a:b*c?d\"e<f>g|h", "set-tipa%3Ab%2Ac%3Fd%22e%3Cf%3Eg%7Ch"},
        {"50%", "set-tip50%25"},
        {"tab\there", "set-tiptab%09here"},
    };
    // Characters a file name may not hold, and % itself, become % and two hex digits, so col/at\tr
    // gives col%2Fat%5Ctr; blanks, dots and Ä stay as they are.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        EXPECT_EQ(tipMarkerPath(c.key), exampleTablesPath() + "/" + c.fileName);
        EXPECT_TRUE(tipNotYetShown(c.key));
        EXPECT_FALSE(tipNotYetShown(c.key));
    }
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(QDir(exampleTablesPath()).entryList(QDir::Files).size(), std::size(cases));
}

TEST_F(TipsFixture, UnwritableMarkerIsReportedAndTheTipComesAgain)
{
    QDir().mkpath(tipMarkerPath(tip.key)); // a folder where the marker belongs
    showTipAtControl(tips.control("cmdBrowse"), tip);
    // The marker can never be written, so each offer shows the balloon again and reports the
    // failed write.
    showTipAtControl(tips.control("cmdBrowse"), tip);
    EXPECT_EQ(tips.balloons.size(), 2);
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_TRUE(ui->messages[0].startsWith("Cannot write to file "));
}

TEST_F(TipsFixture, WithoutWindowsNoTipIsShownOrMarked)
{
    workspace().tipView = nullptr;
    showTipAtControl(tips.control("cmdBrowse"), tip);
    workspace().tipView = &tips;
    showTipAtControl(nullptr, tip);
    EXPECT_FALSE(QFileInfo::exists(tipMarkerPath(tip.key)));
    EXPECT_TRUE(tips.balloons.isEmpty());
}

TEST_F(TipsFixture, NodeTipPointsAtTheSelectedNodesCornerAndNeedsASelection)
{
    // With no node selected nothing is shown and no marker is left, so the tip can still come once
    // a node is selected.
    tips.nodeSelected = false;
    showTipAtNode(tips.control("template"), tip);
    EXPECT_FALSE(QFileInfo::exists(tipMarkerPath(tip.key)));
    tips.nodeSelected = true;
    showTipAtNode(tips.control("template"), tip);
    EXPECT_EQ(tips.balloons, QStringList{"Load XML file @ template (39,25)"});
}

TEST_F(TipsFixture, CaretTipPointsWhereTheCallerSays)
{
    showTipAtCaret(tips.control("xsl"), 120, 44, tip);
    EXPECT_EQ(tips.balloons, QStringList{"Load XML file @ xsl (120,44)"});
}

TEST_F(TipsFixture, DeletingMarkersLeavesOtherFilesThatStartLikeThem)
{
    tipNotYetShown("Load XML");
    tipNotYetShown("a/b");
    writeFile(exampleTablesPath() + "/set-tip-mine.tvk", "Table\x02...", true);
    // Both markers go, the a/b one under its encoded name, while set-tip-mine.tvk, which begins
    // like a marker, stays.
    deleteTipMarkers();
    EXPECT_EQ(QDir(exampleTablesPath()).entryList(QDir::Files), QStringList{"set-tip-mine.tvk"});
    deleteTipMarkers(); // none left: no error
    EXPECT_TRUE(ui->messages.isEmpty());
}
