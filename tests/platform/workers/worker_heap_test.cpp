#include "platform/workers/worker_heap.h"
#include <gtest/gtest.h>

// A slab serves the next runs once its run has ended and its blocks are back, whenever they
// came back; one with a block kept for the process's life stays out of use.
TEST(WorkerHeap, ASlabOfAnEndedRunServesTheNextRunsOnceItsOwnBlocksAreBack)
{
    setUpWorkerHeap();
    enum Back { DuringTheRun, AfterTheRun, Never };
    const struct {
        const char *what;
        Back back;
        bool servesAgain;
    } cases[] = {
        {"its block given back during the run", DuringTheRun, true},
        {"its block given back after the run", AfterTheRun, true},
        {"its block kept, as libxml2 keeps some", Never, false},
    };
    for (const auto &c : cases) {
        void *block = nullptr;
        {
            const RunPool run;
            block = takeSmallBlock(32); // the first of its slab
            if (c.back == DuringTheRun)
                giveBackSmallBlock(block);
        }
        if (c.back == AfterTheRun)
            giveBackSmallBlock(block);
        const RunPool next;
        void *const taken = takeSmallBlock(48);
        EXPECT_EQ(taken == block, c.servesAgain) << c.what;
        giveBackSmallBlock(taken);
        if (c.back == Never)
            giveBackSmallBlock(block);
    }
}
