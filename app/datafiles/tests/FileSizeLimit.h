#pragma once
// A full disk for the tests: while the object lives, no file of this process
// grows beyond `limit` bytes; a write beyond fails (the signal that would
// otherwise end the process is ignored meanwhile).

#include <sys/resource.h>

#include <csignal>

namespace cvx::datafiles::testing {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        fOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &fOld);
        rlimit lower = fOld;
        lower.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &fOld);
        std::signal(SIGXFSZ, fOldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit fOld{};
    void (*fOldHandler)(int) = nullptr;
};

}  // namespace cvx::datafiles::testing
