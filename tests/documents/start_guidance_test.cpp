/*
 * Tests showStartTip, which offers one tip pointing at the next step for the current table:
 * loading an XML file, adding columns, mapping an unmapped column, or the property sheet. The
 * fixture supplies a fake main window and a recording tip view. tableWithColumns fills the current
 * slot, so each case sets up only the table state it needs. The later tests follow the tip through
 * new, switched and opened tables.
 */
#include "documents/column_types.h"
#include "documents/settings_files.h"
#include "documents/start_guidance.h"
#include "documents/table_commands.h"
#include "documents/table_commands_menu.h"
#include "documents/table_slots.h"
#include "documents/workspace.h"
#include "support/fake_main_window.h"
#include "support/recording_tips.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Guidance : ::testing::Test {
    TempHome home;
    ScopedScriptedUi ui;
    FakeMainWindow window;
    RecordingTips tips;
    Guidance() { QDir().mkpath(exampleTablesPath()); }
};

// The current slot holds a table with an XML document and these columns, each
// "name:Type" with its required attribute mapped when the type ends in "+".
void tableWithColumns(const QStringList &columns)
{
    // The paths are only set, and no file is read; b:Text+ adds the node b under Table, its child
    // b-value, the type Text, and /r/b under the key Xpath-b@value.
    TableDocument &doc = workspace().current();
    doc.tablePath = "/t/t.tvk";
    doc.xmlPath = "/t/t.xml";
    doc.tree.reset();
    for (const QString &spec : columns) {
        const QString name = spec.section(':', 0, 0);
        QString type = spec.section(':', 1);
        const bool mapped = type.endsWith('+');
        type.remove('+');
        const QString attribute = mainAttributeOf(type);
        doc.tree.add("Table", name, name);
        doc.tree.add(name, name + "-" + attribute, attribute);
        doc.store.set("Type-" + name, type);
        if (mapped)
            doc.store.set("Xpath-" + name + "@" + attribute, "/r/" + name);
    }
}

} // namespace

TEST_F(Guidance, PointsAtTheNextStepForTheCurrentTable)
{
    const QString loadXml = "Load XML file @ 0.cmdBrowse";
    const QString addColumns = "Add columns @ 1.addit";
    const QString unmapped = "Unmapped Column @ 1.template (39,25)";
    const QString sheet = "Property sheet @ 2.props";
    const struct {
        const char *name;
        std::function<void()> setUp;
        QStringList balloons;
        QString selected;
    } cases[] = {
        {"no table", [] {}, {}, ""},
        {"start-up loading",
         [] {
             tableWithColumns({});
             workspace().startupLoading = true;
         },
         {},
         ""},
        {"no XML document",
         [] {
             tableWithColumns({"c1:Text"});
             workspace().current().xmlPath.clear();
         },
         {loadXml},
         ""},
        {"root only", [] { tableWithColumns({}); }, {addColumns}, ""},
        {"one column without attribute",
         [] {
             tableWithColumns({});
             // A column node without an attribute child still leaves the table at the add-columns
             // step.
             workspace().current().tree.add("Table", "c1", "c1");
         },
         {addColumns},
         ""},
        {"three nodes, unmapped", [] { tableWithColumns({"c1:Text"}); }, {unmapped}, "c1-value"},
        {"two unmapped, one mapped between",
         [] {
             // a and c are unmapped, and the expected selection is c-src, the attribute of the
             // later of the two.
             tableWithColumns({"a:Web Link", "b:Text+", "c:Image"});
         },
         {unmapped},
         "c-src"},
        {"code and calls only",
         [] {
             // XSL Code and Call Table columns stay unmapped and still reach the property sheet
             // step.
             tableWithColumns({"x:XSL Code", "y:Call Table"});
         },
         {sheet},
         ""},
        {"all mapped",
         [] {
             tableWithColumns({"a:Select+", "b:Submit Button+"});
         },
         {sheet},
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset workspace with the window and tip view put back, and with
        // an emptied tables folder, so no marker from an earlier case holds the tip back.
        resetWorkspace();
        workspace().mainWindow = &window;
        workspace().tipView = &tips;
        tips.balloons.clear();
        QDir(exampleTablesPath()).removeRecursively();
        QDir().mkpath(exampleTablesPath());
        c.setUp();
        showStartTip();
        EXPECT_EQ(tips.balloons, c.balloons);
        EXPECT_EQ(workspace().current().selectedNodeKey, c.selected);
    }
}

TEST_F(Guidance, NewTableAndSwitchOfTablesOfferTheTip)
{
    ASSERT_TRUE(createNewProject(home.file("a.tvk")));
    ASSERT_TRUE(createNewProject(home.file("b.tvk")));
    // Two new tables give one balloon, because the first left its marker; after deleteTipMarkers,
    // switching to tab k0 offers the tip again.
    EXPECT_EQ(tips.balloons, QStringList{"Load XML file @ 0.cmdBrowse"});
    deleteTipMarkers();
    window.selectTab("k0");
    switchTable();
    EXPECT_EQ(workspace().curTable, 0);
    EXPECT_EQ(tips.balloons.size(), 2);
}

TEST_F(Guidance, OpeningFromTheCommandLineLeavesTheTipOut)
{
    ASSERT_TRUE(createNewProject(home.file("a.tvk")));
    docloseit_Click();
    tips.balloons.clear();
    QDir(exampleTablesPath()).removeRecursively();
    // Passing false shows no tip even though the markers are gone; the default call then shows it.
    ASSERT_TRUE(openTable(home.file("a.tvk"), false));
    EXPECT_TRUE(tips.balloons.isEmpty());
    docloseit_Click();
    ASSERT_TRUE(openTable(home.file("a.tvk")));
    EXPECT_EQ(tips.balloons, QStringList{"Load XML file @ 0.cmdBrowse"});
}
