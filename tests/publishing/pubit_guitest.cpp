// The publish dialog over the settings files, and its buttons during a run.
#include "documents/settings_files.h"
#include "documents/workspace.h"
#include "publish_table.h"
#include "publishing/gui/pubit.h"
#include "support/recording_tips.h"
#include "support/scripted_ui.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Members are built in the order written, so the table and the scripted UI exist before the dialog
// is made, and the dialog goes first when they are destroyed. field finds a child widget by object
// name and gives null when none has that name.
struct Dialog {
    PublishTable table;
    ScopedScriptedUi ui;
    Pubit pubit;

    template <typename T = QLineEdit>
    T *field(const char *name) { return pubit.findChild<T *>(QLatin1String(name)); }
    QString status() { return field<QLabel>("st")->text(); }
};

} // namespace

TEST(PubitGui, FieldsComeFromTheSettingsFilesAndPhpFieldsFollowTheMode)
{
    Dialog d;
    ASSERT_TRUE(writePublishSettings("books", samplePublishSettings()));
    workspace().publishPhpMode = false;
    d.pubit.fillFromSettings();
    EXPECT_EQ(d.pubit.windowTitle(), "Publish (general purpose: XML and XSL file publish)");
    // The server name is shown with its spaces as stored, so the field shows the file's text
    // untrimmed.
    EXPECT_EQ(d.field("sname")->text(), " ftp.example.org ");
    EXPECT_EQ(d.field("password")->text(), samplePublishSettings().password);
    // The stored password fills the field, but it is shown masked.
    EXPECT_EQ(d.field("password")->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(d.field<QCheckBox>("spassivemode")->isChecked());
    EXPECT_TRUE(d.field<QCheckBox>("dontx")->isChecked());
    EXPECT_EQ(d.field("preview")->text(), "http://example.org/");
    // In general mode the preview field and the dontx box are off; PHP mode turns on PHP-only
    // fields such as currSource.
    EXPECT_FALSE(d.field("preview")->isEnabled());
    EXPECT_FALSE(d.field<QCheckBox>("dontx")->isEnabled());
    EXPECT_EQ(d.field<QLabel>("finalXML")->text(), "books.xml");
    EXPECT_EQ(d.status(), "Ready.");
    // fieldSettings reads the shown fields back into settings, so what was filled can be compared
    // with the file.
    const PublishSettings shown = d.pubit.fieldSettings();
    EXPECT_EQ(shown.currSource, samplePublishSettings().currSource);
    EXPECT_EQ(shown.bypassproxy, samplePublishSettings().bypassproxy);

    workspace().publishPhpMode = true;
    // Text typed but never published is replaced when the dialog is filled again, as the stored
    // name comes back.
    d.field("sname")->setText("typed and cancelled");
    d.pubit.fillFromSettings();
    EXPECT_EQ(d.pubit.windowTitle(), "Publish (PHP with xsltproc support)");
    EXPECT_TRUE(d.field("currSource")->isEnabled());
    EXPECT_EQ(d.field("sname")->text(), " ftp.example.org ");
}

// Shown in PHP mode the dialog offers the live XML tip at its XML source field, once.
TEST(PubitGui, LiveXmlTipOnlyInPhpModeAndOnlyOnce)
{
    Dialog d;
    QDir().mkpath(dataFolderPath() + "/tables");
    RecordingTips tips;
    // The dialog is shown three times: once in general mode and then twice in PHP mode.
    // processEvents lets the showing run before it is hidden, and only the first PHP showing may
    // offer the balloon.
    for (const bool phpMode : {false, true, true}) {
        workspace().publishPhpMode = phpMode;
        d.pubit.show();
        QCoreApplication::processEvents();
        d.pubit.hide();
    }
    EXPECT_EQ(tips.balloons, QStringList{"Live XML update @ currSource"});
}

TEST(PubitGui, PublishSavesTheFieldsAndKeepsTheButtonsOffUntilTheRunEnds)
{
    Dialog d;
    workspace().publishPhpMode = false;
    d.pubit.fillFromSettings();
    // With no saved settings, passive mode is on by default.
    EXPECT_TRUE(d.field<QCheckBox>("spassivemode")->isChecked()); // never published: defaults
    // nothing listens at the server set below
    d.field("uname")->setText("me");
    d.field("password")->setText("pw");
    d.pubit.show();
    // Records each runFinished with its success flag, so the end of the run can be awaited and
    // counted.
    QSignalSpy finished(&d.pubit, &Pubit::runFinished);

    // An empty server name stops the run before it starts. The status says why, and the focus
    // moves from the password field to the server name.
    d.field("sname")->clear(); // the run does not start, and the field is to be filled in
    d.field("password")->setFocus();
    d.pubit.ok_Click();
    EXPECT_FALSE(d.pubit.isRunning());
    EXPECT_EQ(d.status(), "Publishing did not start: Server name required.");
    EXPECT_EQ(d.pubit.focusWidget(), d.field("sname"));
    // Clears the refusal's message, so the single message counted later is the run's own.
    d.ui->messages.clear();
    // Port 1 on loopback refuses connections, so this run starts and then fails.
    d.field("sname")->setText("127.0.0.1:1");

    d.pubit.ok_Click();
    // While the run is going, both buttons are off, a second OK and Esc are ignored, and the
    // settings are already saved to the file.
    EXPECT_TRUE(d.pubit.isRunning());
    EXPECT_FALSE(d.field<QPushButton>("ok")->isEnabled());
    EXPECT_FALSE(d.field<QPushButton>("closeit")->isEnabled());
    d.pubit.ok_Click(); // a second click starts nothing
    d.pubit.reject();   // nor does Esc hide the dialog mid-run
    EXPECT_TRUE(d.pubit.isVisible());
    EXPECT_EQ(readPublishSettings("books").uname, "me");

    // Waits up to a minute for the run to end. It must end exactly once and report failure.
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.at(0).at(0).toBool(), false);
    EXPECT_TRUE(d.field<QPushButton>("ok")->isEnabled());
    EXPECT_TRUE(d.field<QPushButton>("closeit")->isEnabled());
    // The failure is said once, and the status label shows the same text.
    ASSERT_EQ(d.ui->messages.size(), 1);
    EXPECT_EQ(d.status(), d.ui->messages.at(0));
    EXPECT_TRUE(d.pubit.isVisible());
    d.field<QPushButton>("closeit")->click();
    EXPECT_FALSE(d.pubit.isVisible());
}
