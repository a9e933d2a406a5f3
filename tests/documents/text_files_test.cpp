/*
 * Tests the plain-text file helpers and the settings stored beside them. Writing appends one CRLF
 * and reading strips one, bytes that are not valid UTF-8 fall back to Windows-1252, and absent or
 * oversized files read as empty without a message. Failed writes keep the old file and report
 * once, replacements keep the old file's mode, and a write clears dead partial files from its
 * folder. Settings are files in the data folder, with backslashes in their names read as folder
 * separators.
 */
#include "documents/settings_files.h"
#include "documents/text_files.h"
#include "support/file_bytes.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

TEST(TextFiles, CrLfIsAddedAndRemovedOnce)
{
    TempHome home;
    const QString path = home.file("t.txt");
    // An empty text is stored as a lone CRLF, which reading strips back to nothing.
    ASSERT_TRUE(writeFile(path, "", false));
    EXPECT_EQ(bytesOf(path), QByteArray("\r\n"));
    EXPECT_EQ(readFile(path), "");

    // Only the one added CRLF is stripped on reading, so a text ending in CRLF keeps its own:
    // "line\r\n" is stored as "line\r\n\r\n" and reads back as "line\r\n".
    writeFile(path, "line\r\n", false);
    EXPECT_EQ(bytesOf(path), QByteArray("line\r\n\r\n"));
    EXPECT_EQ(readFile(path), "line\r\n");

    writeBytes(path, "x");
    EXPECT_EQ(readFile(path), "x");
    // Of two trailing CRLF pairs, one is removed; a bare "\n" is not a CRLF and stays.
    writeBytes(path, "\r\n\r\n");
    EXPECT_EQ(readFile(path), "\r\n");
    writeBytes(path, "\n");
    EXPECT_EQ(readFile(path), "\n");
}

TEST(TextFiles, UnicodeIsWrittenAsUtf8AndOldFilesReadAsWindows1252)
{
    TempHome home;
    const QString path = home.file("u.txt");
    writeFile(path, QString::fromUtf8("Grüße €"), true);
    EXPECT_EQ(bytesOf(path), QByteArray("Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac\r\n"));
    EXPECT_EQ(readFile(path), QString::fromUtf8("Grüße €"));

    // These bytes are not valid UTF-8, so the whole file decodes as Windows-1252, where 0xE9, 0x80
    // and 0x96 give é, € and –.
    writeBytes(path, QByteArray("caf\xe9 \x80 \x96"));
    EXPECT_EQ(readFile(path), QString::fromUtf8("café € –"));
}

TEST(TextFiles, MissingOrTooLargeFileReadsEmptyAndShowsNothing)
{
    TempHome home;
    ScopedScriptedUi ui;
    QFile big(home.file("big")); // sparse: it costs no disk
    // One byte past textFileLimit is enough to be refused, and it reads exactly like an absent
    // file.
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(textFileLimit + 1));
    for (const char *name : {"absent", "big"})
        EXPECT_EQ(readFileBytes(home.file(name)), "") << name;
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST(TextFiles, FailedWriteKeepsTheOldFileAndReports)
{
    TempHome home;
    ScopedScriptedUi ui;
    const QString folder = home.file("sub");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/keep.txt";
    ASSERT_TRUE(writeFile(path, "old", false));

    // A target whose folder vanished cannot be written.
    const QString gone = home.file("gone/keep.txt");
    // The folder "gone" was never created, so the write fails and sets lastWriteOk to false.
    EXPECT_FALSE(writeFile(gone, "new", false));
    EXPECT_FALSE(lastWriteOk);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0],
              "Cannot write to file " + gone +
                  "\r\n\r\nPlease check if file name is incorrect, file is read-only, or if "
                  "there is enough disk space");

    // A target that is a folder cannot be replaced either; the old content stays.
    EXPECT_FALSE(writeFile(folder, "new", true));
    // The failed write over a folder adds no second message.
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(readFile(path), "old");
    EXPECT_TRUE(writeFile(path, "new", true));
    EXPECT_TRUE(lastWriteOk);
    EXPECT_EQ(readFile(path), "new");
}

// A written file keeps the mode of the regular file it replaces; a new one, and one put in
// place of a symbolic link, gets a new file's mode under the process's umask. No
// temporary file is left behind.
TEST(TextFiles, WrittenFilesTakeTheModeOfWhatTheyReplace)
{
    TempHome home;
    // With umask 077 a new file gets only owner read and write; the old mask is restored after the
    // cases.
    const mode_t oldMask = umask(077);
    using P = QFile::Permission;
    // Qt reports the process owner's bits under both the Owner and User flags, so both are
    // expected.
    const QFile::Permissions ownerRw = P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser;
    const QFile::Permissions groupRead = ownerRw | P::ReadGroup;
    writeBytes(home.file("kept"), "old");
    QFile::setPermissions(home.file("kept"), groupRead);
    writeBytes(home.file("target"), "precious");
    QFile::setPermissions(home.file("target"), groupRead | P::ReadOther);
    QFile::link(home.file("target"), home.file("link"));
    const struct {
        const char *name;
        QFile::Permissions mode;
    } cases[] = {{"new", ownerRw}, {"kept", groupRead}, {"link", ownerRw}};
    for (const auto &c : cases) {
        EXPECT_TRUE(writeFile(home.file(c.name), "text", true)) << c.name;
        EXPECT_EQ(QFile::permissions(home.file(c.name)), c.mode) << c.name;
    }
    umask(oldMask);
    EXPECT_EQ(bytesOf(home.file("target")), "precious");
    // Exactly kept, target, link and new remain, so no temporary file survives.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), 4);
}

// A write removes the new files that writes killed halfway left in its folder; not those
// of a live process, nor recent ones, nor links or files of other names.
TEST(TextFiles, WritesRemoveTheNewFilesOfKilledWritesBesideThem)
{
    TempHome home;
    // A process id this large cannot be running, so only age decides whether such a file is
    // removed.
    const QString gone = ".tarvik-999999999-0123abcd.part"; // beyond the largest process id
    const struct {
        QString name;
        bool old;
        bool removed;
    } cases[] = {{gone, true, true},
                 {".tarvik-999999999-89abcdef.part", false, false},
                 {QStringLiteral(".tarvik-%1-0123abcd.part").arg(getpid()), true, false},
                 {gone + ".bak", true, false}};
    for (const auto &c : cases) {
        QFile file(home.file(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Files left at the current time count as recent and are kept.
        if (c.old)
            file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFile::FileModificationTime);
    }
    // A link with a partial file's name must survive as a link.
    QFile::link(home.file(gone + ".bak"), home.file(".tarvik-999999999-fedcba98.part"));
    ASSERT_TRUE(writeFile(home.file("t.txt"), "text", true));
    for (const auto &c : cases)
        EXPECT_EQ(QFile::exists(home.file(c.name)), !c.removed) << c.name.toStdString();
    EXPECT_TRUE(QFileInfo(home.file(".tarvik-999999999-fedcba98.part")).isSymLink());
}

TEST(SettingsFiles, LiveInTheDataFolder)
{
    TempHome home;
    EXPECT_EQ(dataFolderPath(), QDir::cleanPath(home.path()));
    EXPECT_FALSE(settingExists("set-lastfile"));
    EXPECT_EQ(readSetting("set-lastfile"), "");
    ASSERT_TRUE(writeSetting("set-lastfile", "/t/a.tvk\r\n"));
    EXPECT_EQ(bytesOf(home.file("set-lastfile")), QByteArray("/t/a.tvk\r\n\r\n"));
    EXPECT_EQ(readSetting("set-lastfile"), "/t/a.tvk\r\n");

    ASSERT_TRUE(QDir(home.path()).mkdir("tables"));
    // The backslash acts as a folder separator, so the setting lands in "tables/set-tipx".
    writeSetting("tables\\set-tipx", "done");
    EXPECT_EQ(readFile(home.file("tables/set-tipx")), "done");
    deleteSetting("tables\\set-tipx");
    EXPECT_FALSE(settingExists("tables/set-tipx"));
}
