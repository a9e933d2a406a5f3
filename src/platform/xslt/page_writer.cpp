#include "platform/xslt/page_writer.h"

#include <libxml/HTMLtree.h>

#include <algorithm>
#include <system_error>

// 5. The transform's thread decides everything, at the end of a pass, between two of its
//    instructions, and hands the writer text and elements taken out of the tree that need
//    nothing of it (adopted by the holder document): a run that fails frees the result tree
//    at once. The writer owns the page's bytes from its start to its end and returns the
//    elements it has written; only the transform's thread frees nodes and charges the run's
//    memory.

namespace {

// Nodes taken out of the tree wait this long for the writer before the transform does.
constexpr std::size_t nodesWaiting = 16384;

} // namespace

bool PageWriter::start()
{
    try {
        thread = std::thread([this] { run(); });
    } catch (const std::system_error &) {
        return false;
    }
    return true;
}

std::vector<xmlNodePtr> PageWriter::hand(std::vector<PageStep> &steps, std::size_t nodes)
{
    std::vector<xmlNodePtr> done;
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return nodesHanded < nodesWaiting; });
        handed.insert(handed.end(), std::make_move_iterator(steps.begin()), std::make_move_iterator(steps.end()));
        nodesHanded += nodes;
        done.swap(written);
    }
    changed.notify_all();
    steps.clear();
    return done;
}

std::vector<xmlNodePtr> PageWriter::end()
{
    {
        const std::lock_guard lock(mutex);
        ending = true;
    }
    changed.notify_all();
    thread.join();
    return std::move(written);
}

void PageWriter::run()
{
    xmlOutputBufferPtr out = buffer.output(nullptr);
    std::vector<PageStep> steps;
    std::vector<xmlNodePtr> done;
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return !handed.empty() || ending; });
        if (handed.empty())
            break;
        steps.swap(handed);
        nodesHanded = 0;
        lock.unlock();
        for (const PageStep &step : steps) {
            if (step.element)
                done.push_back(step.element);
            if (out)
                write(out, step);
        }
        steps.clear();
        lock.lock();
        written.insert(written.end(), done.begin(), done.end());
        done.clear();
        changed.notify_all();
    }
    closedWithoutError = out && xmlOutputBufferClose(out) >= 0;
}

void PageWriter::write(xmlOutputBufferPtr out, const PageStep &step)
{
    switch (step.kind) {
    case PageStep::Kind::Element:
        htmlNodeDumpFormatOutput(out, asHtml, step.element, nullptr, format);
        break;
    case PageStep::Kind::Text:
        xmlOutputBufferWrite(out, int(step.text.size()), step.text.data());
        break;
    case PageStep::Kind::BreakPlace:
        holdPlace(out, step.place);
        break;
    case PageStep::Kind::BreakAt:
        breakAtPlace(out, step.place);
        break;
    case PageStep::Kind::NoBreak:
        forgetPlace(step.place);
        break;
    }
}

void PageWriter::holdPlace(xmlOutputBufferPtr out, int place)
{
    xmlOutputBufferFlush(out);
    openPlaces.emplace_back(place, buffer.size());
    keepOpenPlaces();
}

// The places still open are those of the elements whose start tags are written and whose
// ends are not, the last the innermost: only a few, whatever the page.
void PageWriter::breakAtPlace(xmlOutputBufferPtr out, int place)
{
    xmlOutputBufferFlush(out);
    const auto found = std::find_if(openPlaces.begin(), openPlaces.end(),
                                    [place](const auto &open) { return open.first == place; });
    if (found == openPlaces.end())
        return;
    const qsizetype at = found->second;
    buffer.insertLineBreak(at);
    openPlaces.erase(found);
    for (auto &open : openPlaces)
        open.second += open.second > at;
    keepOpenPlaces();
}

void PageWriter::forgetPlace(int place)
{
    std::erase_if(openPlaces, [place](const auto &open) { return open.first == place; });
    keepOpenPlaces();
}

// The places are in the order of the page: the first is the earliest byte that may change.
void PageWriter::keepOpenPlaces()
{
    buffer.mayChangeFrom(openPlaces.empty() ? -1 : openPlaces.front().second);
}
