// Directory entries, the listing reader and the FTP client's behaviour without a server.
#include "publishing/aspftp.h"
#include "publishing/ftp_listing.h"

#include <gtest/gtest.h>

// Each test answers for its own bit of the Windows file attributes, and no other.
TEST(FtpEntries, AttributeTestsReadOneBitEach)
{
    using Test = bool (clsItem::*)() const;
    // Each Windows attribute bit paired with the clsItem getter that reads it.
    const struct {
        quint32 bit;
        Test test;
    } bits[] = {{0x1, &clsItem::IsReadOnly},    {0x2, &clsItem::IsHidden},
                {0x4, &clsItem::IsSystem},      {0x10, &clsItem::IsDirectory},
                {0x20, &clsItem::IsArchive},    {0x80, &clsItem::IsNormal},
                {0x100, &clsItem::IsTemporary}, {0x800, &clsItem::IsCompressed},
                {0x1000, &clsItem::IsOffline}};
    clsItem item;
    for (const auto &set : bits) {
        // Attributes(value) sets the whole attribute word, so exactly one bit is set here.
        item.Attributes(set.bit);
        for (const auto &tested : bits)
            EXPECT_EQ((item.*tested.test)(), tested.bit == set.bit) << set.bit << " " << tested.bit;
        // With every bit but this one set, its getter must be false; this shows each getter tests
        // its own bit and ignores the rest.
        item.Attributes(~set.bit);
        EXPECT_FALSE((item.*set.test)()) << set.bit;
    }
}

TEST(FtpEntries, ListKeepsOrderAndNamesDifferingInCase)
{
    // colItem counts from 1, as Item(1) and Remove(1) below show.
    colItem list;
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    list.Add("a", 1);
    list.Add("A", 2);
    list.Add("c", 3);
    // Index 0 and index 4 on a three-entry list both return -1 and remove nothing.
    EXPECT_EQ(list.Remove(0), -1);
    EXPECT_EQ(list.Remove(4), -1);
    EXPECT_EQ(list.Count(), 3);
    // Removing entry 1 ("a") returns 0 and shifts "A" to 1 and "c" to 2; "a" and "A" were both
    // kept as separate entries.
    EXPECT_EQ(list.Remove(1), 0);
    EXPECT_EQ(list.Item(1).Name(), "A");
    EXPECT_EQ(list.Item(2).Attributes(), 3u);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// Unix lines: a leading d gives directory, no owner write bit gives readOnly, and the name is all
// text after the time, keeping inner and trailing blanks or date-like words. A link keeps only the
// part before " -> ". DOS lines mark folders with <DIR>. ".", ".." and lines that are not entries
// give nothing.
TEST(FtpListing, UnixAndDosLinesGiveNamesAndAttributes)
{
    struct Case {
        const char *line;
        const char *name; // nullptr: no entry
        quint32 attributes;
    } cases[] = {
        {"drwxr-xr-x   2 owner group  4096 Jan 01 12:00 folder", "folder", clsItem::directory},
        {"dr-xr-xr-x   2 owner group  4096 Jan 01 12:00 locked", "locked", clsItem::directory | clsItem::readOnly},
        {"-rw-r--r--   1 owner group   120 Dec 31  2019 two  blanks ", "two  blanks ", clsItem::normal},
        {"-r--r--r--   1 owner          120 Mar  5 09:41 ro.txt", "ro.txt", clsItem::readOnly},
        {"lrwxrwxrwx   1 owner group     7 Jan 01 12:00 link -> target", "link", clsItem::normal},
        {"-rw-r--r--   1 o g 1 Jan 01 12:00 Jan 02 2000 x", "Jan 02 2000 x", clsItem::normal},
        {"01-29-97  11:32PM       <DIR>          dos folder", "dos folder", clsItem::directory},
        {"01-29-1997  23:32           1234 file.txt", "file.txt", clsItem::normal},
        {"drwxr-xr-x   2 owner group  4096 Jan 01 12:00 .", nullptr, 0},
        {"drwxr-xr-x   2 owner group  4096 Jan 01 12:00 ..", nullptr, 0},
        {"total 12", nullptr, 0},
        {"garbage", nullptr, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        colItem list;
        // Each line is parsed alone, ended by CRLF.
        parseListing(QString::fromLatin1(c.line) + "\r\n", list);
        ASSERT_EQ(list.Count(), c.name ? 1 : 0);
        if (c.name) {
            EXPECT_EQ(list.Item(1).Name().toStdString(), c.name);
            EXPECT_EQ(list.Item(1).Attributes(), c.attributes);
        }
    }
}

// Defaults of a new ASPFTP and the error texts when no server is connected; sError reads as
// "number: text".
TEST(AspftpOffline, NewObjectAndOperationsWithoutConnection)
{
    ASPFTP ftp;
    EXPECT_TRUE(ftp.bOverWrite());
    EXPECT_EQ(ftp.lFileAccess(), 1);
    EXPECT_EQ(ftp.lTransferType(), 1);
    EXPECT_TRUE(ftp.bPassiveMode());
    EXPECT_EQ(ftp.sUserID(), "anonymous");
    EXPECT_EQ(ftp.sError(), "0: ");

    // Connecting without a server name fails; every later operation reports that no connection is
    // available.
    EXPECT_FALSE(ftp.bConnect());
    EXPECT_EQ(ftp.sError(), "-1: Server name required.");
    EXPECT_FALSE(ftp.bMakeDir("x"));
    EXPECT_EQ(ftp.sError(), "-1: No available connection.");
    // sGetCurrentDir returns the error text itself in place of a directory.
    EXPECT_EQ(ftp.sGetCurrentDir(), "-1: No available connection.");
    EXPECT_EQ(ftp.lErrorNum(), 0);
    EXPECT_EQ(ftp.sReadFile(), "");
    EXPECT_EQ(ftp.sError(), "-1: No File Opened.");
    // Index 0 is out of range when no listing has been read.
    EXPECT_EQ(ftp.sGetDirName(0), "");
    EXPECT_EQ(ftp.sError(), "-1: Index out of range.");

    // The server name is trimmed; the password is kept exactly as typed.
    ftp.sServerName("  host  ");
    ftp.sPassword(" pass word ");
    EXPECT_EQ(ftp.sServerName(), "host");
    EXPECT_EQ(ftp.sPassword(), " pass word ");
    // Only "\r\n" pairs become "<br>"; a "\n\r" pair and a lone "\r" stay as they are.
    EXPECT_EQ(ASPFTP::sConvertCrLf("a\r\nb\r\nc\n\rd\r"), "a<br>b<br>c\n\rd\r");
}
