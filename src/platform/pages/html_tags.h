#pragma once

#include <QByteArrayView>

#include <functional>

// A tag of a page as the engine reads it: a start or end tag, or the doctype.
struct HtmlTag {
    enum Kind { Start, End, Doctype };
    Kind kind;
    QByteArrayView name;       // as written
    QByteArrayView attributes; // what stands between its name and its end
    qsizetype start;           // where its "<" is
    qsizetype end;             // just past its ">"

    // Whether it has that name, in whatever case it is written (lowerName in lower case).
    bool is(QByteArrayView lowerName) const;
    // Whether it has an attribute of that name, in whatever case (lowerName in lower case).
    bool hasAttribute(QByteArrayView lowerName) const;
};

// Hands visit each tag of a page, in order, as the engine reads the page's markup: never a
// tag inside a comment, a bogus comment ("<!x>", "<?x>", "</ x>"), an attribute's value or
// the text of an element that holds text (script, style, textarea, title, xmp, iframe,
// noembed, noframes; plaintext to the page's end). A start tag is handed over before the
// text it holds is passed by. Goes on while visit says so, up to the page's end or a tag or
// comment that does not end in it. The page is ASCII-based (inAsciiCompatibleEncoding). Inside
// SVG and MathML no element holds text. What else the engine reads otherwise (their CDATA
// sections, a select's content, a template, noscript) is read as HTML: a visitor that must
// follow those stops at their tags.
void visitTags(QByteArrayView page, const std::function<bool(const HtmlTag &)> &visit);
