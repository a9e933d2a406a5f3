#include "platform/xslt/xslt_page_stream.h"

#include "platform/xslt/page_html_rules.h"

#include <libxml/HTMLtree.h>
#include <libxslt/imports.h>
#include <libxslt/xsltutils.h>

#include <algorithm>
#include <utility>

// The page is what libxml2's html serializer writes for the whole result tree, as
// xsltSaveResultTo does (page_html_rules.cpp). The walk over the tree relies on what the
// transform does (page_walk.cpp), the writer on what the walk hands it (page_writer.cpp).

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

// Whether the serializer breaks lines: the stylesheet's indent, yes unless it says no.
int indentOf(xsltStylesheetPtr style)
{
    int indent = -1;
    XSLT_GET_IMPORT_INT(indent, style, indent);
    return indent == -1 ? 1 : indent;
}

} // namespace

PageStream::PageStream(xsltStylesheetPtr style, XsltRunWatch &watch, qint64 pageBytes, int sink)
    : style(style), buffer(watch, pageBytes, sink), format(indentOf(style)), walk(format, buffer)
{
    XSLT_GET_IMPORT_PTR(encoding, style, encoding);
    xmlCharEncodingHandlerPtr encoder =
        encoding ? xmlFindCharEncodingHandler(reinterpret_cast<const char *>(encoding)) : nullptr;
    if (encoder && xmlStrEqual(BAD_CAST encoder->name, BAD_CAST "UTF-8"))
        encoder = nullptr;
    out = buffer.output(encoder);
    mayStream = !encoder && !style->methodURI && plainHtmlOutput(style) && out && walk.ready() &&
                htmlRulesAgreeWithLibrary();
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
}

void PageStream::writeDuring(const std::vector<xmlNodePtr> &loops)
{
    if (!mayStream)
        return;
    for (const xmlNodePtr loop : loops) {
        const xmlNodePtr node = compiledInstruction(loop->doc, &passEnd.comp);
        if (!node)
            return;
        xmlAddChild(loop, node);
        passEnds.push_back(node);
    }
}

// libxslt calls the instruction with the address of its compiled form, the first member of
// the pass end that holds it.
void PageStream::atPassEnd(xsltTransformContextPtr ctxt, xmlNodePtr, xmlNodePtr inst, xsltElemPreCompPtr comp)
{
    reinterpret_cast<PassEnd *>(comp)->stream->write(ctxt, inst);
}

void PageStream::write(xsltTransformContextPtr ctxt, xmlNodePtr passEnd)
{
    if (!mayStream)
        return;
    const xmlDocPtr output = walk.mainResultInsertedInto(ctxt);
    if (output && (walk.started() || start(output)))
        walk.advance(ctxt, passEnd);
}

// The walk takes the page over from here; until it does, the page is written from the whole
// tree.
bool PageStream::start(xmlDocPtr output)
{
    const Settled settled = metaEncodingSettled(output);
    mayStream = settled != Settled::Never;
    if (settled != Settled::Yes || !walk.start(output)) {
        mayStream = mayStream && settled == Settled::NotYet;
        return false;
    }
    buffer.writtenByWriter();
    xmlOutputBufferClose(std::exchange(out, nullptr));
    htmlSetMetaEncoding(output, encoding ? encoding : BAD_CAST "UTF-8");
    return true;
}

// The serializer puts the encoding into the head's meta elements first: that is settled once
// the head it changes is complete. The page is written as it grows only when the html element
// is the document's first and its head the html element's first, each after at most a few
// other nodes, so that telling costs little at every pass.
PageStream::Settled PageStream::metaEncodingSettled(xmlDocPtr output) const
{
    constexpr int fewNodes = 16;
    const std::vector<xmlNodePtr> &path = walk.insertionPath();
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

void PageStream::abandon()
{
    if (walk.started())
        walk.finish(nullptr);
}

std::optional<QByteArray> PageStream::finish(xmlDocPtr result)
{
    bool written = false;
    if (walk.started()) {
        written = walk.finish(result);
    } else if (out) {
        written = xsltSaveResultTo(out, result, style) >= 0;
        written = xmlOutputBufferClose(std::exchange(out, nullptr)) >= 0 && written;
    }
    if (!written || !buffer.sendRest())
        return std::nullopt;
    return buffer.take();
}
