// The main of every test program: GoogleTest's, and it ends only once every thread of
// the program has started (starting_threads.h).
#include "starting_threads.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (!WaitForStartingThreads(5000)) {
        std::fprintf(stderr, "test main: a thread of this program never started\n");
    }
    return result;
}
