#include "platform/heap_setup.h"
#include <gtest/gtest.h>

TEST(HeapSetup, ASlabOfAnEndedRunServesTheNextRunsOnceItsOwnBlocksAreBack)
{
    usePoolsOfRuns();
    void *kept = nullptr, *given = nullptr;
    {
        const RunPool run;
        kept = takeSmallBlock(16); // as libxml2 keeps some blocks for the process's life
        given = takeSmallBlock(32); // the first of its slab
    }
    giveBackSmallBlock(given);
    const RunPool next;
    void *const taken = takeSmallBlock(48);
    EXPECT_EQ(taken, given);
    giveBackSmallBlock(taken);
    giveBackSmallBlock(kept);
}
