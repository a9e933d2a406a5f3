// Whole publish runs against a real server on the loopback interface, through the core
// and through tvktool.
#include "documents/settings_files.h"
#include "documents/table_file_writer.h"
#include "documents/text_files.h"
#include "ftp_fixture.h"
#include "publish_table.h"
#include "publishing/publish_run.h"
#include "support/scripted_ui.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

// The fixture points each run at the fixture's server as user writer, into a folder named site
// that the first run creates. Status texts are collected in order, and the scripted UI records the
// messages, questions and pages opened.
class PublishRun : public FtpServerTest {
protected:
    PublishSettings settings() const
    {
        PublishSettings s;
        s.sname = server();
        s.uname = QStringLiteral("writer");
        s.password = QStringLiteral("secret");
        s.sdir = remote(QStringLiteral("site"));
        return s;
    }

    PublishOutcome publish(const PublishSettings &s, bool php)
    {
        return publishCurrentTable(s, php, [this](const QString &text) { statuses.append(text); });
    }

    // The bytes of the named file that the run writes in the data folder before uploading it.
    QByteArray uploadFile(const char *name) const { return bytesOf(settingsPath(QLatin1String(name))); }

    ScopedScriptedUi ui;
    QStringList statuses;
};

} // namespace

TEST_F(PublishRun, GeneralModeUploadsTheXmlAndTheStylesheet)
{
    PublishTable table;
    const PublishOutcome outcome = publish(settings(), false);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    // General mode has four status steps: connecting, the XML, the stylesheet, and Done. It has no
    // PHP step.
    EXPECT_EQ(statuses, (QStringList{"Connecting to FTP server...", "Copying file books.xml...",
                                     "Copying file books.xsl...", "Done"}));
    EXPECT_EQ(ui->messages, QStringList{"Published successfully!"});
    // The server's copy is compared with the local bytes as storedAsAscii gives them, not byte for
    // byte.
    EXPECT_EQ(bytesOf(local("site/books.xml")), storedAsAscii(bytesOf(table.home.file("books.xml"))));
    // The stylesheet goes up as books.xsl, but its bytes come from the run's
    // set-temp-xsl-publish.xsl.
    EXPECT_EQ(bytesOf(local("site/books.xsl")), storedAsAscii(uploadFile("set-temp-xsl-publish.xsl")));
    EXPECT_TRUE(uploadFile("set-temp-xsl-publish.xsl").contains("xsl:stylesheet"));
    EXPECT_FALSE(QFile::exists(local("site/books.xsl.php")));

    // A second run into a folder that now exists must still succeed.
    statuses.clear(); // again, into the folder that exists now
    EXPECT_TRUE(publish(settings(), false).ok);
    EXPECT_EQ(statuses.last(), "Done");

    // Files the stylesheet reads from this computer are named when it is done.
    QDir().mkpath(table.home.beside("lib"));
    // lib.xsl is imported through the table, and it reads d.xml with document(). The success
    // message must name both local paths, one per line, lib.xsl first.
    writeFile(table.home.beside("lib/lib.xsl"),
              "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
              "<xsl:variable name='d' select=\"document('d.xml')\"/></xsl:stylesheet>", true);
    writeFile(table.home.beside("lib/d.xml"), "<d/>", true);
    table.set("Import XSLT Files-Table", table.home.beside("lib/lib.xsl"));
    ui->messages.clear();
    EXPECT_TRUE(publish(settings(), false).ok);
    EXPECT_EQ(ui->messages, QStringList{"Published successfully!\n\nThe published stylesheet reads "
                                        "these files, which exist only on this computer and were "
                                        "not uploaded:\n" + table.home.beside("lib/lib.xsl") + "\n" +
                                        table.home.beside("lib/d.xml")});
}

TEST_F(PublishRun, PhpModeUploadsThePageAndOffersToOpenIt)
{
    PublishTable table;
    PublishSettings s = settings();
    s.preview = QStringLiteral(" http://example.org/pub \t");
    // The queued Yes answers the success question, which opens the page in the browser.
    ui->answers.push_back(UiServices::Answer::Yes);
    ASSERT_TRUE(publish(s, true).ok);
    EXPECT_EQ(statuses, (QStringList{"Connecting to FTP server...", "Copying file books.xml...",
                                     "Copying file books.xsl...", "Copying PHP (xsltproc) code...",
                                     "Done"}));
    EXPECT_EQ(ui->questions, QStringList{"Published successfully! Do you want to view your web page "
                                         "in web browser?"});
    EXPECT_EQ(ui->openedInBrowser, QStringList{"http://example.org/pub/books.xsl.php"});
    EXPECT_EQ(bytesOf(local("site/books.xsl.php")),
              storedAsAscii(uploadFile("set-temp-php-xsltproc-publish.php")));
    // The PHP page hands the stylesheet name to xsltproc through escapeshellarg.
    EXPECT_TRUE(uploadFile("set-temp-php-xsltproc-publish.php").contains("escapeshellarg('books.xsl')"));
}

TEST_F(PublishRun, EveryFailureIsReportedAndNeverAsSuccess)
{
    // Each case changes one thing in an otherwise working run: the server, the user, the folder,
    // or the XML file. The drop case sends 4 MiB (4 << 20 bytes) as drop.xml and expects the
    // connection to be lost.
    struct Case {
        const char *name;
        QString server;
        QString user;
        QString folder;
        QString xmlName;  // "" for a table whose XML file is missing
        qsizetype xmlSize;
        QString error; // "" for the server's or libcurl's own text
    } cases[] = {
        {"dead server", refusedServer(), "writer", remote(), "books.xml", 100, ""},
        {"bad login", server(), "nobody", remote(), "books.xml", 100, ""},
        {"missing parent folder", server(), "writer", remote("no/such"), "books.xml", 100,
         "Cannot create or open the folder \"" + remote("no/such") + "\" on the FTP server " +
             server() + ": No such file or directory."},
        {"read-only folder", server(), "writer", "/locked", "books.xml", 100, ""},
        {"read-only user", server(), "reader", remote(), "books.xml", 100,
         "Cannot copy books.xml into the folder \"" + remote() + "\" on the FTP server " +
             server() + ": Not enough privileges."},
        {"dropped connection", server(), "writer", remote(), "drop.xml", 4 << 20,
         "Storing " + remote("drop.xml") + " failed: the connection to the server was lost."},
        {"missing XML file", server(), "writer", remote(), "", 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        statuses.clear();
        ui->messages.clear();
        // The table's XML file holds xmlSize bytes of 'x' under xmlName. With an empty xmlName,
        // the table is pointed at gone.xml, which is never written.
        PublishTable table(QByteArray(c.xmlSize, 'x'), c.xmlName);
        if (c.xmlName.isEmpty())
            workspace().current().xmlPath = table.home.file("gone.xml");
        PublishSettings s = settings();
        s.sname = c.server;
        s.uname = c.user;
        s.sdir = c.folder;
        const PublishOutcome outcome = publish(s, true);
        EXPECT_FALSE(outcome.ok);
        EXPECT_FALSE(outcome.error.isEmpty());
        // An empty expected text accepts any wording, but the error must still be present.
        if (!c.error.isEmpty()) {
            EXPECT_EQ(outcome.error, c.error);
        }
        // Each failure is said exactly once, never reaches Done, and is the last status, so no
        // step text is left showing.
        EXPECT_EQ(ui->messages, QStringList{outcome.error});
        EXPECT_FALSE(statuses.contains("Done"));
        EXPECT_EQ(statuses.last(), outcome.error); // the outcome, never "Connecting..."
    }
}

// The remote names come from the table file: one that climbs out of the target folder, or
// names a folder, is refused before anything is sent.
TEST_F(PublishRun, RemoteNamesWithFolderPartsAreRefusedAndNothingIsUploaded)
{
    PublishTable table;
    PublishSettings s = settings();
    s.sdir = remote();
    // The bad names cover climbing up, the dot names, and both slash kinds.
    for (const QString name : {"../../index.php", "..", ".", "sub/x.xsl", "sub\\x.xsl"}) {
        SCOPED_TRACE(name.toStdString());
        statuses.clear();
        ui->messages.clear();
        workspace().current().xslFileName = name;
        const PublishOutcome outcome = publish(s, true);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.error, "Cannot publish under the name \"" + name +
                                     "\": a remote file name cannot hold \"/\" or \"\\\" or be "
                                     "\".\" or \"..\". Nothing was uploaded.");
        // The refusal is the only status, so the run never reached Connecting.
        EXPECT_EQ(statuses, QStringList{outcome.error});
        EXPECT_EQ(ui->messages, QStringList{outcome.error});
    }
    // The server's folder stays empty, and nothing lands above it either.
    EXPECT_TRUE(QDir(local({})).isEmpty());
    EXPECT_FALSE(QFile::exists(home + "/index.php"));
}

TEST_F(PublishRun, TvktoolPublishesWithTheSettingsFilesAndReportsEachStep)
{
    PublishTable table;
    const QString tablePath = table.home.file("books.tvk");
    // A relative XML path is looked up from the table's folder.
    workspace().current().xmlPath = "books.xml"; // found from the table's folder
    ASSERT_TRUE(writeTableFile(tablePath));
    PublishSettings s = settings();
    ASSERT_TRUE(writePublishSettings("books", s));
    // Runs tvktool publish in PHP mode on the saved table, waits up to a minute, and gives back
    // the exit code and standard output.
    const auto tvktool = [&] {
        QProcess process;
        process.start(QStringLiteral(TVKTOOL_PATH), {"publish", tablePath, "--php"});
        EXPECT_TRUE(process.waitForFinished(60000));
        return std::pair{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
    };
    auto [exitCode, out] = tvktool();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(out, "Connecting to FTP server...\nCopying file books.xml...\nCopying file books.xsl...\n"
                   "Copying PHP (xsltproc) code...\nDone\n");
    EXPECT_TRUE(QFile::exists(local("site/books.xsl.php")));

    // The read-only folder makes the same command fail with exit code 1 and no Done.
    s.sdir = "/locked";
    ASSERT_TRUE(writePublishSettings("books", s));
    std::tie(exitCode, out) = tvktool();
    EXPECT_EQ(exitCode, 1);
    EXPECT_FALSE(out.contains("Done"));
}

// Publishing reads the table's XML document through the gate of its files: a device, or a
// file outside the folder of a table not trusted, is refused, said, and nothing is uploaded.
TEST_F(PublishRun, TvktoolUploadsNothingTheTableMayNotRead)
{
    PublishTable table;
    const QTemporaryDir outside;
    writeFile(outside.filePath("key.txt"), "secret key", true);
    ASSERT_TRUE(writePublishSettings("books", settings()));
    const struct {
        QString xml;
        bool trusted;
        const char *why;
    } cases[] = {{"/dev/zero", true, "It is a device"},
                 {"/dev/stdin", true, "not a regular file"},
                 {outside.filePath("key.txt"), false, "outside the table's folder"}};
    // The table sits in the data folder when trusted, or in the folder beside it when not. A
    // device is refused even for a trusted table. The outside file is refused for the untrusted
    // one.
    for (const auto &[xml, trusted, why] : cases) {
        const QString tablePath = trusted ? table.home.file("books.tvk") : table.home.beside("books.tvk");
        workspace().current().xmlPath = xml;
        ASSERT_TRUE(writeTableFile(tablePath));
        QProcess process;
        process.start(QStringLiteral(TVKTOOL_PATH), {"publish", tablePath});
        // Reading /dev/zero would never end, so a run that reads it fails at this 20-second wait.
        ASSERT_TRUE(process.waitForFinished(20000)) << xml.toStdString();
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_TRUE(out.contains("Cannot publish " + xml + ": ") && out.contains(why) &&
                    out.contains("Nothing was uploaded."))
            << out.toStdString();
        // The refusal comes before any connection, so the site folder is never made.
        EXPECT_FALSE(out.contains("Connecting")) << out.toStdString();
        EXPECT_FALSE(QDir(local("site")).exists()) << xml.toStdString();
    }
}

TEST_F(PublishRun, ProxyNameSendsTheRunThroughTheProxyUnlessBypassed)
{
    PublishTable table;
    PublishSettings s = settings();
    s.proxyname = " " + refusedServer() + " "; // a proxy that is not there
    EXPECT_FALSE(publish(s, false).ok);
    s.bypassproxy = "127.0.0.1";
    const PublishOutcome bypassed = publish(s, false);
    EXPECT_TRUE(bypassed.ok) << bypassed.error.toStdString();
}
