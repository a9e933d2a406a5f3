#include "platform/pages/gui/local_page.h"
#include "platform/pages/page_url.h"

#include <gtest/gtest.h>

// A page held back from the web asks for nothing but page files and local files, whatever
// the scheme; a local page asks for what it shows or follows, a web page for anything.
TEST(PageRequests, EachProfileRefusesWhatItsPagesMayNotAskFor)
{
    using Info = QWebEngineUrlRequestInfo;
    const QUrl page = pageUrl(QStringLiteral("/pages/p.html"), QStringLiteral("/xml"));
    const QUrl picture = localFileUrl(QStringLiteral("/xml/p.png"));
    const struct {
        const char *requested;
        QUrl initiator;
        Info::ResourceType type;
        bool heldBack;
        RequestRefusal refusal;
    } cases[] = {
        {"https://example.org/p.png", page, Info::ResourceTypeImage, true, RequestRefusal::HeldBack},
        {"ws://127.0.0.1/", page, Info::ResourceTypeWebSocket, true, RequestRefusal::HeldBack},
        {"file:///xml/p.png", page, Info::ResourceTypeImage, true, RequestRefusal::HeldBack},
        {"ftp://127.0.0.1/p.png", page, Info::ResourceTypeImage, true, RequestRefusal::HeldBack},
        {"", page, Info::ResourceTypeImage, true, RequestRefusal::None},
        {"", page, Info::ResourceTypeXhr, false, RequestRefusal::FromLocalPage},
        {"", QUrl(), Info::ResourceTypeXhr, false, RequestRefusal::FromLocalPage},
        {"", page, Info::ResourceTypeSubFrame, false, RequestRefusal::FromLocalPage},
        {"", page, Info::ResourceTypeImage, false, RequestRefusal::None},
        {"", QUrl("https://example.org/"), Info::ResourceTypeXhr, false, RequestRefusal::None},
    };
    for (const auto &c : cases) {
        const QUrl requested = *c.requested ? QUrl(c.requested) : picture;
        EXPECT_EQ(requestRefusal(requested, c.initiator, c.type, c.heldBack), c.refusal)
            << c.requested << " " << c.type << " " << c.heldBack;
    }
}
