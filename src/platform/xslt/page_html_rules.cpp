#include "platform/xslt/page_html_rules.h"

#include <libxml/HTMLtree.h>

#include <utility>

// What the serializer writes for a node depends on the node, the name of its parent and the
// type of its next sibling alone. So a node is written once its next sibling is there, or
// once it is known to be last: an element taken out of the tree gives the same bytes but the
// line break after it, decided here; any other node is written where it stands. The line
// breaks around the children of an element whose start tag is written before them are
// decided here too. htmlRulesAgreeWithLibrary checks these against the installed libxml2.

bool named(const xmlNode *node, const char *name)
{
    return node->type == XML_ELEMENT_NODE && node->name && xmlStrcasecmp(node->name, BAD_CAST name) == 0;
}

const htmlElemDesc *describe(const xmlNode *element)
{
    return element->type == XML_ELEMENT_NODE && !element->ns ? htmlTagLookup(element->name) : nullptr;
}

namespace {

// Text, or what stands for text.
bool textLike(const xmlNode *node)
{
    return node->type == XML_TEXT_NODE || node->type == XML_ENTITY_REF_NODE;
}

// Line breaks around an element's children and after it only for a block element, and only
// where the element (around its children) or its parent (after it) has a name that does not
// begin with "p" (p, pre, param; the document has no name).
bool breaksLines(const xmlNode *element, int format)
{
    const htmlElemDesc *info = describe(element);
    return format && info && !info->isinline;
}

bool notP(const xmlNode *node) { return node->name && node->name[0] != 'p'; }

int appendText(void *context, const char *piece, int length)
{
    static_cast<std::string *>(context)->append(piece, std::size_t(length));
    return length;
}

} // namespace

bool breakAfterStartTag(const xmlNode *element, int format)
{
    return breaksLines(element, format) && !textLike(element->children) && notP(element);
}

bool breakBeforeEndTag(const xmlNode *element, const xmlNode *lastChild, int format)
{
    return breaksLines(element, format) && !textLike(lastChild) && notP(element);
}

bool breakAfter(const xmlNode *child, const xmlNode *parent, int format)
{
    return child->next && breaksLines(child, format) && !textLike(child->next) && notP(parent);
}

std::string endTag(const xmlNode *element)
{
    std::string tag = "</";
    if (element->ns && element->ns->prefix)
        tag.append(reinterpret_cast<const char *>(element->ns->prefix)).append(":");
    return tag.append(reinterpret_cast<const char *>(element->name)).append(">");
}

bool writtenInPlace(xmlDocPtr asHtml, xmlNodePtr node, int format, std::string &written)
{
    written.clear();
    xmlOutputBufferPtr out = xmlOutputBufferCreateIO(appendText, nullptr, &written, nullptr);
    if (!out)
        return false;
    htmlNodeDumpFormatOutput(out, asHtml, node, nullptr, format);
    return xmlOutputBufferClose(out) >= 0;
}

// The serializer writes an element without children as its start tag, then its end tag or
// nothing.
std::string startTag(xmlDocPtr asHtml, xmlNodePtr element, int format)
{
    xmlNodePtr children = std::exchange(element->children, nullptr);
    xmlNodePtr last = std::exchange(element->last, nullptr);
    std::string tags;
    const bool written = writtenInPlace(asHtml, element, format, tags);
    element->children = children;
    element->last = last;
    if (const std::string end = endTag(element); tags.ends_with(end))
        tags.resize(tags.size() - end.size());
    return written ? tags : std::string();
}

namespace {

// A page of every kind of node the rules meet: block and inline elements, p, pre and param,
// empty elements, text first, last and between, a comment, an element in a namespace.
constexpr char samplePage[] =
    "<html><head><title>t</title><meta name='a' content='b'/></head><body><div><p>a<b>b</b><i/></p>"
    "<table><tr><td>1</td><td><br/>2<br/></td></tr></table><ul><li>x</li><li><span>y</span>z</li></ul>"
    "<pre><i>x</i><div/></pre><!--c--><div><img src='i'/></div>text<div><hr/><form><input "
    "type='checkbox' checked='checked'/><select><option selected='selected'>o</option></select>"
    "<textarea>t</textarea></form>tail</div><a:x xmlns:a='urn:a'><div/><a:y/></a:x><object><param "
    "name='p'/><div/></object><div><script>s</script><style>s</style></div><p><div/><div/></p></div>"
    "<?pi x?><div>a<div/></div></body></html><!--end-->";

// The children of the element or document as the rules write them: an element with children
// opened, every other node written where it stands, an element written without what follows it.
std::string childrenByRules(xmlDocPtr doc, xmlNodePtr parent, int format, bool &written);

// An element is written as if taken out of the tree: without what follows it.
std::string byRules(xmlDocPtr doc, xmlNodePtr node, int format, bool &written)
{
    std::string out;
    const htmlElemDesc *info = describe(node);
    if (node->type != XML_ELEMENT_NODE) {
        written = writtenInPlace(doc, node, format, out) && written;
        return out;
    }
    const xmlNodePtr next = std::exchange(node->next, nullptr);
    if (!node->children || (info && info->empty)) {
        written = writtenInPlace(doc, node, format, out) && written;
    } else {
        const bool several = node->children != node->last;
        out = startTag(doc, node, format);
        if (several && breakAfterStartTag(node, format))
            out += '\n';
        out += childrenByRules(doc, node, format, written);
        if (several && breakBeforeEndTag(node, node->last, format))
            out += '\n';
        out += endTag(node);
    }
    node->next = next;
    return out;
}

std::string childrenByRules(xmlDocPtr doc, xmlNodePtr parent, int format, bool &written)
{
    std::string out;
    for (xmlNodePtr child = parent->children; child; child = child->next) {
        out += byRules(doc, child, format, written);
        if (child->type == XML_ELEMENT_NODE && breakAfter(child, parent, format))
            out += '\n';
    }
    return out;
}

bool agreeWithLibrary(xmlDocPtr doc, int format)
{
    bool written = true;
    const std::string rules = childrenByRules(doc, reinterpret_cast<xmlNodePtr>(doc), format, written) + "\n";
    xmlChar *bytes = nullptr;
    int size = 0;
    htmlDocDumpMemoryFormat(doc, &bytes, &size, format);
    const bool same = written && bytes && rules == std::string(reinterpret_cast<const char *>(bytes), std::size_t(size));
    xmlFree(bytes);
    return same;
}

} // namespace

bool htmlRulesAgreeWithLibrary()
{
    static const bool agree = [] {
        xmlDocPtr doc = xmlReadMemory(samplePage, int(sizeof samplePage - 1), "sample.html", "UTF-8", XML_PARSE_NONET);
        if (!doc)
            return false;
        doc->type = XML_HTML_DOCUMENT_NODE; // as the transform's result tree is written
        const bool same = agreeWithLibrary(doc, 1) && agreeWithLibrary(doc, 0);
        xmlFreeDoc(doc);
        return same;
    }();
    return agree;
}
