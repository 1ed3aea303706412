// A thousand checks on random small boards, every grid, compressed or not, smoothing on
// and off, compared with the results written down in tests/players/data/los_checks.txt.
// The plain and the sanitizer builds both run this test, so both give the very same
// answers, float for float, as every build must (no fused multiply-adds, no wider floats).
//
// To write the file anew after a deliberate change of the computation:
//   VEXILLO_WRITE_LOS_CHECKS=1 build/tests/players_tests --gtest_filter=LosGolden.*
// and look at the difference before committing it.

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "data/symbol_data.h"
#include "players/los_check.h"
#include "players/los_path.h"
#include "tests/players/los_fixture.h"
#include "tests/support/source_tree.h"

namespace {

constexpr int check_count = 1000;
const std::filesystem::path golden_file = source_tree() / "tests/players/data/los_checks.txt";

// mt19937's output is the same everywhere; the library's distributions are not.
struct dice {
  std::mt19937 engine{20261215};
  int below(int n) { return static_cast<int>(engine() % static_cast<std::uint32_t>(n)); }
};

void random_board(dice& d, std::uint8_t grid, bool compressed, bool smoothing) {
  make_los_board({.columns = 4 + d.below(12), .rows = 4 + d.below(12), .grid = grid, .compressed = compressed,
                  .terrains = 6});
  for (int t = 1; t < 6; ++t) {
    set_terrain_values(t, d.below(8) * 10, d.below(4), d.below(11) * 10, d.below(11) * 10);
    los_terrain_array[static_cast<std::size_t>(t)].ground_level = d.below(4);
  }
  for (hex_struct& h : hex_array) {
    h.elevation = d.below(5) == 0 ? d.below(5) : 0;
    h.terrain = d.below(3) == 0 ? d.below(7) : 0;  // 6: a terrain without values
    h.second_terrain = d.below(4) == 0 ? d.below(6) : 0;
  }
  const int extras = d.below(hex_count / 3);
  for (int i = 0; i < extras; ++i) add_extra_terrains({{d.below(hex_count), d.below(6)}});
  los_smoothing = smoothing ? 1 : 0;
  los_points_to_block = 50 + 50 * d.below(3);
  los_max_range = d.below(3) == 0 ? 2 + d.below(8) : -1;
  los_degrade_for_range = static_cast<std::uint8_t>(d.below(2));
  los_cliff_elevation = 1 + d.below(3);
  use_terrain_elevations = static_cast<std::uint8_t>(d.below(4) == 0);
}

// 64-bit FNV-1a over everything a check leaves in the path.
struct path_hash {
  std::uint64_t value = 1469598103934665603ull;
  void add(std::uint32_t word) {
    for (int b = 0; b < 4; ++b) {
      value ^= (word >> (8 * b)) & 0xFF;
      value *= 1099511628211ull;
    }
  }
};

std::string check_line(int spotter, int target, int result) {
  path_hash h;
  for (const los_path_entry& e : los_path) {
    h.add(static_cast<std::uint32_t>(e.hex));
    h.add(std::bit_cast<std::uint32_t>(e.ground));
    h.add(std::bit_cast<std::uint32_t>(e.sight));
    h.add(static_cast<std::uint32_t>(e.block_points));
    h.add(static_cast<std::uint32_t>(e.distance));
  }
  for (std::int32_t v : {los_trace.spotter_height, los_trace.target_height, los_trace.distance, los_trace.first_entry,
                         los_trace.last_entry})
    h.add(static_cast<std::uint32_t>(v));
  std::ostringstream line;
  line << spotter << ' ' << target << ' ' << result << ' ' << los_percent_blocked << ' ' << los_past_max_range << ' '
       << los_ends_swapped << ' ' << los_silhouetted << ' ' << std::hex << h.value;
  return line.str();
}

std::vector<std::string> run_checks() {
  los_path = {};
  los_trace = {0, 0, 0, los_start_entry, los_start_entry};
  dice d;
  std::vector<std::string> lines;
  int done = 0;
  const std::uint8_t grids[] = {grid_hex_columns, grid_hex_rows, grid_squares};
  for (int combination = 0; combination < 12; ++combination) {
    const std::uint8_t grid = grids[combination % 3];
    const bool compressed = (combination / 3) % 2 != 0;
    const bool smoothing = combination / 6 != 0;
    const int here = (check_count - done) / (12 - combination);
    for (int i = 0; i < here; ++i) {
      // A new board every ten checks.
      if (i % 10 == 0) random_board(d, grid, compressed, smoothing);
      const int spotter = d.below(hex_count), target = d.below(hex_count);
      const int result = check_los(spotter, target, d.below(4), d.below(4), false, d.below(2) == 0);
      lines.push_back(check_line(spotter, target, result));
    }
    done += here;
  }
  return lines;
}

TEST(LosGolden, AThousandChecksGiveTheWrittenResults) {
  const std::vector<std::string> lines = run_checks();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(check_count));
  if (std::getenv("VEXILLO_WRITE_LOS_CHECKS")) {
    std::ofstream out(golden_file, std::ios::binary);
    for (const std::string& line : lines) out << line << '\n';
    GTEST_SKIP() << "wrote " << golden_file;
  }
  std::ifstream in(golden_file, std::ios::binary);
  ASSERT_TRUE(in) << golden_file;
  std::vector<std::string> written;
  for (std::string line; std::getline(in, line);) written.push_back(line);
  ASSERT_EQ(written.size(), lines.size());
  int differing = 0;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] != written[i] && ++differing <= 5)
      ADD_FAILURE() << "check " << i << ": " << lines[i] << "\n  written: " << written[i];
  EXPECT_EQ(differing, 0);
}

// The file is no list of -1s: the checks see, are blocked, pass the range and meet the
// board's edge.
TEST(LosGolden, TheChecksCoverEveryOutcome) {
  int seen = 0, blocked = 0, past_range = 0, silhouetted = 0, swapped = 0;
  for (const std::string& line : run_checks()) {
    std::istringstream fields(line);
    int spotter, target, result, percent, past, ends, silhouette;
    fields >> spotter >> target >> result >> percent >> past >> ends >> silhouette;
    seen += result >= 0 && result < 100;
    blocked += result == -1 && past == 0;
    past_range += past;
    silhouetted += silhouette;
    swapped += ends;
  }
  EXPECT_GT(seen, 100);
  EXPECT_GT(blocked, 100);
  EXPECT_GT(past_range, 20);
  EXPECT_GT(silhouetted, 20);
  EXPECT_GT(swapped, 100);
}

}  // namespace
