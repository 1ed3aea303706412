#pragma once
// What the fuzz targets' replay tools share: the target the command line names, the files
// it names (a folder stands for its files, those whose names begin with a dot left out) and
// their bytes.

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_targets.h"
#include "tests/tools/tool_usage.h"

// The target among the targets that the tool's first argument names (a `kind`: "reader",
// "target"), once the command line has passed the checks of every tool, its usage naming
// the targets. nullptr, with the status the tool ends with, when the usage was asked for or
// the command line cannot be taken (no target, an unknown one, a dash argument).
template <class Result>
const named_fuzz_target<Result>* replay_target(const char* tool, const char* kind,
                                               const std::vector<named_fuzz_target<Result>>& targets, int argc,
                                               char** argv, int& status) {
  std::string usage = std::string("usage: ") + tool + " ";
  for (const char* k = kind; *k; ++k) usage += static_cast<char>(std::toupper(static_cast<unsigned char>(*k)));
  usage += std::string(" FILE...   (a folder: its files)\n       the ") + kind + "s:";
  for (const named_fuzz_target<Result>& target : targets) usage += std::string(" ") + target.name;
  usage += "\n";
  if (tool_help_asked(argc, argv)) {
    status = tool_usage(usage.c_str(), true);
    return nullptr;
  }
  if (argc < 2 || tool_dash_argument(argc, argv, 1)) {
    status = tool_usage(usage.c_str(), false);
    return nullptr;
  }
  const named_fuzz_target<Result>* target = fuzz_target_named(targets, argv[1]);
  if (!target) {
    std::fprintf(stderr, "%s: no %s named %s\n", tool, kind, argv[1]);
    status = tool_usage(usage.c_str(), false);
  }
  return target;
}

inline std::vector<std::filesystem::path> replay_files(int argc, char** argv, int first) {
  std::vector<std::filesystem::path> files;
  for (int i = first; i < argc; ++i) {
    std::error_code ec;
    if (!std::filesystem::is_directory(argv[i], ec)) {
      files.emplace_back(argv[i]);
      continue;
    }
    for (const auto& entry : std::filesystem::directory_iterator(argv[i], ec))
      if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') files.push_back(entry.path());
  }
  return files;
}

// The file's bytes; none when it cannot be read.
inline std::optional<std::string> replay_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives the bytes of each file in turn to `each`; false, said on the standard error, at the
// first file that cannot be read.
template <class Each>
bool replay_each_file(const char* tool, const std::vector<std::filesystem::path>& files, Each each) {
  for (const std::filesystem::path& file : files) {
    const std::optional<std::string> bytes = replay_bytes(file);
    if (!bytes) {
      std::fprintf(stderr, "%s: cannot read %s\n", tool, file.c_str());
      return false;
    }
    each(*bytes);
  }
  return true;
}
