/*
 * Checks the listing of a folder's direct entries by name, and the error code when a path is
 * missing or is not a folder. The list passed in starts with an old entry, so the tests also show
 * that it is replaced and not added to.
 */
#include "engine/base/FolderNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/FileText.h"
#include "tests/support/EngineTest.h"

using engine::FolderNames;

namespace {

class FolderNamesTest : public testing_support::EngineTest {};

TEST_F(FolderNamesTest, ListsEveryFileAndFolderButThemselvesAndTheirParent) {
    const auto folder = dataDir() / "art";
    // A folder with a file-like name, which must be listed just as the files are. This call also
    // makes the parent folder.
    std::filesystem::create_directories(folder / "nested.svg");
    for (const char* name : {"a.svg", ".hidden", "no extension"}) ASSERT_FALSE(engine::FileText::Write(folder / name, "x"));
    std::vector<std::string> names = {"left from before"};
    ASSERT_FALSE(FolderNames::Read(folder, names));
    // A file system gives entries in no fixed order, so they are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "a.svg", "nested.svg", "no extension"}));
}

TEST_F(FolderNamesTest, AFolderThatCannotBeListedSaysWhyAndListsNothing) {
    ASSERT_FALSE(engine::FileText::Write(dataDir() / "file", "x"));
    std::vector<std::string> names = {"left from before"};
    EXPECT_EQ(FolderNames::Read(dataDir() / "missing", names), std::errc::no_such_file_or_directory);
    // The old entry must be gone after a failure as well, so a caller that ignores the error sees
    // no stale names.
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(FolderNames::Read(dataDir() / "file", names), std::errc::not_a_directory);
}

}  // namespace
