// Reading a file's head: every byte up to the limit, whether the file tells its size or not.
#include "files/file_bytes.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/file_contents.h"
#include "tests/support/test_folder.h"

namespace {

class FileHead : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = fresh_test_folder("vexillo_"); }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  WFilePath path(const std::string& name) const { return WFilePath((folder_ / name).string()); }
  std::filesystem::path folder_;
};

// Bytes that differ from one place to the next, so a part read twice or skipped shows.
std::string patterned(std::size_t n) {
  std::string out(n, '\0');
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
  return out;
}

}  // namespace

TEST_F(FileHead, ReadsEveryByteUpToTheLimit) {
  constexpr std::size_t mib = std::size_t{1} << 20;
  struct Case {
    std::size_t size, limit, expected;
  };
  const Case cases[] = {
      {0, 100, 0},                          // an empty file
      {1, 100, 1},
      {300, 264, 264},                      // a head of a longer file
      {300, 300, 300},                      // the limit exactly the size
      {mib + 3, std::size_t{1} << 30, mib + 3},  // past the first chunk a file without a size would take
      {3 * mib, 2 * mib + 5, 2 * mib + 5},
  };
  for (const Case& c : cases) {
    const std::string bytes = patterned(c.size);
    write_bytes(folder_ / "FILE.BIN", bytes);
    const std::optional<std::string> read = read_file_head(path("FILE.BIN"), c.limit);
    ASSERT_TRUE(read) << c.size;
    EXPECT_EQ(read->size(), c.expected) << c.size;
    EXPECT_TRUE(*read == bytes.substr(0, c.expected)) << c.size;
  }
  EXPECT_FALSE(read_file_head(path("MISSING.BIN"), 100));
}

TEST_F(FileHead, AFileThatTellsNoSizeIsReadToItsEnd) {
  // The kernel's files say they are empty and hold bytes all the same.
  const std::filesystem::path told_empty = "/proc/self/cmdline";
  ASSERT_EQ(std::filesystem::file_size(told_empty), 0u);
  const std::string bytes = read_bytes(told_empty);
  ASSERT_FALSE(bytes.empty());
  const std::optional<std::string> read = read_file_head(WFilePath(told_empty.string()), std::size_t{1} << 30);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, bytes);
  const std::optional<std::string> head = read_file_head(WFilePath(told_empty.string()), 3);
  ASSERT_TRUE(head);
  EXPECT_EQ(*head, bytes.substr(0, 3));
}
