// TempFolder: the one way tests and benchmarks make a folder of their own on the disk.
#pragma once

#include <filesystem>
#include <string>

namespace support {

// An empty folder for this test alone, unique to the process and the test (a second run at the
// same time, in another worktree, gets another). `purpose` tells folders of one test apart; asked
// again, the folder is emptied. Every folder made is removed when the program ends.
std::filesystem::path TempFolder(const std::string& purpose = "data");

}  // namespace support
