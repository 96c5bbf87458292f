/*
 * Lowers the process's file size limit on construction and puts the saved one back on destruction.
 */
#include "tests/support/FileSizeLimit.h"

#include <csignal>

namespace support {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, SIG_IGN);
    // The hard limit is passed through unchanged: an unprivileged process may raise its soft limit
    // again only as far as the hard one, which the destructor relies on.
    const rlimit limit{bytes, previous_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &previous_); }

}  // namespace support
