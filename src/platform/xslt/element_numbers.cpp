#include "platform/xslt/element_numbers.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstddef>
#include <utility>

namespace {

struct Numbering {
    startElementNsSAX2Func makeElement;
    std::ptrdiff_t count = 0;
};
thread_local Numbering *numbering = nullptr;

// The parser makes an element and opens it, in document order: it is numbered once it is the
// open node. A parse that failed to make it leaves the open node as it was.
void makeNumberedElement(void *ctx, const xmlChar *localName, const xmlChar *prefix,
                         const xmlChar *uri, int namespaceCount, const xmlChar **namespaces,
                         int attributeCount, int defaultedCount, const xmlChar **attributes)
{
    const auto parser = static_cast<xmlParserCtxtPtr>(ctx);
    const xmlNodePtr open = parser->node;
    numbering->makeElement(ctx, localName, prefix, uri, namespaceCount, namespaces, attributeCount,
                           defaultedCount, attributes);
    if (parser->node && parser->node != open)
        parser->node->content = reinterpret_cast<xmlChar *>(-++numbering->count);
}

bool declaresEntities(xmlDocPtr doc) { return doc->intSubset && doc->intSubset->entities; }

} // namespace

xmlDocPtr parsedWithElementNumbers(xmlParserCtxtPtr parser, const std::function<xmlDocPtr()> &read)
{
    Numbering own{parser->sax->startElementNs};
    if (!own.makeElement)
        return read();
    Numbering *const outer = std::exchange(numbering, &own);
    parser->sax->startElementNs = makeNumberedElement;
    const xmlDocPtr doc = read();
    parser->sax->startElementNs = own.makeElement;
    numbering = outer;
    const xmlNodePtr root = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (root && declaresEntities(doc))
        root->content = nullptr;
    return doc;
}
