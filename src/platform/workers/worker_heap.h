#pragma once

#include <cstddef>

// The XSLT worker's heap, set up for documents and pages that are trees of millions of small
// blocks. Other processes keep the ordinary heap.

// Sets the allocator's options and reserves the address space of the pools of runs (below).
// Called first thing in the worker, on the thread of its runs, before any other thread
// starts; once is enough.
void setUpWorkerHeap();

// Small blocks (up to smallBlockLimit bytes) from a pool of the run, for the XSLT worker,
// whose runs are on one thread: each size, in steps of 16 bytes, has its own 64 KB slabs and
// its own list of freed blocks, so taking or giving back a block is a few instructions, with
// no header in front of it. A block is given back on the thread that took it (a run's writer
// thread takes and gives back only blocks of the ordinary heap). The pool goes with the run:
// once the run has ended, each of its slabs serves the next runs as soon as the last of its
// blocks is given back (the trees it made, freed after its page is reported, or kept for the
// next runs; what libxml2 keeps for the process's life holds only its own few slabs).
// The pages of slabs never used before are made present by a short-lived thread a little ahead
// of the run that takes them, so that a run building a large tree takes few page faults.
// While it lives, the small blocks taken on this thread come from a pool of its own.
class RunPool {
public:
    RunPool();
    ~RunPool();
    RunPool(const RunPool &) = delete;
    RunPool &operator=(const RunPool &) = delete;

private:
    void *pool;
    void *outer;
};
inline constexpr std::size_t smallBlockLimit = 1024;
inline constexpr std::size_t smallBlockGrain = 16; // malloc's alignment
// The size of the small block a request of that size (at most smallBlockLimit) gets.
inline std::size_t smallBlockSizeFor(std::size_t size)
{
    return size ? (size + smallBlockGrain - 1) & ~(smallBlockGrain - 1) : smallBlockGrain;
}
// A block of that size (as smallBlockSizeFor gives); null when no run's pool is open on this
// thread or the pools' address space is used up.
void *takeSmallBlock(std::size_t size);
// The size of a small block; 0 for any other block.
std::size_t smallBlockSize(const void *block);
// Gives the block back when it is a small one, and says its size; 0 for any other block.
std::size_t giveBackSmallBlock(void *block);
