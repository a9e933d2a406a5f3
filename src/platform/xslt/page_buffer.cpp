#include "platform/xslt/page_buffer.h"

#include "platform/files/device_writes.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The sink takes the page in pieces of at least this size: few system calls, and a buffer
// that stays in the processor's cache.
constexpr qsizetype sinkPiece = qsizetype(1) << 20;

} // namespace

xmlOutputBufferPtr PageBuffer::output(xmlCharEncodingHandlerPtr encoder)
{
    return xmlOutputBufferCreateIO(append, close, this, encoder);
}

int PageBuffer::append(void *context, const char *piece, int length)
{
    auto *buffer = static_cast<PageBuffer *>(context);
    QByteArray &page = buffer->page;
    if (buffer->notKept || buffer->size() + length > buffer->pageBytes) {
        buffer->notKept += length;
        return length;
    }
    const qsizetype before = page.capacity();
    if (buffer->watch && page.size() + length > before && !buffer->watch->admit(std::size_t(length + before)))
        return -1;
    buffer->makeRoom(length);
    page.append(piece, length);
    buffer->grew(before);
    return buffer->sendSettled() ? length : -1;
}

void PageBuffer::makeRoom(qsizetype length)
{
    // An append that outgrows the room copies the page into a new block; reserve resizes it
    // in place (realloc), which for a large block moves its pages without copying them.
    if (page.size() + length > page.capacity())
        page.reserve(std::max(page.size() + length, 2 * page.capacity()));
}

int PageBuffer::close(void *context)
{
    const auto *buffer = static_cast<PageBuffer *>(context);
    return buffer->notKept || buffer->sinkError() ? -1 : 0;
}

void PageBuffer::writtenByWriter()
{
    chargedBy = std::exchange(watch, nullptr);
    charged = page.capacity(); // charged as it came
    capacity.store(charged, std::memory_order_relaxed);
}

void PageBuffer::insertLineBreak(qsizetype at)
{
    const qsizetype before = page.capacity();
    page.insert(at - sent, '\n');
    grew(before);
}

void PageBuffer::grew(qsizetype capacityBefore)
{
    if (watch)
        watch->counted(page.capacity() - capacityBefore);
    else
        capacity.store(page.capacity(), std::memory_order_relaxed);
}

void PageBuffer::chargeGrowth()
{
    const qint64 now = capacity.load(std::memory_order_relaxed);
    if (!chargedBy || now <= charged)
        return;
    chargedBy->admit(std::size_t(now - charged));
    chargedBy->counted(now - charged);
    charged = now;
}

bool PageBuffer::sendSettled()
{
    if (sink < 0)
        return true;
    const qsizetype settled = changeable < 0 ? page.size() : changeable - sent;
    return settled < sinkPiece || send(settled);
}

bool PageBuffer::sendRest() { return sink < 0 || (!sinkError() && send(page.size())); }

// The first length bytes go to the sink and leave the buffer, which keeps its room.
bool PageBuffer::send(qsizetype length)
{
    const int failure = writeAll(sink, page.constData(), length);
    sinkFailure.store(failure, std::memory_order_relaxed);
    if (failure)
        return false;
    std::memmove(page.data(), page.constData() + length, std::size_t(page.size() - length));
    page.truncate(page.size() - length);
    sent += length;
    return true;
}
