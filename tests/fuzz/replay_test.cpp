// Replays the fuzz corpus on every test run: the seeds made by the writers, every
// truncation of them, a fixed series of mutated copies, and every input a fuzzer once
// found a fault with (tests/fuzz/regressions/<target>/). None may crash or overrun.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "data/settings_lists.h"
#include "tests/fuzz/fuzz_seeds.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/fuzz/install_targets.h"
#include "tests/support/source_tree.h"

namespace {

std::function<void(std::string_view)> reader_named(const std::string& name) {
  if (const fuzz_reader* reader = fuzz_target_named(fuzz_readers(), name)) return reader->run;
  ADD_FAILURE() << "no reader named " << name;
  return [](std::string_view) {};
}

std::vector<std::string> seeds_of(const std::string& target) {
  std::vector<std::string> out;
  for (const fuzz_seed& seed : fuzz_seeds())
    if (seed.target == target) out.push_back(seed.bytes);
  return out;
}

class FuzzReplay : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(FuzzReplay, SeedsAndEveryTruncationOfThem) {
  const auto run = reader_named(GetParam());
  std::vector<std::string> own = seeds_of(GetParam());
  ASSERT_FALSE(own.empty());
  for (const std::string& seed : own) {
    // Every cut of a small seed; of a large one, enough cuts to pass every section.
    std::size_t step = std::max<std::size_t>(1, seed.size() / 4000);
    for (std::size_t n = 0; n <= seed.size(); n += step) run(std::string_view(seed).substr(0, n));
  }
}

TEST_P(FuzzReplay, MutatedSeeds) {
  const auto run = reader_named(GetParam());
  std::mt19937 random(20261214);  // the same series every run
  for (const std::string& seed : seeds_of(GetParam())) {
    for (int round = 0; round < 1500; ++round) {
      std::string bytes = seed;
      int changes = 1 + static_cast<int>(random() % 8);
      for (int c = 0; c < changes && !bytes.empty(); ++c) {
        std::size_t at = random() % bytes.size();
        switch (random() % 4) {
          case 0: bytes[at] = static_cast<char>(random()); break;             // any byte
          case 1: bytes[at] = static_cast<char>(250 + random() % 6); break;   // the marks 250..255
          case 2: bytes.erase(at, 1 + random() % 16); break;                  // a piece cut out
          default: bytes.insert(at, std::string(1 + random() % 4, static_cast<char>(random()))); break;
        }
      }
      run(bytes);
    }
  }
}

TEST_P(FuzzReplay, RegressionInputs) {
  const auto run = reader_named(GetParam());
  std::filesystem::path folder = source_tree() / "tests/fuzz/regressions" / GetParam();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    SCOPED_TRACE(entry.path().string());
    run(bytes);
  }
}

// `make fuzz` builds a target from each source in tests/fuzz/targets, and the suite replays
// the seeds of each reader the replay tools know: the two are one list, each source calling
// its reader, so a reader is never left unfuzzed nor a target named without its source.
TEST(FuzzTargets, EveryReaderHasItsTargetSourceAndEverySourceItsReader) {
  std::set<std::string> sources;
  const std::filesystem::path folder = source_tree() / "tests/fuzz/targets";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string file = entry.path().filename().string();
    const std::string suffix = "_fuzzer.cpp";
    if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    const std::string name = file.substr(0, file.size() - suffix.size());
    sources.insert(name);
    std::ifstream in(entry.path());
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(text.find("fuzz_" + name + "({"), std::string::npos) << file << " runs another reader";
  }
  std::set<std::string> known;
  for (const fuzz_reader& reader : fuzz_readers()) known.insert(reader.name);
  for (const fuzz_install_target& target : fuzz_install_targets()) known.insert(target.name);
  EXPECT_EQ(sources, known);
  EXPECT_TRUE(sources.count("card_set"));
}

// The settings files' seeds reach the end of their readers: every entry, every folder and
// every group of the preferences is read, so the fuzzers start from whole files.
TEST(FuzzSeeds, SettingsSeedsAreReadWhole) {
  for (const fuzz_seed& seed : fuzz_seeds()) {
    SCOPED_TRACE(seed.target + "/" + seed.name);
    if (seed.target == "recent_games") {
      const std::vector<std::string> entries = decode_recent_games(seed.bytes);
      EXPECT_EQ(entries.size(), static_cast<std::size_t>(std::count(seed.bytes.begin(), seed.bytes.end(), '\0')));
      EXPECT_EQ(recent_games_bytes(entries), seed.bytes);
    } else if (seed.target == "default_folders") {
      for (const std::optional<std::string>& folder : decode_default_folders(seed.bytes)) EXPECT_TRUE(folder.has_value());
    } else if (seed.target == "preferences") {
      const preferences_read read = decode_preferences(seed.bytes);
      EXPECT_EQ(seed.bytes.size(), preferences_size);
      EXPECT_EQ(read.held, preference_group_count);
    }
  }
  EXPECT_EQ(seeds_of("recent_games").size(), 2u);
  EXPECT_EQ(decode_recent_games(seeds_of("recent_games")[0]).size(), 5u);
  // A negative number is stored as the division's remainder cut to a byte: the box sizes
  // of a first start (-1, none) read back as 255, a window edge of -8 as 248.
  EXPECT_EQ(decode_preferences(seeds_of("preferences")[0]).values.info_box_sizes[0], 255);
  const preferences_read edges = decode_preferences(seeds_of("preferences")[1]);
  EXPECT_EQ(edges.values.window[0], 248);
  EXPECT_EQ(edges.values.pool_flags[2], 1);
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzReplay, ::testing::Values("symbol_set", "board_file", "saved_game", "history", "sdx",
                                                                  "base_map_list", "recent_games", "default_folders",
                                                                  "preferences", "card_set", "class_text",
                                                                  "other_game"));
