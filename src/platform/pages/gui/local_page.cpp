#include "platform/pages/gui/local_page.h"

#include "platform/pages/gui/page_replacement.h"
#include "platform/pages/gui/page_server.h"
#include "platform/pages/page_url.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QStringList>
#include <QWebEngineUrlScheme>

namespace {

using Info = QWebEngineUrlRequestInfo;

// What a page shows or follows; everything else a local page asks for is refused.
bool shownOrFollowed(Info::ResourceType type)
{
    switch (type) {
    case Info::ResourceTypeMainFrame:
    case Info::ResourceTypeStylesheet:
    case Info::ResourceTypeScript:
    case Info::ResourceTypeImage:
    case Info::ResourceTypeFontResource:
    case Info::ResourceTypeMedia:
    case Info::ResourceTypeFavicon:
        return true;
    default:
        return false;
    }
}

bool isWeb(const QUrl &url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

bool isLocal(const QUrl &url)
{
    return url.scheme() == QLatin1String("file") || url.scheme() == QLatin1String(pageScheme) ||
           url.scheme() == QLatin1String(fileScheme);
}

// Whether the engine hands an address a page moves to over to the desktop's URL opener,
// having no page of its own for it.
bool forTheDesktop(const QUrl &url)
{
    static const QStringList shownByTheEngine{
        QStringLiteral("about"), QStringLiteral("data"), QStringLiteral("blob"),
        QStringLiteral("javascript"), QStringLiteral("filesystem")};
    return !isWeb(url) && !isLocal(url) && !shownByTheEngine.contains(url.scheme());
}

bool ownScheme(const QUrl &url)
{
    return url.scheme() == QLatin1String(pageScheme) || url.scheme() == QLatin1String(fileScheme);
}

} // namespace

// What a web page asks for is its own business; a local page, its workers and the documents
// it makes (blob:, data:, frames without an origin) ask for what they show or follow only. In
// the profile of pages held back from the web, whatever asks, nothing is asked for but page
// files and local files.
RequestRefusal requestRefusal(const QUrl &requested, const QUrl &initiator,
                              QWebEngineUrlRequestInfo::ResourceType type, bool heldBack)
{
    if (heldBack && !ownScheme(requested))
        return RequestRefusal::HeldBack;
    return !isWeb(initiator) && !shownOrFollowed(type) ? RequestRefusal::FromLocalPage
                                                       : RequestRefusal::None;
}

namespace {

// Filters every request of its profile's pages, their workers and frames.
class PageRequests final : public QWebEngineUrlRequestInterceptor {
public:
    PageRequests(QWebEngineProfile *profile, bool heldBack)
        : QWebEngineUrlRequestInterceptor(profile), heldBack(heldBack)
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const RequestRefusal refusal = requestRefusal(info.requestUrl(), info.initiator(),
                                                      info.resourceType(), heldBack);
        if (refusal == RequestRefusal::HeldBack)
            emit heldBackRequests().refused(info.initiator(), info.firstPartyUrl(), true);
        if (refusal != RequestRefusal::None)
            info.block(true);
    }

private:
    const bool heldBack;
};

void filterRequests(QWebEngineProfile *profile)
{
    if (!profile->findChild<PageRequests *>(QString(), Qt::FindDirectChildrenOnly))
        profile->setUrlRequestInterceptor(new PageRequests(profile, profile == heldBackProfile()));
}

} // namespace

HeldBackRequests &heldBackRequests()
{
    static HeldBackRequests requests;
    return requests;
}

QWebEngineProfile *heldBackProfile()
{
    // Off the record; like the default profile, it lasts as long as the program, so that
    // no page outlives it.
    static QWebEngineProfile *const profile = [] {
        auto *made = new QWebEngineProfile;
        made->setHttpCacheType(QWebEngineProfile::NoCache);
        made->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        return made;
    }();
    return profile;
}

void registerPageScheme()
{
    // A page's peer connections (WebRTC) send nothing: they may use no UDP but through a proxy.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") +
                " --force-webrtc-ip-handling-policy=disable_non_proxied_udp");
    // Neither scheme reaches file: URLs. The local files' scheme takes cross-origin requests,
    // which LocalFiles answers for fonts only.
    for (const char *name : {pageScheme, fileScheme}) {
        QWebEngineUrlScheme scheme(name);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        QWebEngineUrlScheme::Flags flags = QWebEngineUrlScheme::SecureScheme;
        scheme.setFlags(name == fileScheme ? flags | QWebEngineUrlScheme::CorsEnabled : flags);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

LocalPage::LocalPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    // A page read from a file: URL (the browser window's help) reads no other file either.
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    servePageFiles(profile);
    serveLocalFiles(profile);
    filterRequests(profile);
    watchRenderer(this);
    connect(this, &QWebEnginePage::linkHovered, this,
            [this](const QString &url) { hoveredLink = QUrl(url); });
}

// The program's own load (typed, as into an address bar) is the only way onto a local page;
// back, forward and reload return to one the program opened. Links lead to the web only.
// The desktop gets only the address of a link the user clicks (the one under the pointer),
// and nothing of a page held back from the web, which stays in place of the web's.
bool LocalPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (forTheDesktop(url))
        return !heldBackPage(this->url()) && type == NavigationTypeLinkClicked &&
               url == hoveredLink;
    if (isWeb(url) && heldBackPage(this->url())) {
        emit heldBackRequests().refused(this->url(), this->url(), true);
        return false;
    }
    if (!isLocal(url))
        return true;
    return isMainFrame && (type == NavigationTypeTyped || type == NavigationTypeBackForward ||
                           type == NavigationTypeReload);
}
