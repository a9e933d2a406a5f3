#include "platform/pages/page_size.h"

#include "platform/pages/html_tags.h"
#include "platform/pages/page_url.h"

namespace {

// The largest pages measured to load in the preview every time (bench/page_load_bench.cpp):
// a six-column "Text" table of 120,000 rows (53.7 MB) and a five-column "Text (HTML
// segment)" table, the default type, of 110,000 rows (53.5 MB), each at some 55,000 of the
// system's 65,530 mappings. At 140,000 rows of the first the browser's heap is all but full.
constexpr qint64 maxShownBytes = qint64(54) << 20;
constexpr qint64 maxShownRows = 120000;

} // namespace

PageSize measurePage(const QByteArray &page)
{
    PageSize size{page.size(), 0};
    visitTags(inAsciiCompatibleEncoding(page), [&size](const HtmlTag &tag) {
        size.tableRows += tag.kind == HtmlTag::Start && tag.is("tr");
        return true;
    });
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
    return QStringLiteral("Not shown: the page is %1, more than the browser lays out (%2 MB, "
                          "%3 rows); choose fewer rows under Show")
        .arg(describePage(size))
        .arg(maxShownBytes >> 20)
        .arg(maxShownRows);
}
