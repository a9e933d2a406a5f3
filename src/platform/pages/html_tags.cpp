#include "platform/pages/html_tags.h"

#include <QByteArray>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// As the engine reads a page, in any locale.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
char folded(char c) { return c >= 'A' && c <= 'Z' ? char(c | 0x20) : c; }
bool isLetter(char c) { return folded(c) >= 'a' && folded(c) <= 'z'; }
// A tag's name goes on to a space, "/" or ">".
bool endsName(char c) { return isSpace(c) || c == '/' || c == '>'; }

// Whether text starts with word, in whatever case (word in lower case).
bool startsFolded(QByteArrayView text, QByteArrayView word)
{
    if (text.size() < word.size())
        return false;
    for (qsizetype i = 0; i < word.size(); ++i)
        if (folded(text[i]) != word[i])
            return false;
    return true;
}

// Whether the name is that one (in lower case), in whatever case it is written.
bool sameName(QByteArrayView name, QByteArrayView lowerName)
{
    return name.size() == lowerName.size() && startsFolded(name, lowerName);
}

// Elements whose content the engine reads as text up to their end tag.
bool holdsText(const HtmlTag &tag)
{
    static constexpr QByteArrayView names[] = {"script", "style",   "textarea", "title",
                                               "xmp",    "iframe",  "noembed",  "noframes"};
    return tag.name.size() >= 3 && tag.name.size() <= 8 &&
           std::any_of(std::begin(names), std::end(names),
                       [&tag](QByteArrayView name) { return tag.is(name); });
}

// Past the ">" that ends a tag whose attributes start at from, read as the engine reads them
// (a ">" inside a quoted value is the value's), handing each attribute's name to named; -1
// when no ">" ends it.
template <class Named>
qsizetype attributesEnd(QByteArrayView text, qsizetype from, Named named)
{
    enum { BeforeName, Name, AfterName, BeforeValue, Unquoted } state = BeforeName;
    qsizetype nameStart = from;
    for (qsizetype at = from; at < text.size(); ++at) {
        const char c = text[at];
        if (state == BeforeValue && (c == '"' || c == '\'')) { // a quoted value, to its quote
            at = text.indexOf(c, at + 1);
            if (at < 0)
                return -1;
            state = BeforeName;
            continue;
        }
        if (state == Name && (c == '>' || c == '=' || c == '/' || isSpace(c)))
            named(text.sliced(nameStart, at - nameStart));
        if (c == '>')
            return at + 1;
        if (isSpace(c))
            state = state == Name ? AfterName : state == Unquoted ? BeforeName : state;
        else if (state == BeforeValue)
            state = Unquoted;
        else if (c == '=' && (state == Name || state == AfterName))
            state = BeforeValue;
        else if (c == '/' && state != Unquoted)
            state = BeforeName;
        else if (state != Unquoted && state != Name) {
            nameStart = at;
            state = Name;
        }
    }
    if (state == Name)
        named(text.sliced(nameStart));
    return -1;
}

// Reads a page tag by tag.
class TagReader {
public:
    TagReader(QByteArrayView text, const std::function<bool(const HtmlTag &)> &visit)
        : text(text), visit(visit)
    {
    }

    void read()
    {
        while ((at = text.indexOf('<', at)) >= 0 && step()) {
        }
    }

private:
    bool step()
    {
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        if (isLetter(next))
            return tag(HtmlTag::Start, at + 1);
        if (next == '/') // "</" and no letter: a comment up to ">"
            return at + 2 < text.size() && isLetter(text[at + 2]) ? tag(HtmlTag::End, at + 2)
                                                                 : skipPast('>');
        const QByteArrayView rest = text.sliced(at);
        if (rest.startsWith("<!--"))
            return commentEnd();
        if (startsFolded(rest, "<!doctype"))
            return tag(HtmlTag::Doctype, at + 2);
        if (next == '!' || next == '?') // a CDATA section too, in HTML
            return skipPast('>');
        ++at; // a "<" of the text
        return true;
    }

    bool skipPast(char end)
    {
        const qsizetype endAt = text.indexOf(end, at);
        at = endAt < 0 ? -1 : endAt + 1;
        return endAt >= 0;
    }

    // A comment ends at "-->" or "--!>", and "<!-->" and "<!--->" at once.
    bool commentEnd()
    {
        const qsizetype end = text.indexOf("-->", at + 2);
        const qsizetype before = end < 0 ? text.size() : end;
        const qsizetype bang = text.first(std::max(before, at + 4)).indexOf("--!>", at + 4);
        at = bang >= 0 ? bang + 4 : end < 0 ? -1 : end + 3;
        return at >= 0;
    }

    // Past the ">" that ends a tag of that kind, whose name ends at from; -1 when none does.
    // A doctype ends at its first ">", quoted or not.
    qsizetype tagEnd(HtmlTag::Kind kind, qsizetype from) const
    {
        if (kind != HtmlTag::Doctype)
            return attributesEnd(text, from, [](QByteArrayView) {});
        const qsizetype end = text.indexOf('>', from);
        return end < 0 ? -1 : end + 1;
    }

    bool tag(HtmlTag::Kind kind, qsizetype nameStart)
    {
        qsizetype nameEnd = nameStart;
        while (nameEnd < text.size() && !endsName(text[nameEnd]))
            ++nameEnd;
        const qsizetype end = tagEnd(kind, nameEnd);
        if (end < 0)
            return false;
        const HtmlTag found{kind, text.sliced(nameStart, nameEnd - nameStart),
                            text.sliced(nameEnd, end - 1 - nameEnd), at, end};
        at = end;
        if (!visit(found))
            return false;
        if (kind == HtmlTag::End && (found.is("svg") || found.is("math")))
            foreignDepth = std::max(0, foreignDepth - 1);
        if (kind != HtmlTag::Start)
            return true;
        if (found.is("svg") || found.is("math"))
            ++foreignDepth;
        else if (foreignDepth > 0)
            return true; // no element of SVG or MathML holds text
        if (found.is("plaintext"))
            return false; // all the rest is its text
        if (holdsText(found))
            at = textEnd(found.name.toByteArray().toLower());
        return at >= 0;
    }

    // Whether a tag of that name (in lower case), lead by "<" or "</", starts there.
    bool tagAt(qsizetype where, QByteArrayView lead, QByteArrayView name) const
    {
        const QByteArrayView rest = text.sliced(where);
        const qsizetype after = lead.size() + name.size();
        return rest.startsWith(lead) && startsFolded(rest.sliced(lead.size()), name) &&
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
            if (c == '-' && escaped && text.sliced(end).startsWith("-->"))
                escaped = doublyEscaped = false;
            else if (c != '<')
                continue;
            else if (tagAt(end, "</", name) && !std::exchange(doublyEscaped, false))
                return end;
            else if (script && !escaped && text.sliced(end).startsWith("<!--"))
                escaped = true;
            else if (escaped && tagAt(end, "<", name))
                doublyEscaped = true;
        }
        return -1;
    }

    const QByteArrayView text;
    const std::function<bool(const HtmlTag &)> &visit;
    qsizetype at = 0;
    int foreignDepth = 0; // the SVG and MathML elements open (taken as closed only by an end tag)
};

} // namespace

bool HtmlTag::is(QByteArrayView lowerName) const { return sameName(name, lowerName); }

bool HtmlTag::hasAttribute(QByteArrayView lowerName) const
{
    bool found = false;
    attributesEnd(attributes, 0,
                  [&](QByteArrayView named) { found = found || sameName(named, lowerName); });
    return found;
}

void visitTags(QByteArrayView page, const std::function<bool(const HtmlTag &)> &visit)
{
    TagReader(page, visit).read();
}
