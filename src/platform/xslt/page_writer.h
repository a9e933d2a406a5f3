#pragma once

#include "platform/xslt/page_buffer.h"

#include <libxml/tree.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// One step of writing the page.
struct PageStep {
    enum class Kind {
        Element, // an element taken out of the result tree, serialized whole
        Text, // bytes written as they are
        BreakPlace, // the place a line break may go later, known by its number
        BreakAt, // the line break put at that place
        NoBreak, // no line break goes at that place
    };
    explicit PageStep(Kind kind) : kind(kind) {}
    Kind kind;
    xmlNodePtr element = nullptr;
    std::string text;
    int place = -1;
};

// Serializes the steps the transform's thread hands on, on a thread of its own, into the
// page buffer, and hands back the elements it has written, for that thread to free.
class PageWriter {
public:
    PageWriter(xmlDocPtr asHtml, int format, PageBuffer &buffer)
        : asHtml(asHtml), format(format), buffer(buffer)
    {
    }
    PageWriter(const PageWriter &) = delete;
    PageWriter &operator=(const PageWriter &) = delete;

    // False when no thread could be started.
    bool start();
    // Hands the steps on, holding the caller while too many nodes wait for the writer; gives
    // the elements written since the last time.
    std::vector<xmlNodePtr> hand(std::vector<PageStep> &steps, std::size_t nodes);
    // Writes what is left and ends; gives the elements written since the last time. Whether
    // the whole page was written is wrote() from then on.
    std::vector<xmlNodePtr> end();
    bool wrote() const { return closedWithoutError; }

private:
    void run();
    void write(xmlOutputBufferPtr out, const PageStep &step);
    void holdPlace(xmlOutputBufferPtr out, int place);
    void breakAtPlace(xmlOutputBufferPtr out, int place);
    void forgetPlace(int place);
    void keepOpenPlaces();

    // Shared with the transform's thread, under the mutex.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<PageStep> handed;
    std::size_t nodesHanded = 0;
    std::vector<xmlNodePtr> written;
    bool ending = false;
    // The writer's own.
    xmlDocPtr asHtml;
    int format;
    PageBuffer &buffer;
    std::vector<std::pair<int, qsizetype>> openPlaces; // number, offset in the page
    std::thread thread;
    bool closedWithoutError = false; // read once the thread has ended
};
