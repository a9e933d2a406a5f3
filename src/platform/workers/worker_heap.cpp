#include "platform/workers/worker_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Without fast bins a freed block is merged with its neighbours as it is freed, instead of
// all of them in one long pass at the next large allocation. One arena, grown 64 MB at a
// time: a run's thread would otherwise grow an arena of its own page by page, a system call
// each time.
void tuneAllocator()
{
    mallopt(M_MXFAST, 0);
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_TOP_PAD, 64 << 20);
}

constexpr std::size_t grain = smallBlockGrain;
constexpr std::size_t sizeCount = smallBlockLimit / grain;
constexpr std::size_t slabSize = std::size_t(64) << 10;
constexpr std::size_t commitStep = std::size_t(32) << 20;
constexpr std::size_t presentPiece = std::size_t(8) << 20; // divides commitStep

struct Pool {
    struct Size {
        void *freed = nullptr; // a list through the blocks' first words
        char *next = nullptr;
        char *end = nullptr;
    } sizes[sizeCount];
    std::vector<char *> slabs; // while its run goes on
    std::size_t held = 0; // once its run has ended: slabs with a block not given back
    bool open = true; // its run goes on
};

// Has a thread of its own make the pages of the range present, as a write to each would but
// writing nothing: the run that then fills them takes none of their page faults, nor the
// kernel's clearing of them, and a page it already wrote keeps what it holds. Only a help:
// without the thread, or on a kernel that cannot, each page comes as it is first touched.
void makePresentElsewhere(char *from, std::size_t length)
{
    try {
        std::thread([from, length] { madvise(from, length, MADV_POPULATE_WRITE); }).detach();
    } catch (const std::system_error &) {
    }
}

// The address space of every pool's slabs, as large as the machine's memory; pages are made
// usable as slabs are first needed, and a slab serves another pool once its own is gone.
struct Slabs {
    char *base = nullptr;
    std::size_t reserved = 0;
    char *committed = nullptr; // end of the readable and writable part
    char *unused = nullptr; // the next slab never given to a pool
    std::vector<char *> spare; // of no pool
    struct Owner {
        Pool *pool;
        std::uint32_t taken; // its blocks not given back
        std::uint8_t grains; // its blocks' size
    };
    Owner *owners = nullptr; // one for each slab of the reserve, zero until it is first used

    bool reserve()
    {
        reserved = (std::size_t(sysconf(_SC_PHYS_PAGES)) * std::size_t(sysconf(_SC_PAGE_SIZE))) & ~(commitStep - 1);
        void *range = mmap(nullptr, reserved, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (range == MAP_FAILED)
            return false;
        base = static_cast<char *>(range);
        committed = unused = base;
        // Mapped, not allocated: its pages are zero as they are first touched, so a worker
        // that uses a few slabs clears a few pages of it, not the whole table.
        void *table = mmap(nullptr, reserved / slabSize * sizeof(Owner), PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        owners = table == MAP_FAILED ? nullptr : static_cast<Owner *>(table);
        return owners != nullptr;
    }

    Owner *ownerOf(const void *block) const
    {
        const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(block) - reinterpret_cast<std::uintptr_t>(base);
        return offset < reserved ? &owners[offset / slabSize] : nullptr;
    }

    char *slabOf(const void *block) const
    {
        return base + (static_cast<const char *>(block) - base) / slabSize * slabSize;
    }

    char *newSlab()
    {
        if (!spare.empty()) {
            char *slab = spare.back();
            spare.pop_back();
            return slab;
        }
        if (unused == committed && !commitNextStep())
            return nullptr;
        makeNextPiecePresent();
        char *slab = unused;
        unused += slabSize;
        return slab;
    }

    // As the run enters each piece of fresh slabs after its first, the pages of the piece
    // after it are made present: ahead of the run by a piece, and a run that stays in its
    // first piece has only its own pages cleared.
    void makeNextPiecePresent()
    {
        const std::size_t at = std::size_t(unused - base);
        if (at == 0 || at % presentPiece != 0)
            return;
        if (std::size_t(committed - unused) < 2 * presentPiece && !commitNextStep())
            return;
        makePresentElsewhere(unused + presentPiece, presentPiece);
    }

    bool commitNextStep()
    {
        if (std::size_t(committed - base) + commitStep > reserved ||
            mprotect(committed, commitStep, PROT_READ | PROT_WRITE) != 0)
            return false;
        committed += commitStep;
        return true;
    }

    // The pool's run has ended: each of its slabs serves other pools once its last block is
    // back, so that a few blocks kept for the process's life hold no more than their slabs.
    void close(Pool *pool)
    {
        pool->open = false;
        for (char *slab : std::exchange(pool->slabs, {})) {
            if (ownerOf(slab)->taken == 0)
                release(slab);
            else
                ++pool->held;
        }
        if (pool->held == 0)
            delete pool;
    }

    void release(char *slab)
    {
        ownerOf(slab)->pool = nullptr;
        spare.push_back(slab);
    }
};

Slabs slabs;
std::atomic<bool> slabsReserved{false};
thread_local Pool *openPool = nullptr;

} // namespace

void setUpWorkerHeap()
{
    if (slabsReserved.load())
        return;
    tuneAllocator();
    if (slabs.reserve())
        slabsReserved.store(true, std::memory_order_release);
}

RunPool::RunPool()
    : pool(slabsReserved.load(std::memory_order_acquire) ? new (std::nothrow) Pool : nullptr),
      outer(std::exchange(openPool, static_cast<Pool *>(pool)))
{
}

RunPool::~RunPool()
{
    openPool = static_cast<Pool *>(outer);
    if (auto *own = static_cast<Pool *>(pool))
        slabs.close(own);
}

void *takeSmallBlock(std::size_t size)
{
    Pool *pool = openPool;
    if (!pool)
        return nullptr;
    Pool::Size &blocks = pool->sizes[size / grain - 1];
    void *block = blocks.freed;
    if (block) {
        blocks.freed = *static_cast<void **>(block);
    } else {
        if (std::size_t(blocks.end - blocks.next) < size) {
            char *slab = slabs.newSlab();
            if (!slab)
                return nullptr;
            pool->slabs.push_back(slab);
            *slabs.ownerOf(slab) = {pool, 0, std::uint8_t(size / grain)};
            blocks.next = slab;
            blocks.end = slab + slabSize;
        }
        block = blocks.next;
        blocks.next += size;
    }
    ++slabs.ownerOf(block)->taken;
    return block;
}

std::size_t smallBlockSize(const void *block)
{
    const Slabs::Owner *owner = slabsReserved.load(std::memory_order_acquire) ? slabs.ownerOf(block) : nullptr;
    return owner ? owner->grains * grain : 0;
}

std::size_t giveBackSmallBlock(void *block)
{
    Slabs::Owner *owner = slabsReserved.load(std::memory_order_acquire) ? slabs.ownerOf(block) : nullptr;
    if (!owner)
        return 0;
    Pool *pool = owner->pool;
    const std::size_t grains = owner->grains;
    Pool::Size &blocks = pool->sizes[grains - 1];
    *static_cast<void **>(block) = blocks.freed;
    blocks.freed = block;
    if (--owner->taken == 0 && !pool->open) {
        slabs.release(slabs.slabOf(block));
        if (--pool->held == 0)
            delete pool;
    }
    return grains * grain;
}
