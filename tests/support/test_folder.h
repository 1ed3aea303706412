#pragma once
// A folder of the running test's own in the system's temporary folder, named after the
// test and the process, so that tests run at once never share one.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// Made empty (anything left from an earlier run removed); `prefix` starts its name.
inline std::filesystem::path fresh_test_folder(const std::string& prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       (prefix + std::string(info->name()) + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}
