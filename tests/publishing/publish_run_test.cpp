// The parts of a publish run that need no server.
#include "documents/settings_files.h"
#include "publish_table.h"
#include "publishing/publish_run.h"
#include "support/scripted_ui.h"

#include <QDir>

#include <gtest/gtest.h>

// A run that cannot start says why, after saving the settings, and sends nothing; one that
// starts has opened every file it uploads (its own written files in the data folder too)
// before it connects.
TEST(PublishRunOffline, RunsThatCannotStartSayWhyBeforeAnyTransfer)
{
    const struct {
        QString server;
        bool unwritable;
        const char *connects; // what a run that starts says; "" for none
    } cases[] = {{" \t", false, ""},
                 {"127.0.0.1:1", true, ""},
                 {"127.0.0.1:1", false, "Logging in to 127.0.0.1:1 failed"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.unwritable ? "unwritable upload file" : c.server.toStdString());
        PublishTable table;
        ScopedScriptedUi ui;
        workspace().current().xslFileName.clear();
        if (c.unwritable)
            QDir(table.home.path()).mkdir("set-temp-xsl-publish.xsl"); // a folder cannot be written
        PublishSettings settings;
        settings.sname = c.server;
        settings.uname = "user";
        QStringList statuses;
        const PublishOutcome outcome =
            publishCurrentTable(settings, false, [&](const QString &text) { statuses.append(text); });
        EXPECT_FALSE(outcome.ok);
        if (*c.connects) {
            EXPECT_TRUE(outcome.error.startsWith(c.connects)) << outcome.error.toStdString();
            continue;
        }
        const QString written = "Cannot write to file " + settingsPath("set-temp-xsl-publish.xsl");
        const QString why = c.unwritable ? written : "Server name required.";
        EXPECT_EQ(statuses, QStringList{c.unwritable ? why : "Publishing did not start: " + why});
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].startsWith(why));
        EXPECT_EQ(readSetting("set-ftp-uname-books"), "user"); // the settings were saved first
    }
}
