#include "platform/xslt/xslt_page_stream.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxslt/imports.h>
#include <libxslt/xsltutils.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

// How the page is written while the transform builds it, and what that relies on:
//
// 1. The page is what libxml2's html serializer (htmlNodeDumpFormatOutput) writes for the
//    whole result tree, as xsltSaveResultTo does. What it writes for a node depends on the
//    node, the name of its parent and the type of its next sibling alone. So a node is
//    written once its next sibling is there, or once it is known to be last: an element taken
//    out of the tree gives the same bytes but the line break after it, decided here; any other
//    node is written where it stands. The line breaks around the children of an element whose
//    start tag is written before them are decided here as the serializer decides them.
// 2. The transform only appends: to the node it inserts into and, before that, to each
//    element on the way from the document to it, each its parent's last child. A node before
//    that path is complete; an element gets no attribute or namespace once it has a child.
// 3. Of a complete node, the transform keeps only the last text it wrote (forgetLastText).
// 4. The page is the transform's main result document: the first document it writes into at
//    a pass end that is no result tree fragment (isValueTree). Variables and parameters,
//    global or local, and function results are built in result tree fragments; the text of
//    attributes, comments and messages in an element outside any tree; xsl:document's output
//    is refused by the run's security preferences before it is built.
// 5. The transform's thread decides everything, at the end of a pass, between two of its
//    instructions, and hands the writer text and elements taken out of the tree that need
//    nothing of it (adopt): a run that fails frees the result tree at once. The writer owns
//    the page's bytes from its start to its end; only the transform's thread frees nodes and
//    counts the run's memory.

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

// The serializer's line break after a child of the parent: a block element followed by a
// sibling that is not text.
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

int appendText(void *context, const char *piece, int length)
{
    static_cast<std::string *>(context)->append(piece, std::size_t(length));
    return length;
}

// What the serializer writes for the node where it stands.
std::string inPlace(xmlDocPtr asHtml, xmlNodePtr node, int format)
{
    std::string written;
    xmlOutputBufferPtr nodeOut = xmlOutputBufferCreateIO(appendText, nullptr, &written, nullptr);
    if (!nodeOut)
        return {};
    htmlNodeDumpFormatOutput(nodeOut, asHtml, node, nullptr, format);
    return xmlOutputBufferClose(nodeOut) >= 0 ? written : std::string();
}

// The start tag the serializer writes for the element: it writes an element without children
// as its start tag, then its end tag or nothing.
std::string startTag(xmlDocPtr asHtml, xmlNodePtr element, int format)
{
    xmlNodePtr children = std::exchange(element->children, nullptr);
    xmlNodePtr last = std::exchange(element->last, nullptr);
    std::string tags = inPlace(asHtml, element, format);
    element->children = children;
    element->last = last;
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

// libxslt adds what an instruction writes as the last child of ctxt->insert, a node of
// ctxt->output: the main result, or the fragment a variable's value is built in while it is
// (xsltApplySequenceConstructor). Between two instructions both name where the next goes.
struct InsertionPoint {
    xmlDocPtr output;
    xmlNodePtr insert;
};
InsertionPoint insertionPoint(xsltTransformContextPtr ctxt) { return {ctxt->output, ctxt->insert}; }

// libxslt appends text to the last text node it wrote by growing its content in place while
// ctxt->lasttext names that content (xsltAddTextString). That node may be freed here, and a
// later node's content may come at the same address: forgotten, the next text starts afresh.
void forgetLastText(xsltTransformContextPtr ctxt)
{
    ctxt->lasttext = nullptr;
    ctxt->lasttsize = 0;
    ctxt->lasttuse = 0;
}

// Nodes taken out of the tree wait this long for the writer before the transform does.
constexpr std::size_t nodesWaiting = 16384;
// They are handed to the writer this many at a time, or as many steps: text written where it
// stands, as for a page in a namespace, waits no longer.
constexpr std::size_t nodesAtOnce = 512;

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

// The page's bytes as they are serialized: counted against the run's memory bound as they
// come while the whole tree is written; written by the writer as the page grows, and then
// counted by the transform as it hands on more.
struct PageStream::Bytes {
    XsltRunWatch *watch;
    QByteArray page;
    std::atomic<qsizetype> capacity{0};

    static int append(void *context, const char *piece, int length)
    {
        auto *bytes = static_cast<Bytes *>(context);
        const qsizetype before = bytes->page.capacity();
        if (bytes->watch && bytes->page.size() + length > before &&
            !bytes->watch->admit(std::size_t(length + before)))
            return -1;
        bytes->makeRoom(length);
        bytes->page.append(piece, length);
        bytes->counted(before);
        return length;
    }
    // Doubles the page's room when it is short. An append that outgrows the room copies the
    // page into a new block; reserve resizes it in place (realloc), which for a large block
    // moves its pages without copying or touching them.
    void makeRoom(qsizetype length)
    {
        if (page.size() + length > page.capacity())
            page.reserve(std::max(page.size() + length, 2 * page.capacity()));
    }
    void counted(qsizetype before)
    {
        if (watch)
            watch->counted(page.capacity() - before);
        else
            capacity.store(page.capacity(), std::memory_order_relaxed);
    }
};

// One step of writing the page: an element to serialize, text, or a place for a line break
// and the line break put there.
struct PageStream::Step {
    xmlNodePtr node = nullptr;
    std::string text;
    int mark = -1;
    int fill = -1;
};

// The document, or an element whose start tag is written.
struct PageStream::Level {
    xmlNodePtr node;
    bool several = false; // it has had more than one child
    int breakMark = -1; // where the line break after its start tag goes if a second child comes
    xmlNodePtr closed = nullptr; // a child written to its end tag, until what follows it is known
};

// Serializes what the transform hands on, on a thread of its own, into an output buffer of
// its own from its start to its end, and hands back the elements to free.
struct PageStream::Writer {
    // Shared with the transform, under the mutex.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Step> handed;
    std::size_t nodesHanded = 0;
    std::vector<xmlNodePtr> written;
    bool ending = false;
    bool wrote = false; // its output buffer closed without error; read once it has ended
    // The writer's own.
    xmlDocPtr asHtml;
    int format;
    Bytes *bytes;
    std::vector<qsizetype> marks;
    std::thread thread;

    Writer(xmlDocPtr asHtml, int format, Bytes *bytes) : asHtml(asHtml), format(format), bytes(bytes) {}

    void take(xmlOutputBufferPtr out, std::vector<Step> &steps, std::vector<xmlNodePtr> &done)
    {
        for (const Step &step : steps) {
            if (step.node)
                done.push_back(step.node);
            if (!out)
                continue;
            if (step.node) {
                htmlNodeDumpFormatOutput(out, asHtml, step.node, nullptr, format);
            } else if (step.mark >= 0) {
                xmlOutputBufferFlush(out);
                marks.resize(std::max(marks.size(), std::size_t(step.mark) + 1));
                marks[std::size_t(step.mark)] = bytes->page.size();
            } else if (step.fill >= 0) {
                fill(out, marks[std::size_t(step.fill)]);
            } else {
                xmlOutputBufferWrite(out, int(step.text.size()), step.text.data());
            }
        }
        steps.clear();
    }

    // A line break where a mark was taken; the marks after it move on.
    void fill(xmlOutputBufferPtr out, qsizetype at)
    {
        xmlOutputBufferFlush(out);
        const qsizetype before = bytes->page.capacity();
        bytes->page.insert(at, '\n');
        bytes->counted(before);
        for (qsizetype &mark : marks)
            mark += mark > at;
    }

    void run()
    {
        xmlOutputBufferPtr out = xmlOutputBufferCreateIO(Bytes::append, nullptr, bytes, nullptr);
        std::vector<Step> steps;
        std::vector<xmlNodePtr> done;
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return !handed.empty() || ending; });
            if (handed.empty())
                break;
            steps.swap(handed);
            nodesHanded = 0;
            lock.unlock();
            take(out, steps, done);
            lock.lock();
            written.insert(written.end(), done.begin(), done.end());
            done.clear();
            changed.notify_all();
        }
        wrote = out && xmlOutputBufferClose(out) >= 0;
    }
};

PageStream::PageStream(xsltStylesheetPtr style, XsltRunWatch &watch)
    : style(style), watch(watch), bytes(std::make_unique<Bytes>())
{
    bytes->watch = &watch;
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
    holder = plain ? htmlNewDocNoDtD(nullptr, nullptr) : nullptr;
    plain = holder != nullptr;
    passEnd.comp.type = XSLT_FUNC_EXTENSION;
    passEnd.comp.func = atPassEnd;
    passEnd.stream = this;
}

PageStream::~PageStream()
{
    if (writer)
        endWriter();
    for (const xmlNodePtr node : passEnds) {
        xmlUnlinkNode(node);
        xmlFreeNode(node);
    }
    if (out)
        xmlOutputBufferClose(out);
    xmlFreeDoc(holder);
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
    if (!plain || !pathInMainResult(ctxt) || (!doc && !start(insertionPoint(ctxt).output)))
        return;
    writeTo(path);
    forgetLastText(ctxt);
    hand(false);
}

// The path from the main result's document to the node the transform inserts into,
// outermost first; false when it inserts elsewhere.
bool PageStream::pathInMainResult(xsltTransformContextPtr ctxt)
{
    const auto [output, insert] = insertionPoint(ctxt);
    if (!output || (doc ? output != doc : isValueTree(output)))
        return false;
    path.clear();
    xmlNodePtr node = insert;
    for (; node && node->type == XML_ELEMENT_NODE; node = node->parent)
        path.push_back(node);
    std::reverse(path.begin(), path.end());
    return node == reinterpret_cast<xmlNodePtr>(output);
}

// The writer takes the page over from here; without one, it is written from the whole tree.
bool PageStream::start(xmlDocPtr output)
{
    const Settled settled = metaEncodingSettled(output);
    plain = settled != Settled::Never;
    if (settled != Settled::Yes)
        return false;
    holder->dict = output->dict;
    if (holder->dict)
        xmlDictReference(holder->dict);
    writer = std::make_unique<Writer>(holder, format, bytes.get());
    bytes->watch = nullptr; // counted as the transform hands on more
    try {
        writer->thread = std::thread([running = writer.get()] { running->run(); });
    } catch (const std::system_error &) {
        writer.reset();
        bytes->watch = &watch;
        plain = false;
        return false;
    }
    xmlOutputBufferClose(std::exchange(out, nullptr));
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
// sibling is there; the start tag of the one being built.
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
            writeChild(level, child);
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
    std::string tag = startTag(holder, element, format);
    if (tag.empty())
        return false;
    text(std::move(tag));
    Level level{element};
    level.several = element->children != element->last;
    if (breaksLines(element, format) && !textLike(element->children) && notP(element)) {
        if (level.several) {
            text("\n");
        } else {
            level.breakMark = marks++;
            Step step;
            step.mark = level.breakMark;
            steps.push_back(std::move(step));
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
            writeChild(level, child);
        }
    }
    if (element->type != XML_ELEMENT_NODE) {
        text("\n"); // the serializer ends the document with a line break
        levels.pop_back();
        return;
    }
    if (breaksLines(element, format) && !lastTextLike && level.several && notP(element))
        text("\n");
    text(endTag(element));
    levels.pop_back();
    levels.back().closed = element;
}

// A second child has come: the line break after the start tag goes where it was kept for.
void PageStream::noteSecondChild(Level &level)
{
    if (level.several || level.node->children == level.node->last)
        return;
    level.several = true;
    if (level.breakMark < 0)
        return;
    Step step;
    step.fill = std::exchange(level.breakMark, -1);
    steps.push_back(std::move(step));
}

// The child, complete and followed by a sibling or last: an element that needs nothing of the
// tree goes to the writer, anything else is serialized where it stands; then it leaves the
// tree.
void PageStream::writeChild(const Level &level, xmlNodePtr child)
{
    const std::size_t nodes = child->type == XML_ELEMENT_NODE ? adopt(child, holder) : 0;
    if (nodes) {
        const bool breaks = breakAfter(child, level.node, format);
        xmlUnlinkNode(child);
        Step step;
        step.node = child;
        steps.push_back(std::move(step));
        nodesInSteps += nodes;
        if (breaks)
            text("\n");
        return;
    }
    text(inPlace(holder, child, format));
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
    if (breakAfter(closed, level.node, format))
        text("\n");
    level.closed = nullptr;
    xmlUnlinkNode(closed);
    xmlFreeNode(closed);
}

void PageStream::text(std::string written)
{
    Step step;
    step.text = std::move(written);
    steps.push_back(std::move(step));
}

// Hands the steps to the writer (a few at a time, unless all), and frees what it has written.
void PageStream::hand(bool all)
{
    if (steps.empty() || (!all && nodesInSteps < nodesAtOnce && steps.size() < nodesAtOnce))
        return;
    std::vector<xmlNodePtr> written;
    {
        std::unique_lock lock(writer->mutex);
        writer->changed.wait(lock, [this] { return writer->nodesHanded < nodesWaiting; });
        writer->handed.insert(writer->handed.end(), std::make_move_iterator(steps.begin()),
                              std::make_move_iterator(steps.end()));
        writer->nodesHanded += nodesInSteps;
        written.swap(writer->written);
    }
    writer->changed.notify_all();
    steps.clear();
    nodesInSteps = 0;
    freeWritten(written);
}

// The writer writes what is left and ends; the nodes it wrote are freed.
void PageStream::endWriter()
{
    hand(true);
    {
        const std::lock_guard lock(writer->mutex);
        writer->ending = true;
    }
    writer->changed.notify_all();
    writer->thread.join();
    freeWritten(writer->written);
}

// Frees the nodes and counts the page's growth against the run's bound: past it the run stops.
void PageStream::freeWritten(std::vector<xmlNodePtr> &nodes)
{
    for (const xmlNodePtr node : nodes)
        xmlFreeNode(node);
    nodes.clear();
    const qint64 capacity = bytes->capacity.load(std::memory_order_relaxed);
    if (capacity > pageCounted) {
        watch.admit(std::size_t(capacity - pageCounted));
        watch.counted(capacity - pageCounted);
        pageCounted = capacity;
    }
}

std::optional<QByteArray> PageStream::finish(xmlDocPtr result)
{
    bool written = false;
    if (doc) {
        written = result == doc;
        while (written && !levels.empty())
            close();
        endWriter();
        written = written && writer->wrote;
        writer.reset();
    } else if (out) {
        written = xsltSaveResultTo(out, result, style) >= 0;
        written = xmlOutputBufferClose(std::exchange(out, nullptr)) >= 0 && written;
    }
    if (!written)
        return std::nullopt;
    return std::move(bytes->page);
}
