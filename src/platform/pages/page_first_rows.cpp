#include "platform/pages/page_first_rows.h"

#include <QByteArrayView>
#include <QtGlobal>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

constexpr qsizetype lookedPast = 4 << 20;

// As the engine reads a page, in any locale (the page is lower-cased).
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
bool isLetter(char c) { return c >= 'a' && c <= 'z'; }
// A tag's name goes on to a space, "/" or ">".
bool endsName(char c) { return isSpace(c) || c == '/' || c == '>'; }

bool isOneOf(QByteArrayView name, std::initializer_list<const char *> names)
{
    return std::any_of(names.begin(), names.end(),
                       [name](const char *listed) { return name == QByteArrayView(listed); });
}

// Elements whose content the engine reads as text up to their end tag.
bool holdsText(QByteArrayView name)
{
    return isOneOf(name, {"script", "style", "textarea", "title", "xmp", "iframe", "noembed",
                          "noframes"});
}

// Elements past whose start tag the engine reads tags in ways this scan does not follow: as
// SVG or MathML (with CDATA sections, and HTML again at some tags), dropped in a frameset,
// kept inert in a template, as markup or text as scripting is off or on (noscript), or as
// text to the end.
bool leavesTheScan(QByteArrayView name)
{
    return isOneOf(name, {"svg", "math", "template", "frameset", "noscript", "plaintext"});
}

// The tags of a select's options, all this scan follows in a select: the engine drops or
// reads otherwise most others there.
bool inOptions(QByteArrayView name) { return name == "option" || name == "optgroup"; }

// Scans a lower-cased page tag by tag, as the engine reads it where none of the elements
// that leave the scan came before.
class TagScan {
public:
    TagScan(const QByteArray &lower, qsizetype from) : text(lower), from(from) {}

    qsizetype rowsEnd()
    {
        while ((at = text.indexOf('<', at)) >= 0) {
            if (!step())
                return -1;
            if (found >= 0)
                return found;
        }
        return -1;
    }

private:
    bool step()
    {
        const QByteArrayView rest = QByteArrayView(text).sliced(at);
        if (rest.startsWith("<!--"))
            return commentEnd();
        if (rest.startsWith("<!") || rest.startsWith("<?")) // a CDATA section too, in HTML
            return skipPast(">");
        if (rest.startsWith("</")) // "</" and no letter: a comment up to ">"
            return rest.size() > 2 && isLetter(rest[2]) ? endTag() : skipPast(">");
        if (rest.size() > 1 && isLetter(rest[1]))
            return startTag();
        ++at; // a "<" of the text
        return true;
    }

    bool skipPast(QByteArrayView end)
    {
        const qsizetype endAt = text.indexOf(end, at);
        at = endAt < 0 ? -1 : endAt + end.size();
        return endAt >= 0;
    }

    // A comment ends at "-->" or "--!>", and "<!-->" and "<!--->" at once.
    bool commentEnd()
    {
        const qsizetype end = text.indexOf("-->", at + 2);
        const qsizetype before = end < 0 ? text.size() : end;
        const qsizetype bang =
            QByteArrayView(text).first(std::max(before, at + 4)).indexOf("--!>", at + 4);
        at = bang >= 0 ? bang + 4 : end < 0 ? -1 : end + 3;
        return at >= 0;
    }

    QByteArrayView nameAt(qsizetype start) const
    {
        qsizetype end = start;
        while (end < text.size() && !endsName(text[end]))
            ++end;
        return QByteArrayView(text).sliced(start, end - start);
    }

    // Whether a tag of that name, lead by "<" or "</", starts there.
    bool tagAt(qsizetype where, QByteArrayView lead, QByteArrayView name) const
    {
        const QByteArrayView rest = QByteArrayView(text).sliced(where);
        const qsizetype after = lead.size() + name.size();
        return rest.startsWith(lead) && rest.sliced(lead.size()).startsWith(name) &&
               (rest.size() == after || endsName(rest[after]));
    }

    // Where the element's text ends: at its end tag (a "</scripts" goes on with the text). In
    // a script, a "<script" tag between "<!--" and "-->" makes the next "</script" text too.
    qsizetype textEnd(QByteArrayView name) const
    {
        const bool script = name == "script";
        bool escaped = false;
        bool doublyEscaped = false;
        for (qsizetype end = at; end < text.size(); ++end) {
            const char c = text[end];
            if (c == '-' && escaped && QByteArrayView(text).sliced(end).startsWith("-->"))
                escaped = doublyEscaped = false;
            else if (c != '<')
                continue;
            else if (tagAt(end, "</", name) && !std::exchange(doublyEscaped, false))
                return end;
            else if (script && !escaped && QByteArrayView(text).sliced(end).startsWith("<!--"))
                escaped = true;
            else if (escaped && tagAt(end, "<", name))
                doublyEscaped = true;
        }
        return -1;
    }

    // Past the ">" that ends the tag there, read as the engine reads its attributes (a ">"
    // inside a quoted value is the value's); -1 when there is none.
    qsizetype tagEnd(qsizetype start) const
    {
        enum { BeforeName, Name, AfterName, BeforeValue, Unquoted } state = BeforeName;
        char quote = 0;
        for (qsizetype end = start; end < text.size(); ++end) {
            const char c = text[end];
            if (quote) {
                if (c == quote) {
                    quote = 0;
                    state = BeforeName;
                }
                continue;
            }
            if (c == '>')
                return end + 1;
            if (isSpace(c))
                state = state == Name ? AfterName : state == Unquoted ? BeforeName : state;
            else if (state == BeforeValue && (c == '"' || c == '\''))
                quote = c;
            else if (state == BeforeValue)
                state = Unquoted;
            else if (c == '=' && (state == Name || state == AfterName))
                state = BeforeValue;
            else if (c == '/' && state != Unquoted)
                state = BeforeName;
            else if (state != Unquoted)
                state = Name;
        }
        return -1;
    }

    bool endTag()
    {
        const QByteArrayView name = nameAt(at + 2);
        at = tagEnd(at + 2 + name.size());
        if (inSelect) {
            inSelect = name != "select";
            return at >= 0 && (name == "select" || inOptions(name));
        }
        if (name == "tr" && at >= from)
            found = at;
        return at >= 0;
    }

    bool startTag()
    {
        const QByteArrayView name = nameAt(at + 1);
        at = tagEnd(at + 1 + name.size());
        if (inSelect)
            return at >= 0 && inOptions(name);
        inSelect = name == "select";
        if (at >= 0 && holdsText(name))
            at = textEnd(name);
        return at >= 0 && !leavesTheScan(name);
    }

    const QByteArray &text;
    const qsizetype from;
    qsizetype at = 0;
    qsizetype found = -1;
    bool inSelect = false;
};

} // namespace

qsizetype firstRowsEnd(const QByteArray &page, qsizetype from)
{
    if (from >= page.size())
        return -1;
    const QByteArray lower = page.left(from + lookedPast).toLower();
    const qsizetype end = TagScan(lower, from).rowsEnd();
    // In a stateful encoding (ISO-2022-JP) the bytes after an escape are other characters.
    return end >= 0 && !QByteArrayView(lower).first(end).contains('\x1b') ? end : -1;
}
