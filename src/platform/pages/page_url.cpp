#include "platform/pages/page_url.h"

#include "platform/files/folder_paths.h"
#include "platform/pages/html_tags.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QDir>
#include <QStringConverter>
#include <QStringList>
#include <QUrlQuery>
#include <QHash>
#include <QMutex>

#include <algorithm>

namespace {

const QString pageKey = QStringLiteral("page");
const QString readKey = QStringLiteral("read");
constexpr qsizetype headLength = 1 << 16; // where a page's head is looked for

// A key of this run of the program: an address of a page file cannot be made up outside
// it, so a page's link reaches no other file through the page scheme.
const QByteArray &addressKey()
{
    static const QByteArray key = [] {
        QByteArray bytes(32, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()),
                                              bytes.size() / int(sizeof(quint32)));
        return bytes;
    }();
    return key;
}

// The first letter of the host of a page held back from the web, and of any other.
constexpr char heldBackMark = 'r';
constexpr char webMark = 'p';

// The host of a page's addresses: its own origin, the same on every render. Every part of
// the address is signed in it (the page file, whether the page is held back from the web,
// the folder its relative URLs resolve from and the folders it reads from), so no page makes
// up another address.
QString hostOf(const QString &pageFile, const QString &basePath, bool heldBack,
               const QStringList &readableFolders)
{
    const char mark = heldBack ? heldBackMark : webMark;
    QByteArray named = mark + pageFile.toUtf8() + '\0' + basePath.toUtf8();
    for (const QString &folder : readableFolders)
        named += '\0' + folder.toUtf8();
    return QChar::fromLatin1(mark) +
           QString::fromLatin1(QMessageAuthenticationCode::hash(named, addressKey(),
                                                                QCryptographicHash::Sha256)
                                   .toHex()
                                   .left(32));
}

// The address of a page file, as pageUrl makes it and servedPage reads it.
QUrl signedPageUrl(const QString &pageFile, const QString &basePath, bool heldBack,
                   const QStringList &readableFolders)
{
    QUrl url;
    url.setScheme(QLatin1String(pageScheme));
    url.setPath(basePath, QUrl::DecodedMode);
    QUrlQuery query;
    query.addQueryItem(pageKey, QString::fromLatin1(QUrl::toPercentEncoding(pageFile)));
    for (const QString &folder : readableFolders)
        query.addQueryItem(readKey, QString::fromLatin1(QUrl::toPercentEncoding(folder)));
    url.setQuery(query);
    url.setHost(hostOf(pageFile, url.path(), heldBack, readableFolders));
    return url;
}

// The folders, canonical, that each page held back from the web reads local files from, by
// the host of its address: set when the program makes the address, read as the page loads.
struct ReadableFolders {
    QMutex lock;
    QHash<QString, QStringList> ofHost;
};
ReadableFolders &readableFolders()
{
    static ReadableFolders folders;
    return folders;
}

void noteReadableFolders(const QString &host, const QStringList &folders)
{
    QStringList canonical;
    for (const QString &folder : folders)
        canonical.append(canonicalPath(folder));
    ReadableFolders &noted = readableFolders();
    const QMutexLocker locked(&noted.lock);
    noted.ofHost.insert(host, canonical);
}

} // namespace

QUrl pageUrl(const QString &pageFile, const QString &baseFolder, bool heldBackFromWeb,
             const QStringList &readableFolders)
{
    const QString basePath = QDir::cleanPath(baseFolder) + u'/';
    const QStringList folders = heldBackFromWeb ? readableFolders : QStringList();
    const QUrl url = signedPageUrl(pageFile, basePath, heldBackFromWeb, folders);
    if (heldBackFromWeb)
        noteReadableFolders(url.host(), QStringList{basePath} + folders);
    return url;
}

std::optional<ServedPage> servedPage(const QUrl &url)
{
    const QList<std::pair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    if (url.scheme() != QLatin1String(pageScheme) || items.isEmpty() ||
        items.first().first != pageKey || items.first().second.isEmpty())
        return std::nullopt;
    const bool heldBack = heldBackPage(url);
    QStringList folders;
    for (qsizetype item = 1; item < items.size(); ++item) {
        if (!heldBack || items[item].first != readKey)
            return std::nullopt;
        folders.append(items[item].second);
    }
    const QString file = items.first().second;
    if (url.host() != hostOf(file, url.path(), heldBack, folders) || !url.userInfo().isEmpty() ||
        url.port() != -1)
        return std::nullopt;
    return ServedPage{file, localFileUrl(url.path())};
}

TableFileGate pageFileGate(const QUrl &page)
{
    if (!heldBackPage(page))
        return trustedTableGate({});
    ReadableFolders &noted = readableFolders();
    const QMutexLocker locked(&noted.lock);
    // An origin the program made no address for reads nothing.
    return heldBackTableGate(noted.ofHost.value(page.host()));
}

QUrl localFileUrl(const QString &path)
{
    QUrl url = QUrl::fromLocalFile(path);
    url.setScheme(QLatin1String(fileScheme));
    url.setHost(QStringLiteral("local"));
    return url;
}

QString localFilePath(const QUrl &url)
{
    return url.scheme() == QLatin1String(fileScheme) ? url.path(QUrl::FullyDecoded) : QString();
}

bool heldBackPage(const QUrl &url)
{
    return url.scheme() == QLatin1String(pageScheme) && url.host().startsWith(heldBackMark);
}

QByteArray inAsciiCompatibleEncoding(QByteArray page)
{
    const bool bigEndian = page.startsWith("\xfe\xff");
    if (!bigEndian && !page.startsWith("\xff\xfe"))
        return page;
    // Read as the engine reads it: the mark decides, and what is no character is U+FFFD.
    QStringDecoder wide(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE);
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::WriteBom);
    return utf8.encode(wide.decode(page));
}

namespace {

// Where a base element goes: after the head's start tag, else after the html start tag,
// else after the doctype, else at the very start. Whether the page names a base of its own:
// a base element with an address, which the engine takes before any other.
struct BaseAt {
    qsizetype at = 0;
    bool own = false;
};
BaseAt baseAt(QByteArrayView head)
{
    qsizetype afterHead = -1, afterHtml = -1, afterDoctype = -1;
    bool own = false;
    visitTags(head, [&](const HtmlTag &tag) {
        const auto first = [&tag](qsizetype &after) { after = after < 0 ? tag.end : after; };
        if (tag.kind == HtmlTag::Doctype)
            first(afterDoctype);
        else if (tag.kind == HtmlTag::Start && tag.is("head"))
            first(afterHead);
        else if (tag.kind == HtmlTag::Start && tag.is("html"))
            first(afterHtml);
        own = own || (tag.kind == HtmlTag::Start && tag.is("base") && tag.hasAttribute("href"));
        return true;
    });
    for (const qsizetype after : {afterHead, afterHtml, afterDoctype})
        if (after >= 0)
            return {after, own};
    return {0, own};
}

// Where the policy goes: first in the page, after a byte order mark and a doctype.
qsizetype policyAt(QByteArrayView page)
{
    qsizetype at = page.startsWith("\xef\xbb\xbf") ? 3 : 0;
    while (at < page.size() && QChar::isSpace(uchar(page.at(at))))
        ++at;
    visitTags(page, [&at](const HtmlTag &tag) {
        if (tag.kind == HtmlTag::Doctype)
            at = tag.end;
        return false;
    });
    return at;
}

} // namespace

QByteArray withBase(QByteArray page, const QUrl &base, const QByteArray &headElements)
{
    page = inAsciiCompatibleEncoding(std::move(page));
    const BaseAt where = baseAt(QByteArrayView(page).first(std::min(page.size(), headLength)));
    const QByteArray ownBase =
        where.own ? QByteArray() : "<base href=\"" + base.toEncoded() + "\">";
    page.insert(where.at, ownBase + headElements);
    return page;
}

QByteArray withConnectionPolicy(QByteArray page)
{
    page = inAsciiCompatibleEncoding(std::move(page));
    page.insert(policyAt(QByteArrayView(page).first(std::min(page.size(), headLength))),
                "<meta http-equiv=\"Content-Security-Policy\" "
                "content=\"connect-src 'none'\">");
    return page;
}
