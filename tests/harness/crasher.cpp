// Writes through a null pointer: the harness must report this as a failure.
#include <cstdio>

int main() {
    volatile int* p = nullptr;
    std::puts("crasher: about to fault");
    std::fflush(stdout);
    *p = 1;
    return 0;
}
