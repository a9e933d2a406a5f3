#include "platform/xslt/xslt_page_stream.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxslt/imports.h>
#include <libxslt/xsltutils.h>

#include <algorithm>
#include <string>
#include <utility>

// How the page is written while the transform builds it, and what that relies on:
//
// 1. The page is what libxml2's html serializer (htmlNodeDumpFormatOutput) writes for the
//    whole result tree, as xsltSaveResultTo does. What it writes for a node depends on the
//    node, the name of its parent and the type of its next sibling alone, so a node written
//    where it stands, once its next sibling is there, gives the bytes the whole tree gives.
//    Only the line breaks around an element's children depend on more (its first and last
//    child, whether it has several): for the elements whose start tags are written before
//    their children, they are decided here as the serializer decides them.
// 2. The transform only appends: to the node it inserts into, and before that to each
//    element on the way from the document to it, each its parent's last child. A node
//    before that path is complete, and an element gets no attribute or namespace once it
//    has a child.
// 3. Of a complete node, the transform keeps only the last text it wrote (forgetLastText).
// 4. The page is the transform's main result document: the first document it writes into
//    at a pass end that is no result tree fragment (isValueTree). Variables and parameters,
//    global or local, and function results are built in result tree fragments; the text of
//    attributes, comments and messages in an element outside any tree; xsl:document's
//    output is refused by the run's security preferences before it is built.
// 5. All of it happens on the transform's thread, at the end of a pass, between two
//    instructions of the transform.

bool plainHtmlOutput(xsltStylesheetPtr style)
{
    const xmlChar *method = nullptr;
    const xmlChar *doctypePublic = nullptr;
    const xmlChar *doctypeSystem = nullptr;
    const xmlChar *version = nullptr;
    XSLT_GET_IMPORT_PTR(method, style, method);
    XSLT_GET_IMPORT_PTR(doctypePublic, style, doctypePublic);
    XSLT_GET_IMPORT_PTR(doctypeSystem, style, doctypeSystem);
    XSLT_GET_IMPORT_PTR(version, style, version);
    return method && xmlStrEqual(method, BAD_CAST "html") && !doctypePublic && !doctypeSystem &&
           !version && !style->cdataSection;
}

namespace {

bool textLike(const xmlNode *node)
{
    return node->type == XML_TEXT_NODE || node->type == XML_ENTITY_REF_NODE;
}

bool named(const xmlNode *node, const char *name)
{
    return node->type == XML_ELEMENT_NODE && node->name && xmlStrcasecmp(node->name, BAD_CAST name) == 0;
}

// What the html serializer knows of the element; none for one in a namespace.
const htmlElemDesc *describe(const xmlNode *element)
{
    return element->type == XML_ELEMENT_NODE && !element->ns ? htmlTagLookup(element->name) : nullptr;
}

// The serializer's rule: line breaks around an element's children and after it only for a
// block element, and only where the element (around its children) or its parent (after it)
// has a name that does not begin with "p" (p, pre, param; the document has no name).
bool breaksLines(const xmlNode *element, int format)
{
    const htmlElemDesc *info = describe(element);
    return format && info && !info->isinline;
}

bool notP(const xmlNode *node) { return node->name && node->name[0] != 'p'; }

std::string endTag(const xmlNode *element)
{
    std::string tag = "</";
    if (element->ns && element->ns->prefix)
        tag.append(reinterpret_cast<const char *>(element->ns->prefix)).append(":");
    return tag.append(reinterpret_cast<const char *>(element->name)).append(">");
}

int appendText(void *context, const char *piece, int length)
{
    static_cast<std::string *>(context)->append(piece, std::size_t(length));
    return length;
}

// The start tag the serializer writes for the element: it writes an element without children
// as its start tag, then its end tag or nothing.
std::string startTag(xmlDocPtr asHtml, xmlNodePtr element, int format)
{
    std::string tags;
    xmlOutputBufferPtr tagOut = xmlOutputBufferCreateIO(appendText, nullptr, &tags, nullptr);
    if (!tagOut)
        return {};
    xmlNodePtr children = std::exchange(element->children, nullptr);
    xmlNodePtr last = std::exchange(element->last, nullptr);
    htmlNodeDumpFormatOutput(tagOut, asHtml, element, nullptr, format);
    element->children = children;
    element->last = last;
    if (xmlOutputBufferClose(tagOut) < 0)
        return {};
    if (const std::string end = endTag(element); tags.ends_with(end))
        tags.resize(tags.size() - end.size());
    return tags;
}

// libxslt runs an element of the stylesheet that is in a namespace and whose psvi holds a
// compiled instruction by calling that instruction's function (xsltApplySequenceConstructor),
// as it runs its extension elements once compiled. The element is added after the stylesheet
// is compiled, so the compiler never sees it.
xmlNodePtr compiledInstruction(xmlDocPtr stylesheet, xsltElemPreCompPtr compiled)
{
    xmlNodePtr node = xmlNewDocNode(stylesheet, nullptr, BAD_CAST "pass-end", nullptr);
    xmlNsPtr ns = node ? xmlNewNs(node, BAD_CAST "urn:tarvik:page-stream", BAD_CAST "page") : nullptr;
    if (!ns) {
        xmlFreeNode(node);
        return nullptr;
    }
    xmlSetNs(node, ns);
    node->psvi = compiled;
    return node;
}

// libxslt builds the value of a variable or parameter, and a function's result, in a document
// it marks as a result tree fragment (xsltCreateRVT); never the main result.
bool isValueTree(xmlDocPtr doc) { return XSLT_IS_RES_TREE_FRAG(doc); }

// libxslt appends text to the last text node it wrote by growing its content in place while
// ctxt->lasttext names that content (xsltAddTextString). That node may be freed here, and a
// later node's content may come at the same address: forgotten, the next text starts afresh.
void forgetLastText(xsltTransformContextPtr ctxt)
{
    ctxt->lasttext = nullptr;
    ctxt->lasttsize = 0;
    ctxt->lasttuse = 0;
}

} // namespace

// The page's bytes, counted against the run's memory bound as they come.
struct PageStream::Bytes {
    XsltRunWatch &watch;
    QByteArray page;

    static int append(void *context, const char *piece, int length)
    {
        auto *bytes = static_cast<Bytes *>(context);
        if (!bytes->grow(length))
            return -1;
        bytes->page.append(piece, length);
        return length;
    }
    // Room for that many more bytes, counted.
    bool grow(qsizetype length)
    {
        const qsizetype before = page.capacity();
        if (page.size() + length <= before)
            return true;
        if (!watch.admit(std::size_t(length + before)))
            return false;
        page.reserve(std::max(page.size() + length, before + before / 2));
        watch.counted(page.capacity() - before);
        return true;
    }
    bool insertBreak(qsizetype at)
    {
        if (!grow(1))
            return false;
        page.insert(at, '\n');
        return true;
    }
};

// The document, or an element whose start tag is written.
struct PageStream::Level {
    xmlNodePtr node;
    bool several = false; // it has had more than one child
    qsizetype breakAt = -1; // where the line break after its start tag goes if a second child comes
    xmlNodePtr closed = nullptr; // a child written to its end tag, until what follows it is known
};

PageStream::PageStream(xsltStylesheetPtr style, XsltRunWatch &watch)
    : style(style), watch(watch), bytes(std::make_unique<Bytes>(Bytes{watch, {}}))
{
    XSLT_GET_IMPORT_PTR(encoding, style, encoding);
    XSLT_GET_IMPORT_INT(format, style, indent);
    if (format == -1)
        format = 1;
    xmlCharEncodingHandlerPtr encoder =
        encoding ? xmlFindCharEncodingHandler(reinterpret_cast<const char *>(encoding)) : nullptr;
    if (encoder && xmlStrEqual(BAD_CAST encoder->name, BAD_CAST "UTF-8"))
        encoder = nullptr;
    plain = !encoder && !style->methodURI && plainHtmlOutput(style);
    out = xmlOutputBufferCreateIO(Bytes::append, nullptr, bytes.get(), encoder);
    asHtml = plain ? htmlNewDocNoDtD(nullptr, nullptr) : nullptr;
    plain = asHtml != nullptr;
    passEnd.comp.type = XSLT_FUNC_EXTENSION;
    passEnd.comp.func = atPassEnd;
    passEnd.stream = this;
}

PageStream::~PageStream()
{
    for (const xmlNodePtr node : passEnds) {
        xmlUnlinkNode(node);
        xmlFreeNode(node);
    }
    if (out)
        xmlOutputBufferClose(out);
    xmlFreeDoc(asHtml);
}

void PageStream::writeDuring(const std::vector<xmlNodePtr> &loops)
{
    if (!plain || !out)
        return;
    for (const xmlNodePtr loop : loops) {
        const xmlNodePtr node = compiledInstruction(loop->doc, &passEnd.comp);
        if (!node)
            return;
        xmlAddChild(loop, node);
        passEnds.push_back(node);
    }
}

void PageStream::atPassEnd(xsltTransformContextPtr ctxt, xmlNodePtr, xmlNodePtr, xsltElemPreCompPtr comp)
{
    reinterpret_cast<PassEnd *>(comp)->stream->write(ctxt);
}

void PageStream::write(xsltTransformContextPtr ctxt)
{
    if (!plain || !pathInMainResult(ctxt) || (!doc && !start(ctxt->output)))
        return;
    writeTo(path);
    forgetLastText(ctxt);
}

// The path from the main result's document to the node the transform inserts into,
// outermost first; false when it inserts elsewhere.
bool PageStream::pathInMainResult(xsltTransformContextPtr ctxt)
{
    const xmlDocPtr output = ctxt->output;
    if (!output || (doc ? output != doc : isValueTree(output)))
        return false;
    path.clear();
    xmlNodePtr node = ctxt->insert;
    for (; node && node->type == XML_ELEMENT_NODE; node = node->parent)
        path.push_back(node);
    std::reverse(path.begin(), path.end());
    return node == reinterpret_cast<xmlNodePtr>(output);
}

bool PageStream::start(xmlDocPtr output)
{
    const Settled settled = metaEncodingSettled(output);
    plain = settled != Settled::Never;
    if (settled != Settled::Yes)
        return false;
    htmlSetMetaEncoding(output, encoding ? encoding : BAD_CAST "UTF-8");
    doc = output;
    levels.push_back(Level{reinterpret_cast<xmlNodePtr>(output)});
    return true;
}

// The serializer puts the encoding into the head's meta elements first: that is settled once
// the head it changes is complete. The page is written as it grows only when the html element
// is the document's first and its head the html element's first, each after at most a few
// other nodes, so that telling costs little at every pass.
PageStream::Settled PageStream::metaEncodingSettled(xmlDocPtr output) const
{
    constexpr int fewNodes = 16;
    int before = 0;
    xmlNodePtr html = output->children;
    for (; html && !named(html, "html"); html = html->next)
        if (html->type == XML_ELEMENT_NODE || ++before > fewNodes)
            return Settled::Never;
    for (xmlNodePtr node = html ? html->children : nullptr; node; node = node->next) {
        if (named(node, "head"))
            return std::find(path.begin(), path.end(), node) == path.end() ? Settled::Yes : Settled::NotYet;
        if (node->type == XML_ELEMENT_NODE || ++before > fewNodes)
            return Settled::Never;
    }
    return Settled::NotYet;
}

// Writes what can no longer change while the elements of the path (outermost first) are
// being built: on each level, every child before the one being built, each once its next
// sibling is there; the start tag of the one being built. What is written is freed.
void PageStream::writeTo(const std::vector<xmlNodePtr> &elements)
{
    std::size_t kept = 1;
    while (kept < levels.size() && kept <= elements.size() && levels[kept].node == elements[kept - 1])
        ++kept;
    while (levels.size() > kept)
        close();
    for (;;) {
        Level &level = levels.back();
        const std::size_t depth = levels.size() - 1;
        const xmlNodePtr open = depth < elements.size() ? elements[depth] : nullptr;
        noteSecondChild(level);
        settleClosed(level);
        for (xmlNodePtr child = level.node->children; child && child != open && child->next;) {
            const xmlNodePtr next = child->next;
            writeChild(child);
            child = next;
        }
        if (!open || !begin(open))
            return;
    }
}

// The start tag of an element being built and, when it has more than its first child, the
// line break after it; else the place for that line break.
bool PageStream::begin(xmlNodePtr element)
{
    const htmlElemDesc *info = describe(element);
    if (!element->children || (info && info->empty)) // the serializer writes no child of an empty one
        return false;
    const std::string tag = startTag(asHtml, element, format);
    if (tag.empty())
        return false;
    xmlOutputBufferWrite(out, int(tag.size()), tag.data());
    Level level{element};
    level.several = element->children != element->last;
    if (breaksLines(element, format) && !textLike(element->children) && notP(element)) {
        if (level.several) {
            text("\n");
        } else {
            xmlOutputBufferFlush(out);
            level.breakAt = bytes->page.size();
        }
    }
    levels.push_back(level);
    return true;
}

// The innermost element or the document is complete: the rest of its children, its end.
void PageStream::close()
{
    Level &level = levels.back();
    const xmlNodePtr element = level.node;
    noteSecondChild(level);
    settleClosed(level);
    const bool lastTextLike = element->last && textLike(element->last);
    while (xmlNodePtr child = element->children) {
        if (child == level.closed) { // the last child: no line break after it
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        } else {
            writeChild(child);
        }
    }
    if (element->type != XML_ELEMENT_NODE) {
        text("\n"); // the serializer ends the document with a line break
        levels.pop_back();
        return;
    }
    if (breaksLines(element, format) && !lastTextLike && level.several && notP(element))
        text("\n");
    text(endTag(element).c_str());
    levels.pop_back();
    levels.back().closed = element;
}

// A second child has come: the line break after the start tag goes where it was kept for.
void PageStream::noteSecondChild(Level &level)
{
    if (level.several || level.node->children == level.node->last)
        return;
    level.several = true;
    const qsizetype at = std::exchange(level.breakAt, -1);
    if (at < 0 || xmlOutputBufferFlush(out) < 0 || !bytes->insertBreak(at))
        return;
    for (Level &inner : levels)
        if (inner.breakAt > at)
            ++inner.breakAt;
}

// The child, complete and followed by a sibling or last, where it stands, then freed.
void PageStream::writeChild(xmlNodePtr child)
{
    htmlNodeDumpFormatOutput(out, asHtml, child, nullptr, format);
    xmlUnlinkNode(child);
    xmlFreeNode(child);
}

// The line break after a child written to its end tag, once what follows it is known; then
// it is freed.
void PageStream::settleClosed(Level &level)
{
    const xmlNodePtr closed = level.closed;
    if (!closed || !closed->next)
        return;
    if (breaksLines(closed, format) && !textLike(closed->next) && notP(level.node))
        text("\n");
    level.closed = nullptr;
    xmlUnlinkNode(closed);
    xmlFreeNode(closed);
}

void PageStream::text(const char *written) { xmlOutputBufferWriteString(out, written); }

std::optional<QByteArray> PageStream::finish(xmlDocPtr result)
{
    if (!out)
        return std::nullopt;
    bool written = true;
    if (doc) {
        written = result == doc;
        while (written && !levels.empty())
            close();
    } else {
        written = xsltSaveResultTo(out, result, style) >= 0;
    }
    const bool closed = xmlOutputBufferClose(std::exchange(out, nullptr)) >= 0;
    if (!written || !closed)
        return std::nullopt;
    return std::move(bytes->page);
}
