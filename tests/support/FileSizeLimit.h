// FileSizeLimit: the disk is "full" for this process, its threads included, while one lives: files
// cannot grow past `bytes`. Writes past the limit fail with an error instead of ending the process
// with SIGXFSZ.
#pragma once

#include <sys/resource.h>

namespace support {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
};

}  // namespace support
