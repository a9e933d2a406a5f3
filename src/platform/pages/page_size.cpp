#include "platform/pages/page_size.h"

#include "platform/pages/page_url.h"

#include <cstring>

namespace {

// Measured: a six-column "Text" table of 140,000 rows (63 MB) and a five-column
// "Text (HTML segment)" table of 120,000 rows (58 MB) take the browser's whole heap.
constexpr qint64 maxShownBytes = qint64(50) << 20;
constexpr qint64 maxShownRows = 110000;

bool isTagEnd(char c) { return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

} // namespace

PageSize measurePage(const QByteArray &page)
{
    const QByteArray ascii = inAsciiCompatibleEncoding(page);
    PageSize size{page.size(), 0};
    const char *at = ascii.constData();
    const char *end = at + ascii.size();
    while (end - at > 3 && (at = static_cast<const char *>(std::memchr(at, '<', size_t(end - at - 3))))) {
        ++at;
        if ((at[0] | 0x20) == 't' && (at[1] | 0x20) == 'r' && isTagEnd(at[2]))
            ++size.tableRows;
    }
    return size;
}

bool showablePage(const PageSize &size)
{
    return size.bytes <= maxShownBytes && size.tableRows <= maxShownRows;
}

QString describePage(const PageSize &size)
{
    return QStringLiteral("%1 MB with %2 table rows")
        .arg(double(size.bytes) / (1 << 20), 0, 'f', 1)
        .arg(size.tableRows);
}

QString tooBigPageStatus(const PageSize &size)
{
    return QStringLiteral("Not shown: the page is %1, more than the browser lays out (up to %2 MB "
                          "and %3 table rows); choose fewer rows under Show")
        .arg(describePage(size))
        .arg(maxShownBytes >> 20)
        .arg(maxShownRows);
}
