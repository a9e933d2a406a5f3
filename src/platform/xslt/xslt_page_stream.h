#pragma once

#include "platform/xslt/page_buffer.h"
#include "platform/xslt/page_walk.h"
#include "platform/xslt/xslt_run_limits.h"

#include <QByteArray>

#include <libxml/xmlIO.h>
#include <libxslt/xsltInternals.h>

#include <optional>
#include <vector>

// The stylesheet writes plain html: method html, without doctype, version or CDATA sections.
bool plainHtmlOutput(xsltStylesheetPtr style);

// The page of one run, serialized as the html output method writes it. For a plain html page
// in UTF-8 the transform's main result is written while the transform builds it: at the end
// of each pass of the loops it is given, what the transform can no longer change is taken out
// of the tree (page_walk.h) and serialized on a thread of its own (page_writer.h), by the
// html serializer's rules (page_html_rules.h), so the tree never holds more than a few passes
// and serializing overlaps the transform. The page is byte for byte the one the whole tree
// gives; where the installed libxml2 lays out pages by other rules, it is written from the
// whole tree.
class PageStream {
public:
    // Given a sink (a file descriptor), the page goes there as it is written (page_buffer.h).
    PageStream(xsltStylesheetPtr style, XsltRunWatch &watch, qint64 pageBytes, int sink);
    ~PageStream();
    PageStream(const PageStream &) = delete;
    PageStream &operator=(const PageStream &) = delete;

    // Writes the page at the end of each pass of these loops of the compiled stylesheet.
    // Only for plain html in UTF-8; else the page is written from the whole tree.
    void writeDuring(const std::vector<xmlNodePtr> &loops);
    // The page has been written as the tree grew.
    bool writtenAsItGrew() const { return walk.started(); }
    // The whole page of the transform's result tree, "" when it went to the sink; none when it
    // could not be written.
    std::optional<QByteArray> finish(xmlDocPtr result);
    // The run failed: the page is left as far as it was written.
    void abandon();
    // After finish: the length the page would have had past the page bound; 0: it did not
    // pass it.
    qint64 lengthPastBound() const { return buffer.lengthPastBound(); }
    // The bytes of the page the sink has taken; why it took no more (an errno, 0: it took all).
    qint64 sentBytes() const { return buffer.sentBytes(); }
    int sinkError() const { return buffer.sinkError(); }

private:
    struct PassEnd;

    static void atPassEnd(xsltTransformContextPtr ctxt, xmlNodePtr, xmlNodePtr, xsltElemPreCompPtr comp);
    void write(xsltTransformContextPtr ctxt, xmlNodePtr passEnd);
    bool start(xmlDocPtr output);
    enum class Settled { Yes, NotYet, Never };
    Settled metaEncodingSettled(xmlDocPtr output) const;

    xsltStylesheetPtr style;
    PageBuffer buffer;
    const int format;
    PageWalk walk;
    xmlOutputBufferPtr out = nullptr; // the page's, while it is written from the whole tree
    const xmlChar *encoding = nullptr;
    bool mayStream = false; // plain html in UTF-8, its head first: the tree may still be written as it grows
    // The instruction at the end of each pass: libxslt hands it the address of its compiled form.
    struct PassEnd {
        xsltElemPreComp comp{};
        PageStream *stream = nullptr;
    } passEnd;
    std::vector<xmlNodePtr> passEnds; // in the compiled loops
};
