/*
 * Builds a folder name from the process id, the running test and the purpose, then creates that
 * folder empty under the system's temporary directory. Each path is remembered in a static list
 * whose destructor deletes the folders at normal program exit.
 */
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

namespace support {

namespace {

// The folders handed out, removed at the end of the program.
struct MadeFolders {
    std::vector<std::filesystem::path> folders;
    ~MadeFolders() {
        // The error code overload keeps a folder that cannot be deleted from throwing out of the
        // destructor, which would end the program, and lets the loop go on to the rest.
        std::error_code ignored;
        for (const std::filesystem::path& folder : folders) std::filesystem::remove_all(folder, ignored);
    }
};

}  // namespace

std::filesystem::path TempFolder(const std::string& purpose) {
    static MadeFolders made;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "trevanto-" + std::to_string(::getpid()) + "-";
    // No test is current outside a running one, as in a benchmark; the name then has just the
    // process id and the purpose, so callers there need different purposes to get different
    // folders.
    if (test) name += std::string(test->test_suite_name()) + "." + test->name() + "-";
    name += purpose;
    // Slashes in `purpose` are replaced too. One left in would make nested folders, and only the
    // innermost would be listed for removal.
    for (char& c : name)
        if (c == '/') c = '_';  // parameterised tests name themselves "Suite/Case/0"
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    // Clears what an earlier call with the same name left behind. That path is then listed twice,
    // which does no harm: removing a missing folder is not an error.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    made.folders.push_back(folder);
    return folder;
}

}  // namespace support
