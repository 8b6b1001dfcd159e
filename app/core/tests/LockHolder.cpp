// Test helper: takes the single-instance lock named by argv[1] in the folder
// argv[2], reports on stdout, then waits until it is killed.
#include <unistd.h>

#include <cstdio>

#include "SingleInstanceLock.h"

int main(int argc, char* argv[]) {
    if (argc != 3) return 2;
    cvx::core::SingleInstanceLock lock(argv[1], QString::fromLocal8Bit(argv[2]));
    const bool entered = lock.TryEnter() == cvx::core::SingleInstanceLock::EnterResult::Entered;
    std::printf(entered ? "entered\n" : "refused\n");
    std::fflush(stdout);
    if (!entered) return 1;
    for (;;) pause();
}
