/*
 * Checks reading, writing and appending whole files, and the error code given for each kind of
 * failure. The calls return an error that tests as false on success, hence the ASSERT_FALSE around
 * calls that should work. Files are made in the fixture's data folder.
 */
#include "engine/base/FileText.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/EngineTest.h"

using engine::FileText;

namespace {

class FileTextTest : public testing_support::EngineTest {};

TEST_F(FileTextTest, WhatIsWrittenOrAppendedIsReadBackByteForByte) {
    const auto file = dataDir() / "bytes";
    // The length is given because the text contains a zero byte, where a plain C string would end:
    // 4 + 2 + 1 + 6 + 1 = 14 bytes.
    const std::string bytes("line\r\n\0binary\xff", 14);
    // Longer than what follows, so leftovers would show if the next write did not cut the file
    // down.
    ASSERT_FALSE(FileText::Write(file, "a longer text that the next write replaces"));
    ASSERT_FALSE(FileText::Write(file, bytes, FileText::Flush::ToDisk));
    ASSERT_FALSE(FileText::Append(file, "+"));
    std::string read = "left from before";
    ASSERT_FALSE(FileText::Read(file, read));
    EXPECT_EQ(read, bytes + "+");
}

TEST_F(FileTextTest, EachFailureSaysWhy) {
    std::filesystem::create_directory(dataDir() / "folder");
    std::string read;
    EXPECT_EQ(FileText::Read(dataDir() / "missing", read), std::errc::no_such_file_or_directory);
    EXPECT_EQ(FileText::Read(dataDir() / "folder", read), std::errc::is_a_directory);
    EXPECT_EQ(FileText::Write(dataDir() / "no folder" / "file", "x"), std::errc::no_such_file_or_directory);
    EXPECT_EQ(FileText::Append(dataDir() / "folder", "x"), std::errc::is_a_directory);
    // /dev/full is a Linux device that can be opened but fails writes for lack of space, so the
    // error must be noticed after opening.
    EXPECT_EQ(FileText::Write("/dev/full", "x"), std::errc::no_space_on_device);
}

// The file has 200012 characters with a marker at each end. A marker at the front must stop the
// reading before the end, which needs the predicate to be asked between parts; one that is absent
// leads to the full text.
TEST_F(FileTextTest, ReadUntilStopsOnceItHasEnoughAndElseReadsTheWholeFile) {
    const auto file = dataDir() / "long";
    const std::string text = "<head>" + std::string(200000, '.') + "<tail>";
    ASSERT_FALSE(FileText::Write(file, text));
    const auto finds = [](const char* marker) {
        return [marker](const std::string& read) { return read.find(marker) != std::string::npos; };
    };
    std::string read;
    ASSERT_FALSE(FileText::ReadUntil(file, read, finds("<head>")));
    EXPECT_TRUE(text.starts_with(read));
    EXPECT_LT(read.size(), text.size());
    ASSERT_FALSE(FileText::ReadUntil(file, read, finds("never there")));
    EXPECT_EQ(read, text);
}

}  // namespace
