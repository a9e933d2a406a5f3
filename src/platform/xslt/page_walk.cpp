#include "platform/xslt/page_walk.h"

#include "platform/xslt/page_html_rules.h"

#include <libxml/HTMLtree.h>
#include <libxslt/extensions.h>
#include <libxslt/xsltutils.h>

#include <algorithm>
#include <utility>

// What the walk relies on:
//
// 2. The transform only appends: to the node it inserts into and, before that, to each
//    element on the way from the document to it, each its parent's last child. A node before
//    that path is complete; an element gets no attribute or namespace once it has a child.
// 3. Of a complete node, the transform keeps only the last text it wrote (forgetLastText).
// 4. The page is the transform's main result document: the first document it writes into at
//    a pass end that is no result tree fragment (isValueTree). Variables and parameters,
//    global or local, and function results are built in result tree fragments; the text of
//    attributes, comments and messages in an element outside any tree; xsl:document's output
//    is refused by the run's security preferences before it is built.
// 6. A loop of the stylesheet whose parents are literal result elements or xsl:element writes
//    into the elements they made, the innermost elements of the insertion path (the innermost
//    the one the loop's parent made), since their children run inserting into the element
//    they make, and run only once it is made. Once such a parent's child has run, the element
//    the parent made gets no more children than the child's following siblings give.

namespace {

// libxslt builds the value of a variable or parameter, and a function's result, in a document
// it marks as a result tree fragment (xsltCreateRVT); never the main result.
bool isValueTree(xmlDocPtr doc) { return XSLT_IS_RES_TREE_FRAG(doc); }

// libxslt adds what an instruction writes as the last child of ctxt->insert, a node of
// ctxt->output: the main result, or the fragment a variable's value is built in while it is
// (xsltApplySequenceConstructor). Between two instructions both name where the next goes.
struct InsertionPoint {
    xmlDocPtr output;
    xmlNodePtr insert;
};
InsertionPoint insertionPoint(xsltTransformContextPtr ctxt) { return {ctxt->output, ctxt->insert}; }

// A literal result element of the stylesheet: an element libxslt copies into the result and
// whose children it then runs, inserting into the copy. XSLT's instructions and extension
// elements are compiled (psvi) or in a namespace of their own.
bool isLiteral(xsltStylesheetPtr style, xmlNodePtr node)
{
    return node && node->type == XML_ELEMENT_NODE && !node->psvi &&
           (!node->ns || (!xmlStrEqual(node->ns->href, XSLT_NAMESPACE) && !xsltCheckExtURI(style, node->ns->href)));
}

// An element of the stylesheet that makes one element of the result and runs its children
// inserting into it: a literal result element or xsl:element.
bool makesElement(xsltStylesheetPtr style, xmlNodePtr node)
{
    return isLiteral(style, node) || (node && IS_XSLT_ELEM(node) && IS_XSLT_NAME(node, "element"));
}

// libxslt ends the transform at its next instruction once its state says so, as after
// xsl:message terminate="yes".
void stopTransform(xsltTransformContextPtr ctxt) { ctxt->state = XSLT_STATE_STOPPED; }

// libxslt appends text to the last text node it wrote by growing its content in place while
// ctxt->lasttext names that content (xsltAddTextString). That node may be freed here, and a
// later node's content may come at the same address: forgotten, the next text starts afresh.
void forgetLastText(xsltTransformContextPtr ctxt)
{
    ctxt->lasttext = nullptr;
    ctxt->lasttsize = 0;
    ctxt->lasttuse = 0;
}

// Nodes taken out of the tree are handed to the writer this many at a time, or as many
// steps: text written where it stands, as for a page in a namespace, waits no longer. The
// writer is as a rule faster and asleep by then: each hand wakes it, a system call on the
// transform's thread, so the hands are few; the nodes of a hand still fit a core's cache.
constexpr std::size_t nodesAtOnce = 2048;

// The element, taken out of the result tree, belongs to the holder from now on, which keeps
// the names' dictionary: it may be written after the result tree is gone. Gives the number of
// its nodes; 0 when a node of it uses a namespace declared outside it, which goes with the
// result tree.
std::size_t adopt(xmlNodePtr root, xmlDocPtr holder)
{
    std::vector<xmlNsPtr> declared;
    const auto own = [&](xmlNsPtr ns) { return !ns || std::find(declared.begin(), declared.end(), ns) != declared.end(); };
    bool self = true;
    std::size_t nodes = 0;
    for (xmlNodePtr node = root;; ++nodes) {
        node->doc = holder;
        if (node->type == XML_ELEMENT_NODE) {
            for (xmlNsPtr ns = node->nsDef; ns; ns = ns->next)
                declared.push_back(ns);
            self = self && own(node->ns);
            for (xmlAttrPtr attr = node->properties; attr; attr = attr->next) {
                attr->doc = holder;
                self = self && own(attr->ns);
                for (xmlNodePtr child = attr->children; child; child = child->next)
                    child->doc = holder;
            }
            if (node->children) {
                node = node->children;
                continue;
            }
        }
        while (node != root && !node->next)
            node = node->parent;
        if (node == root)
            return self ? nodes + 1 : 0;
        node = node->next;
    }
}

} // namespace

// The document, or an element whose start tag is written.
struct PageWalk::Level {
    xmlNodePtr node;
    bool several = false; // it has had more than one child
    int breakPlace = -1; // where the line break after its start tag goes if a second child comes
    xmlNodePtr closed = nullptr; // a child written to its end tag, until what follows it is known
};

PageWalk::PageWalk(int format, PageBuffer &buffer)
    : format(format), buffer(buffer), holder(htmlNewDocNoDtD(nullptr, nullptr))
{
}

PageWalk::~PageWalk()
{
    if (writer)
        endWriter();
    xmlFreeDoc(holder);
}

xmlDocPtr PageWalk::mainResultInsertedInto(xsltTransformContextPtr ctxt)
{
    const auto [output, insert] = insertionPoint(ctxt);
    if (!output || (doc ? output != doc : isValueTree(output)))
        return nullptr;
    path.clear();
    xmlNodePtr node = insert;
    for (; node && node->type == XML_ELEMENT_NODE; node = node->parent)
        path.push_back(node);
    std::reverse(path.begin(), path.end());
    return node == reinterpret_cast<xmlNodePtr>(output) ? output : nullptr;
}

bool PageWalk::start(xmlDocPtr output)
{
    holder->dict = output->dict;
    if (holder->dict)
        xmlDictReference(holder->dict);
    writer = std::make_unique<PageWriter>(holder, format, buffer);
    if (!writer->start()) {
        writer.reset();
        return false;
    }
    doc = output;
    levels.push_back(Level{reinterpret_cast<xmlNodePtr>(output)});
    return true;
}

void PageWalk::advance(xsltTransformContextPtr ctxt, xmlNodePtr passEnd)
{
    advanceAlong(path);
    settleLoneChildren(ctxt->style, passEnd->parent);
    forgetLastText(ctxt);
    hand(false);
    if (buffer.sinkError()) // the page can go nowhere: the run has failed
        stopTransform(ctxt);
}

bool PageWalk::finish(xmlDocPtr result)
{
    const bool ours = result == doc;
    while (ours && !levels.empty())
        close();
    const bool wrote = endWriter();
    return ours && !lostANode && wrote;
}

// Writes what can no longer change while the elements of the path (outermost first) are
// being built: on each level, every child before the one being built, each once its next
// sibling is there; the start tag of the one being built.
void PageWalk::advanceAlong(const std::vector<xmlNodePtr> &elements)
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
            writeChild(level, child);
            child = next;
        }
        if (!open || !begin(open))
            return;
    }
}

// The start tag of an element being built and, when it has more than its first child, the
// line break after it; else a place for that line break.
bool PageWalk::begin(xmlNodePtr element)
{
    const htmlElemDesc *info = describe(element);
    if (!element->children || (info && info->empty)) // the serializer writes no child of an empty one
        return false;
    std::string tag = startTag(holder, element, format);
    if (tag.empty())
        return false;
    text(std::move(tag));
    Level level{element};
    level.several = element->children != element->last;
    if (breakAfterStartTag(element, format)) {
        if (level.several) {
            text("\n");
        } else {
            level.breakPlace = places++;
            step(PageStep::Kind::BreakPlace, level.breakPlace);
        }
    }
    levels.push_back(level);
    return true;
}

// The innermost element or the document is complete: the rest of its children, its end.
void PageWalk::close()
{
    Level &level = levels.back();
    const xmlNodePtr element = level.node;
    noteSecondChild(level);
    settleClosed(level);
    if (level.breakPlace >= 0)
        step(PageStep::Kind::NoBreak, level.breakPlace);
    const bool breakBeforeEnd =
        element->type == XML_ELEMENT_NODE && level.several && breakBeforeEndTag(element, element->last, format);
    while (xmlNodePtr child = element->children) {
        if (child == level.closed) { // the last child: no line break after it
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        } else {
            writeChild(level, child);
        }
    }
    if (element->type != XML_ELEMENT_NODE) {
        text("\n"); // the serializer ends the document with a line break
        levels.pop_back();
        return;
    }
    if (breakBeforeEnd)
        text("\n");
    text(endTag(element));
    levels.pop_back();
    levels.back().closed = element;
}

// An element of the path whose only child was made by an element of the stylesheet with nothing
// after it keeps that one child (6): no line break goes after its start tag, known now rather
// than at its end.
void PageWalk::settleLoneChildren(xsltStylesheetPtr style, xmlNodePtr loop)
{
    std::size_t depth = path.size();
    for (xmlNodePtr maker = loop->parent; makesElement(style, maker) && depth > 1; maker = maker->parent) {
        --depth; // path[depth] is the element this one made, path[depth - 1] its parent's
        if (!maker->next && makesElement(style, maker->parent) && depth < levels.size() &&
            levels[depth].node == path[depth - 1] && levels[depth].breakPlace >= 0)
            step(PageStep::Kind::NoBreak, std::exchange(levels[depth].breakPlace, -1));
    }
}

// A second child has come: the line break after the start tag goes where its place was kept.
void PageWalk::noteSecondChild(Level &level)
{
    if (level.several || level.node->children == level.node->last)
        return;
    level.several = true;
    if (level.breakPlace >= 0)
        step(PageStep::Kind::BreakAt, std::exchange(level.breakPlace, -1));
}

// The child, complete and followed by a sibling or last: an element that needs nothing of the
// tree goes to the writer, anything else is serialized where it stands; then it leaves the
// tree.
void PageWalk::writeChild(const Level &level, xmlNodePtr child)
{
    const std::size_t nodes = child->type == XML_ELEMENT_NODE ? adopt(child, holder) : 0;
    if (nodes) {
        const bool breaks = breakAfter(child, level.node, format);
        xmlUnlinkNode(child);
        PageStep element(PageStep::Kind::Element);
        element.element = child;
        steps.push_back(std::move(element));
        nodesInSteps += nodes;
        if (breaks)
            text("\n");
        return;
    }
    std::string written;
    lostANode = !writtenInPlace(holder, child, format, written) || lostANode;
    text(std::move(written));
    xmlUnlinkNode(child);
    xmlFreeNode(child);
}

// The line break after a child written to its end tag, once what follows it is known; then
// it is freed.
void PageWalk::settleClosed(Level &level)
{
    const xmlNodePtr closed = level.closed;
    if (!closed || !closed->next)
        return;
    if (breakAfter(closed, level.node, format))
        text("\n");
    level.closed = nullptr;
    xmlUnlinkNode(closed);
    xmlFreeNode(closed);
}

void PageWalk::text(std::string written)
{
    PageStep bytes(PageStep::Kind::Text);
    bytes.text = std::move(written);
    steps.push_back(std::move(bytes));
}

void PageWalk::step(PageStep::Kind kind, int place)
{
    PageStep placed(kind);
    placed.place = place;
    steps.push_back(std::move(placed));
}

// Hands the steps to the writer (a few at a time, unless all), and frees what it has written.
void PageWalk::hand(bool all)
{
    if (steps.empty() || (!all && nodesInSteps < nodesAtOnce && steps.size() < nodesAtOnce))
        return;
    const std::vector<xmlNodePtr> written = writer->hand(steps, nodesInSteps);
    nodesInSteps = 0;
    freeAndCharge(written);
}

// The writer writes what is left and ends; the nodes it wrote are freed. Whether it wrote
// the whole page.
bool PageWalk::endWriter()
{
    hand(true);
    freeAndCharge(writer->end());
    const bool wrote = writer->wrote();
    writer.reset();
    return wrote;
}

// Frees the nodes and charges the page's growth against the run's bound: past it the run stops.
void PageWalk::freeAndCharge(const std::vector<xmlNodePtr> &nodes)
{
    for (const xmlNodePtr node : nodes)
        xmlFreeNode(node);
    buffer.chargeGrowth();
}
