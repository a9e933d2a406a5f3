#include "platform/pages/page_first_rows.h"
#include "platform/pages/page_size.h"
#include "platform/pages/page_url.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QProcess>
#include <QUrlQuery>
#include <gtest/gtest.h>

// A page's address leads to its own page file only: an address made up for another file,
// or with the plain hash of a file's name as its host, serves nothing, nor does one whose
// host is a page's but any other part of it is not.
TEST(PageUrl, OnlyAddressesOfThisRunServeTheirPage)
{
    const QString page = QStringLiteral("/data/pages 100%41/preview-1.html");
    const QUrl url = pageUrl(page, QStringLiteral("/xml/folder"));
    const auto served = servedPage(url);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->file, page);
    EXPECT_EQ(served->base, QUrl(QStringLiteral("tarvik-file://local/xml/folder/")));
    const QUrl heldBack = pageUrl(page, QStringLiteral("/xml/folder"), true, {"/tables"});
    ASSERT_TRUE(servedPage(heldBack));
    QUrl otherPath = url, otherHeldBackPath = heldBack;
    otherPath.setPath("/home/u/");
    otherHeldBackPath.setPath("/home/u/");
    for (const QUrl &forged : {otherPath, otherHeldBackPath, QUrl(url.toString() + "&read=%2Fhome"),
                               QUrl(heldBack.toString() + "&read=%2Fhome")})
        EXPECT_FALSE(servedPage(forged)) << forged.toString().toStdString();

    const QString secret = QStringLiteral("/home/u/.ssh/id_rsa");
    for (const QString &host :
         {url.host(), QStringLiteral("p") +
                          QString::fromLatin1(QCryptographicHash::hash(
                              secret.toUtf8(), QCryptographicHash::Sha256)
                                                  .toHex()
                                                  .left(32))}) {
        QUrl forged = url;
        forged.setHost(host);
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("page"), secret);
        forged.setQuery(query);
        EXPECT_FALSE(servedPage(forged)) << host.toStdString();
    }
}

// A page held back from the web reads the local files of the folders its address was made
// with, and of the folders below them, and no other, even when those folders are gone; an
// origin of no address the program made reads nothing; any other page reads what it names.
TEST(PageUrl, AHeldBackPageReadsOnlyTheFoldersOfItsAddress)
{
    const QTemporaryDir home;
    const QString table = home.filePath("table"), xml = home.filePath("xml"),
                  other = home.filePath("other"), gone = home.filePath("gone");
    for (const QString &file : {table + "/pics/p.png", xml + "/x.xml", other + "/o.txt"}) {
        QDir().mkpath(QFileInfo(file).path());
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    const QString pageFile = home.filePath("page.html");
    const QUrl page = pageUrl(pageFile, xml, true, {table});
    const QUrl ofGoneFolders = pageUrl(pageFile, gone, true, {gone + "/t"});
    const struct {
        QUrl page;
        QString file;
        bool read;
    } cases[] = {
        {page, table + "/pics/p.png", true},
        {page, xml + "/x.xml", true},
        {page, other + "/o.txt", false},
        {ofGoneFolders, other + "/o.txt", false},
        {QUrl("tarvik-page://r0123456789abcdef/"), other + "/o.txt", false},
        {pageUrl(pageFile, xml), other + "/o.txt", true},
    };
    for (const auto &c : cases) {
        QFile file;
        EXPECT_EQ(openThroughGate(pageFileGate(c.page), file, c.file).isEmpty(), c.read)
            << c.page.toString().toStdString() << " " << c.file.toStdString();
    }
}

// The base goes after the head's start tag read as markup, never into an element whose name
// begins alike, a comment or a script; it gives way only to a base of the page's own that has
// an address.
TEST(PageUrl, TheBaseFollowsTheHeadOrHtmlStartTag)
{
    const QUrl base = QUrl::fromLocalFile(QStringLiteral("/xml/"));
    const QByteArray element = "<base href=\"file:///xml/\">";
    const struct {
        QByteArray page;
        QByteArray expected;
    } cases[] = {
        {"<html><head><title>t</title>", "<html><head>" + element + "<title>t</title>"},
        {"<html lang=en><body><header>h</header>",
         "<html lang=en>" + element + "<body><header>h</header>"},
        {"<!-- <head> --><HTML><p title='<head>'>", "<!-- <head> --><HTML>" + element + "<p title='<head>'>"},
        {"<!DOCTYPE html><script>'<head>'</script>", "<!DOCTYPE html>" + element + "<script>'<head>'</script>"},
        {"<head><base target=_top>", "<head>" + element + "<base target=_top>"},
        {"<head><!-- <base href=x> --><p title='<base href=y>'>",
         "<head>" + element + "<!-- <base href=x> --><p title='<base href=y>'>"},
        {"<head><BASE target=_top HREF=/x>", "<head><BASE target=_top HREF=/x>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withBase(c.page, base), c.expected) << c.page.toStdString();
}

// A page is held just after the first row that ends at or past the point asked for, where a
// script's tag is read as markup: never in a comment, an attribute, a script's or textarea's
// text (a script's "<!--<script>" text too); nowhere after a template or a frameset. "|" marks
// the hold.
TEST(PageUrl, APageIsHeldAfterARowReadAsMarkup)
{
    const QByteArray pages[] = {
        "<table><tr><td>v</td></tr>|<tr><td>w</td></tr>",
        "<table><!-- </tr> --><tr><td>v</td></tr>|",
        "<table><tr title='</tr>'><td>a</td></tr>|<tr></tr>",
        "<script>var s = '</tr>';</script><table><tr></TR >|",
        "<textarea></tr></TEXTAREA><table><tr></tr>|",
        "<script>var s = '</scripts></tr>';</script><table><tr></tr>|",
        "<!--><table><tr></tr>|",
        "<td title=don't><script>//'></tr></script><table><tr></tr>|",
        "<style\v><script>'</style></tr>'</script><table><tr></tr>|",
        "<template><table></tr></table></template><table><tr></tr>",
        "<frameset><style><!--</style></tr>--><table><tr></tr>",
        "<td>a<1<script>var s = '</tr>';</script><table><tr></tr>|",
        "<!-- a --!><script>while (n-->0) s += '</tr>';</script><table><tr></tr>|",
        "<script><!--<script></script></tr>--></script><table><tr></tr>|",
        "<table><tr></tr title='>'>|<tr></tr>",
        "<table><tr><td>\x1b$B</TR>\x1b(B</td></tr><tr></tr>", // kanji in ISO-2022-JP
    };
    for (const QByteArray &marked : pages) {
        QByteArray page = marked;
        const qsizetype hold = page.indexOf('|');
        page.replace("|", "");
        EXPECT_EQ(firstRowsEnd(page, 1), hold) << marked.toStdString();
    }
    const QByteArray rows = "<table><tr></tr><tr></tr>";
    EXPECT_EQ(firstRowsEnd(rows, 17), rows.size()) << "a row ending past the point";
}

// Where the held script is in each page, as a parser that follows the HTML standard to the
// letter reads it (held_script_parsed.py): "ok" when it is an element of the page's table.
QStringList heldScriptPlaces(const QList<QByteArray> &pages)
{
    QProcess parser;
    parser.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(TARVIK_SOURCE_DIR "/tests/platform/pages/held_script_parsed.py")});
    for (const QByteArray &page : pages)
        parser.write(QByteArray::number(page.size()) + '\n' + page);
    parser.closeWriteChannel();
    EXPECT_TRUE(parser.waitForFinished(100000) && parser.exitCode() == 0)
        << parser.readAllStandardError().toStdString();
    return QString::fromUtf8(parser.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// In pages of two rows whose cells hold markup the engine reads in states of its own, each
// before the other, the engine reads the held script as an element of the table; a page whose
// cells it reads as plain markup is held.
TEST(PageUrl, TheEngineReadsTheHeldScriptInTheTable)
{
    const struct {
        QByteArray cell;
        bool plain;
    } cells[] = {
        {"a<1 & b>2 &amp; &lt;/tr&gt; <", true},
        {"<!-- </tr> -->", true},
        {"<!-- a --!> </tr>", true},
        {"<!--><!---></tr>", true},
        {"<!--", false},
        {"-->", true},
        {"<![CDATA[ <p title='><!--'></tr>--> ]]>", true},
        {"<?x <p title='><!--'></tr>--></ a='><!--'></tr>--></>", true},
        {"<p title=a'b\"c>x</p><p title='</tr>' a =\"</tr>\"/></p>", true},
        {"<p\ftitle=a/=\"b>", true},
        {"<p /=\"><!--\"></tr>-->", true},
        {"<script>var s = '</tr>';</script>", true},
        {"<script><!--<script></script></tr>--></script>", true},
        {"<script><!--</tr>", false},
        {"<style></tr></style>", true},
        {"<textarea></tr></textarea><title></tr></title>", true},
        {"<xmp></tr></xmp><iframe></tr></iframe>", true},
        {"<noembed></tr></noembed><noframes></tr></noframes>", true},
        {"<noscript></tr></noscript><noscript><!--</noscript></tr>-->", false},
        {"<plaintext>", false},
        {"<select name=s><option value='</tr>'>a</option><!--</select>-->"
         "<optgroup><option>b</select>",
         true},
        {"<select><script>'</select></tr>'</script>", false},
        {"</table><select></tr>", false},
        {"<select><style><!-- </style></tr> --></select>", false},
        {"<template><tr></tr></template>", false},
        {"<svg><![CDATA[ > </tr> ]]></svg>", false},
        {"<math><mi><table><tr></tr></table></mi></math>", false},
        {"<svg><desc><script>'</svg></tr>'</script></desc></svg>", false},
        {"<svg><foreignObject><div></svg></div></foreignObject><![CDATA[ > </tr> ]]></svg>",
         false},
        {"<svg><p><math></svg><![CDATA[ > </tr> ]]></math>", false},
        {"<svg><p><select></svg><style><!-- </style></tr> --></style></select>", false},
        {"\x1b$B</TR>\x1b(B", false}, // kanji in ISO-2022-JP
    };
    const QByteArray script = "<script src=\"tarvik-held\"></script>";
    QList<QByteArray> held;
    for (const QByteArray encoding : {"utf-8", "iso-2022-jp"})
        for (const auto &first : cells)
            for (const auto &second : cells) {
                QByteArray page = "<!DOCTYPE html><meta charset=" + encoding +
                                  "><title>t</title><table><tr><td>" + first.cell + "</td></tr>";
                const qsizetype from = page.size() + 1;
                page += "<tr><td>" + second.cell + "</td></tr><tr><td>w</td></tr></table>";
                const qsizetype hold = firstRowsEnd(page, from);
                EXPECT_TRUE(hold >= 0 || !first.plain || !second.plain) << page.toStdString();
                if (hold >= 0)
                    held.append(page.insert(hold, script));
            }
    const QStringList places = heldScriptPlaces(held);
    ASSERT_EQ(places.size(), held.size());
    for (qsizetype i = 0; i < held.size(); ++i)
        EXPECT_EQ(places[i].toStdString(), "ok") << held[i].toStdString();
}

// A page's table rows are its start tags of rows, however written and encoded.
TEST(PageSize, CountsTheStartTagsOfRows)
{
    const struct {
        const char *page;
        qint64 rows;
    } cases[] = {
        {"<table><tr><td>a</td></tr><TR class=x><td>b</td></Tr></table>", 2},
        {"<tr/><tr\n><tr\tid=y>", 3},
        {"<track><trx><thead></tr>", 0},
        {"<t", 0},
        {"<!-- <tr> --><td title='<tr>'><script>'<tr>'</script><textarea><tr></textarea>", 0},
        {"<svg><title><tr></title></svg><title><tr></title>", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(measurePage(c.page).tableRows, c.rows) << c.page;
    const char16_t text[] = u"<tr><td>\u2F3C</td></tr><tr>";
    const QByteArray wide = QByteArray("\xff\xfe") +
                            QByteArray(reinterpret_cast<const char *>(text), sizeof text - 2);
    EXPECT_EQ(measurePage(wide).tableRows, 2);
    EXPECT_EQ(measurePage(wide).bytes, wide.size());
}

// The browser is handed no page past the largest it was measured to lay out, by bytes or by
// table rows.
TEST(PageSize, ThePreviewShowsNoPagePastTheMeasuredBounds)
{
    const struct {
        PageSize size;
        bool shown;
    } cases[] = {
        {{qint64(54) << 20, 120000}, true},
        {{(qint64(54) << 20) + 1, 10}, false},
        {{1000, 120001}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(showablePage(c.size), c.shown) << describePage(c.size).toStdString();
}
