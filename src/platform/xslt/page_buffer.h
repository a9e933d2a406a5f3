#pragma once

#include "platform/xslt/xslt_run_limits.h"

#include <QByteArray>

#include <libxml/xmlIO.h>

#include <atomic>

// The bytes of one run's page, in a buffer that charges its growth to the run. While the
// page is written from the whole tree, the growth is charged against the run's memory bound
// as it comes; while a writer thread writes it, the transform's thread charges what it has
// grown to (chargeGrowth). The page never grows past the page bound: what would pass it is
// counted, not kept, and the output then closes with an error.
//
// Given a sink (a file descriptor), the buffer keeps only what may still change: the bytes
// before the earliest place a line break may still go go to the sink in large pieces as the
// page grows, the rest once the page is whole (sendRest). Offsets count from the page's start
// either way.
class PageBuffer {
public:
    PageBuffer(XsltRunWatch &watch, qint64 pageBytes, int sink = -1)
        : watch(&watch), pageBytes(pageBytes), sink(sink)
    {
    }
    PageBuffer(const PageBuffer &) = delete;
    PageBuffer &operator=(const PageBuffer &) = delete;

    // A libxml2 output buffer that writes into this one through the encoder (none: UTF-8).
    xmlOutputBufferPtr output(xmlCharEncodingHandlerPtr encoder);
    // From now on a writer thread writes the page; the transform's thread charges it.
    void writtenByWriter();
    // On the transform's thread: the growth since the last charge, charged against the run's
    // memory bound, which stops the run past it.
    void chargeGrowth();
    // On the writer's thread: the bytes from this offset on may still change (-1: none may).
    void mayChangeFrom(qsizetype at) { changeable = at; }
    // On the writer's thread: a line break put in at a place of the page that may still change.
    void insertLineBreak(qsizetype at);
    qsizetype size() const { return sent + page.size(); }
    // The length of a page past the page bound; 0: the page is within it.
    qint64 lengthPastBound() const { return notKept ? size() + notKept : 0; }
    // The page is whole: what is left goes to the sink; false when it could not.
    bool sendRest();
    // The bytes the sink has taken.
    qint64 sentBytes() const { return sent; }
    // Why the sink took no more (an errno); 0 while it takes all. On any thread.
    int sinkError() const { return sinkFailure.load(std::memory_order_relaxed); }
    QByteArray take() { return std::move(page); }

private:
    static int append(void *context, const char *piece, int length);
    static int close(void *context);
    // Doubles the page's room when the next piece would not fit.
    void makeRoom(qsizetype length);
    void grew(qsizetype capacityBefore);
    // Sends the bytes that can no longer change once they make a large piece.
    bool sendSettled();
    bool send(qsizetype length);

    XsltRunWatch *watch; // while the page's growth is charged as it comes
    XsltRunWatch *chargedBy = nullptr; // while the writer writes it
    const qint64 pageBytes;
    const int sink;
    QByteArray page; // from the first byte not sent on
    qint64 sent = 0;
    qsizetype changeable = -1;
    std::atomic<int> sinkFailure{0};
    std::atomic<qsizetype> capacity{0};
    qint64 charged = 0;
    qint64 notKept = 0; // past the page bound
};
