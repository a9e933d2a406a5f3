#pragma once

#include "platform/xslt/page_buffer.h"
#include "platform/xslt/page_writer.h"

#include <libxslt/xsltInternals.h>

#include <memory>
#include <vector>

// The walk over the transform's main result tree while the transform builds it, on the
// transform's thread: at the end of each pass, what the transform can no longer change
// (every node before the one being built, on every level) is taken out of the tree and
// handed to the writer (page_writer.h), which serializes it, then freed here.
class PageWalk {
public:
    PageWalk(int format, PageBuffer &buffer);
    ~PageWalk();
    PageWalk(const PageWalk &) = delete;
    PageWalk &operator=(const PageWalk &) = delete;

    // It has the document it writes with.
    bool ready() const { return holder != nullptr; }
    // The document the transform inserts into when it is the main result, which the walk
    // writes once started; null when the transform inserts elsewhere.
    xmlDocPtr mainResultInsertedInto(xsltTransformContextPtr ctxt);
    // The elements from that document to where the transform inserts, outermost first.
    const std::vector<xmlNodePtr> &insertionPath() const { return path; }
    // The writer takes the page over from here; false when it could not start.
    bool start(xmlDocPtr output);
    bool started() const { return doc != nullptr; }
    // Writes what the transform can no longer change, at the end of a pass of a loop.
    void advance(xsltTransformContextPtr ctxt, xmlNodePtr passEnd);
    // Writes the rest of the result, when it is the document the walk wrote; whether the
    // whole page was written.
    bool finish(xmlDocPtr result);

private:
    struct Level;

    void advanceAlong(const std::vector<xmlNodePtr> &elements);
    bool begin(xmlNodePtr element);
    void close();
    void settleLoneChildren(xsltStylesheetPtr style, xmlNodePtr loop);
    void noteSecondChild(Level &level);
    void writeChild(const Level &level, xmlNodePtr child);
    void settleClosed(Level &level);
    void text(std::string written);
    void step(PageStep::Kind kind, int place);
    void hand(bool all);
    bool endWriter();
    void freeAndCharge(const std::vector<xmlNodePtr> &nodes);

    const int format;
    PageBuffer &buffer;
    // The result tree of plain html is built as an XML document (xslt_transform.cpp), which
    // spares libxml2 an ID for every "id" attribute; the serializer writes characters and
    // attribute values as html for the html document it is given: this one, which also owns
    // what is taken out of the result tree until it is freed.
    xmlDocPtr holder;
    xmlDocPtr doc = nullptr; // the main result, once the walk writes it
    std::vector<Level> levels; // the document and the elements whose start tags are written
    std::vector<xmlNodePtr> path;
    std::vector<PageStep> steps; // for the writer
    std::size_t nodesInSteps = 0;
    int places = 0;
    bool lostANode = false; // a node could not be written where it stands
    std::unique_ptr<PageWriter> writer; // while it runs
};
