#include "platform/pages/page_first_rows.h"

#include "platform/pages/html_tags.h"

#include <QByteArrayView>

#include <algorithm>
#include <initializer_list>

namespace {

constexpr qsizetype lookedPast = 4 << 20;

bool isOneOf(const HtmlTag &tag, std::initializer_list<const char *> names)
{
    return std::any_of(names.begin(), names.end(), [&tag](const char *name) { return tag.is(name); });
}

// Elements past whose start tag the engine reads tags in ways this scan does not follow: as
// SVG or MathML (with CDATA sections, and HTML again at some tags), dropped in a frameset,
// kept inert in a template, as markup or text as scripting is off or on (noscript).
bool leavesTheScan(const HtmlTag &tag)
{
    return isOneOf(tag, {"svg", "math", "template", "frameset", "noscript"});
}

// The tags of a select's options, all this scan follows in a select: the engine drops or
// reads otherwise most others there.
bool inOptions(const HtmlTag &tag) { return isOneOf(tag, {"option", "optgroup"}); }

// Follows a page tag by tag, as the engine reads it where none of the elements that leave
// the scan came before, to the end of the first row that ends at or past from.
class RowsEnd {
public:
    explicit RowsEnd(qsizetype from) : from(from) {}

    bool visit(const HtmlTag &tag)
    {
        if (tag.kind == HtmlTag::Doctype)
            return true;
        if (inSelect) {
            const bool select = tag.kind == HtmlTag::End && tag.is("select");
            inSelect = !select;
            return select || inOptions(tag);
        }
        if (tag.kind == HtmlTag::Start) {
            inSelect = tag.is("select");
            return !leavesTheScan(tag);
        }
        if (tag.is("tr") && tag.end >= from)
            found = tag.end;
        return found < 0;
    }

    qsizetype found = -1;

private:
    const qsizetype from;
    bool inSelect = false;
};

} // namespace

qsizetype firstRowsEnd(const QByteArray &page, qsizetype from)
{
    if (from >= page.size())
        return -1;
    const QByteArrayView scanned = QByteArrayView(page).first(std::min(page.size(), from + lookedPast));
    RowsEnd rows(from);
    visitTags(scanned, [&rows](const HtmlTag &tag) { return rows.visit(tag); });
    // In a stateful encoding (ISO-2022-JP) the bytes after an escape are other characters.
    return rows.found >= 0 && !scanned.first(rows.found).contains('\x1b') ? rows.found : -1;
}
