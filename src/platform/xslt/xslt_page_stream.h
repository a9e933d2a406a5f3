#pragma once

#include "platform/xslt/xslt_run_limits.h"

#include <QByteArray>

#include <libxml/xmlIO.h>
#include <libxslt/xsltInternals.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The stylesheet writes plain html: method html, without doctype, version or CDATA sections.
bool plainHtmlOutput(xsltStylesheetPtr style);

// The page of one run, serialized as the html output method writes it. For a plain html page
// in UTF-8 the transform's main result is written while the transform builds it: at the end
// of each pass of the loops it is given, what the transform can no longer change (every node
// before the one being built, on every level) is taken out of the tree and serialized on a
// thread of its own, then freed, so the tree never holds more than a few passes and
// serializing overlaps the transform. The page is byte for byte the one the whole tree gives.
class PageStream {
public:
    PageStream(xsltStylesheetPtr style, XsltRunWatch &watch);
    ~PageStream();
    PageStream(const PageStream &) = delete;
    PageStream &operator=(const PageStream &) = delete;

    // Writes the page at the end of each pass of these loops of the compiled stylesheet.
    // Only for plain html in UTF-8; else the page is written from the whole tree.
    void writeDuring(const std::vector<xmlNodePtr> &loops);
    // The page has been written as the tree grew.
    bool writtenAsItGrew() const { return doc != nullptr; }
    // The whole page of the transform's result tree; none when it could not be written.
    std::optional<QByteArray> finish(xmlDocPtr result);

private:
    struct Level;
    struct Bytes;
    struct Step;
    struct Writer;

    static void atPassEnd(xsltTransformContextPtr ctxt, xmlNodePtr, xmlNodePtr, xsltElemPreCompPtr comp);
    void write(xsltTransformContextPtr ctxt);
    bool pathInMainResult(xsltTransformContextPtr ctxt);
    bool start(xmlDocPtr output);
    enum class Settled { Yes, NotYet, Never };
    Settled metaEncodingSettled(xmlDocPtr output) const;
    void writeTo(const std::vector<xmlNodePtr> &elements);
    bool begin(xmlNodePtr element);
    void close();
    void noteSecondChild(Level &level);
    void writeChild(const Level &level, xmlNodePtr child);
    void settleClosed(Level &level);
    void text(std::string written);
    void hand(bool all);
    void endWriter();
    void freeWritten(std::vector<xmlNodePtr> &nodes);

    xsltStylesheetPtr style;
    XsltRunWatch &watch;
    std::unique_ptr<Bytes> bytes;
    xmlOutputBufferPtr out = nullptr; // the page's, while it is written from the whole tree
    const xmlChar *encoding = nullptr;
    int format = 1;
    bool plain = false; // plain html in UTF-8, its head first: the tree may be written as it grows
    // The result tree of plain html is built as an XML document (xslt_transform.cpp), which
    // spares libxml2 an ID for every "id" attribute; the serializer writes characters and
    // attribute values as html for the html document it is given: this one, which also owns
    // what is taken out of the result tree until it is freed.
    xmlDocPtr holder = nullptr;
    xmlDocPtr doc = nullptr; // the main result, once it is written as it grows
    std::vector<Level> levels; // the document and the elements whose start tags are written
    std::vector<xmlNodePtr> path;
    std::vector<Step> steps; // for the writer
    std::size_t nodesInSteps = 0;
    int marks = 0;
    qint64 pageCounted = 0;
    std::unique_ptr<Writer> writer;
    // The instruction at the end of each pass: libxslt hands it the address of its compiled form.
    struct PassEnd {
        xsltElemPreComp comp{};
        PageStream *stream = nullptr;
    } passEnd;
    std::vector<xmlNodePtr> passEnds; // in the compiled loops
};
