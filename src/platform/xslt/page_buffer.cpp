#include "platform/xslt/page_buffer.h"

#include <algorithm>
#include <utility>

xmlOutputBufferPtr PageBuffer::output(xmlCharEncodingHandlerPtr encoder)
{
    return xmlOutputBufferCreateIO(append, close, this, encoder);
}

int PageBuffer::append(void *context, const char *piece, int length)
{
    auto *buffer = static_cast<PageBuffer *>(context);
    QByteArray &page = buffer->page;
    if (buffer->notKept || page.size() + length > buffer->pageBytes) {
        buffer->notKept += length;
        return length;
    }
    const qsizetype before = page.capacity();
    if (buffer->watch && page.size() + length > before && !buffer->watch->admit(std::size_t(length + before)))
        return -1;
    buffer->makeRoom(length);
    page.append(piece, length);
    buffer->grew(before);
    return length;
}

void PageBuffer::makeRoom(qsizetype length)
{
    // An append that outgrows the room copies the page into a new block; reserve resizes it
    // in place (realloc), which for a large block moves its pages without copying them.
    if (page.size() + length > page.capacity())
        page.reserve(std::max(page.size() + length, 2 * page.capacity()));
}

int PageBuffer::close(void *context) { return static_cast<PageBuffer *>(context)->notKept ? -1 : 0; }

void PageBuffer::writtenByWriter()
{
    chargedBy = std::exchange(watch, nullptr);
    charged = page.capacity(); // charged as it came
    capacity.store(charged, std::memory_order_relaxed);
}

void PageBuffer::insertLineBreak(qsizetype at)
{
    const qsizetype before = page.capacity();
    page.insert(at, '\n');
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
