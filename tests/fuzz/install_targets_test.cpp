// The fuzz targets that install and draw are held to reaching that far: a target that
// gave up early on well-formed input would fuzz the decoders again and nothing more.
// Their seeds install and draw, the steps after a load run on the installed board and
// game, and the cost bound draws a large board through the view only.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "board/board_render.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/symbol_data.h"
#include "files/board_file.h"
#include "tests/fuzz/fuzz_seeds.h"
#include "tests/fuzz/install_targets.h"
#include "tests/support/drawn_map_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/symbol_fixture.h"

namespace {

std::string seed_bytes(const std::string& target, const std::string& name) {
  for (const fuzz_seed& seed : fuzz_seeds())
    if (seed.target == target && seed.name == name) return seed.bytes;
  ADD_FAILURE() << "no seed " << target << "/" << name;
  return {};
}

struct target_case {
  const char* target;
  install_run (*run)(std::string_view);
};
const target_case install_targets[] = {{"board_install", fuzz_board_install}, {"game_install", fuzz_game_install}};

// The unit symbols the classes show, card classes aside, up to the end record.
std::vector<std::int32_t> class_unit_symbols() {
  std::vector<std::int32_t> symbols;
  for (const class_struct& c : class_array) {
    if (c.symbol == class_end) break;
    if (c.value_kinds[0] == card_value_kind) continue;
    symbols.push_back(c.symbol);
    symbols.push_back(c.hidden_symbol);
  }
  return symbols;
}

}  // namespace

TEST(InstallTargets, EverySeedIsInstalledAndDrawn) {
  for (const target_case& t : install_targets) {
    int count = 0;
    for (const fuzz_seed& seed : fuzz_seeds()) {
      if (seed.target != t.target) continue;
      SCOPED_TRACE(seed.target + "/" + seed.name);
      ++count;
      const install_run run = t.run(seed.bytes);
      EXPECT_TRUE(run.installed);
      EXPECT_EQ(run.views_drawn, 3);
      EXPECT_EQ(run.pictures_drawn, 1);
    }
    EXPECT_GE(count, 3) << t.target;
  }
}

TEST(InstallTargets, DamagedInputIsNeitherInstalledNorDrawn) {
  for (const target_case& t : install_targets) {
    const std::string whole = seed_bytes(t.target, std::string("seed-") + fuzz_hex_world);
    for (const std::string& bytes : {whole.substr(0, whole.size() / 2), std::string(), std::string("\xFD\x00\xD5", 3)}) {
      SCOPED_TRACE(std::string(t.target) + ", " + std::to_string(bytes.size()) + " bytes");
      const install_run run = t.run(bytes);
      EXPECT_FALSE(run.installed);
      EXPECT_EQ(run.views_drawn + run.pictures_drawn, 0);
    }
  }
}

TEST(InstallTargets, TheBoardsListsAreSortedAndItsHexlinesStraightenedAfterTheLoad) {
  const std::string bytes = seed_bytes("board_install", "seed-unsorted-old-angles");
  // The seed holds what the steps mend.
  board_file_contents board;
  std::vector<board_read_report> reports;
  ASSERT_EQ(decode_board_file(bytes, drawn_terrain_count, board, reports), board_read_outcome::read);
  install_board(std::move(board));
  ASSERT_FALSE(hexsides_in_order());
  ASSERT_FALSE(hexlines_in_order());
  ASSERT_TRUE(hexlines_off_angle());

  const install_run run = fuzz_board_install(bytes);
  ASSERT_TRUE(run.installed);
  EXPECT_TRUE(hexsides_in_order());
  EXPECT_TRUE(hexlines_in_order());
  EXPECT_FALSE(hexlines_off_angle());
  EXPECT_EQ(run.pictures_drawn, 1);
}

TEST(InstallTargets, AnOldGamesUnitSymbolsAreRenumberedByTheSetsIndex) {
  ASSERT_TRUE(fuzz_game_install(seed_bytes("game_install", std::string("seed-") + fuzz_hex_world)).installed);
  const std::vector<std::int32_t> current = class_unit_symbols();
  ASSERT_TRUE(fuzz_game_install(seed_bytes("game_install", "seed-version-201")).installed);
  EXPECT_EQ(game_version, 201);
  const std::vector<std::int32_t> old = class_unit_symbols();
  ASSERT_EQ(old.size(), current.size());
  // The set's index puts its last unit symbol first: every other one moves up by one.
  int renumbered = 0;
  for (std::size_t i = 0; i < old.size(); ++i) {
    SCOPED_TRACE(i);
    if (current[i] >= 0 && current[i] < drawn_unit_count) {
      EXPECT_EQ(old[i], (current[i] + 1) % drawn_unit_count);
      ++renumbered;
    } else {
      EXPECT_EQ(old[i], current[i]);
    }
  }
  EXPECT_GT(renumbered, 0);
}

// The game target opens its games beside three card sets: the whole one is linked and its
// cards drawn; the one with a picture of 11,000 by 11,000 pixels and the one with a card
// larger than any picture are refused, and leave the largest symbol sizes to the others.
TEST(InstallTargets, AGamesCardSetsAreLinkedAndDrawnTheHostileOnesRefused) {
  const install_run run = fuzz_game_install(seed_bytes("game_install", "seed-cards"));
  ASSERT_TRUE(run.installed);
  EXPECT_EQ(run.card_sets, 1);
  EXPECT_EQ(card_set_symbols[0].size(), static_cast<std::size_t>(fuzz_card_types + 2)) << "the back, the cards, the end";
  for (int slot = 1; slot < fuzz_card_sets; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_TRUE(card_set_symbols[static_cast<std::size_t>(slot)].empty());
    for (const WBitmap& picture : card_set_bitmaps[static_cast<std::size_t>(slot)]) EXPECT_TRUE(picture.empty());
  }
  for (int z = 0; z < symbol_zoom_levels; ++z) {
    EXPECT_LE(max_unit_symbol_width[static_cast<std::size_t>(z)], 4 * square_symbol_size(z));
    EXPECT_LE(max_unit_symbol_height[static_cast<std::size_t>(z)], 4 * square_symbol_size(z));
  }
  EXPECT_EQ(run.views_drawn, 3);
  EXPECT_EQ(run.pictures_drawn, 1);
  // The last view drawn shows the face-up cards of the first set in their flat colours.
  save_png(saved_view_bitmap, test_output_folder() / "fuzz-game-cards.png");
  for (int card = 1; card <= fuzz_card_types; ++card) {
    int shown = 0;
    for (int y = 0; y < saved_view_bitmap.height(); ++y)
      for (int x = 0; x < saved_view_bitmap.width(); ++x) shown += saved_view_bitmap.pixel(x, y) == fixture_unit_color(card);
    EXPECT_GT(shown, 0) << "card " << card;
  }
}

TEST(InstallTargets, ABoardOverTheBoundIsDrawnThroughTheViewOnly) {
  drawn_map_options options;
  options.columns = 60;
  options.rows = 50;
  ASSERT_GT(options.columns * options.rows, fuzz_whole_board_cells);
  loaded_symbol_set = make_drawn_symbol_set(options);
  symbol_set_path = WFilePath(WString(fuzz_hex_world) + ".SET");
  make_drawn_test_board(options);
  const install_run run = fuzz_board_install(board_file_bytes(current_board()));
  EXPECT_TRUE(run.installed);
  EXPECT_EQ(hex_count, options.columns * options.rows);
  EXPECT_EQ(run.views_drawn, 3);
  EXPECT_EQ(run.pictures_drawn, 0);
}

// The history target plays its seeds whole and takes their records back; a damaged copy
// neither crashes nor leaves the game changed (the target itself aborts on that).
TEST(InstallTargets, HistoriesArePlayedThroughAndUndoneAndTheirDamageIsSurvived) {
  int count = 0;
  for (const fuzz_seed& seed : fuzz_seeds()) {
    if (seed.target != "history_play") continue;
    SCOPED_TRACE(seed.name);
    ++count;
    const install_run run = fuzz_history_play(seed.bytes);
    EXPECT_TRUE(run.installed);
    EXPECT_EQ(run.replays, 1);
    // The history of every code ends with a card action, which undo refuses.
    // The played history: its nine actions (the group with its pieces one of them), back to
    // the fixture's game-saved mark, which undo refuses.
    if (seed.name == "seed-played") {
      EXPECT_EQ(run.undone, 9);
    }
    for (std::size_t n = 0; n < seed.bytes.size(); n += 7) fuzz_history_play(std::string_view(seed.bytes).substr(0, n));
    std::mt19937 random(20261215);
    for (int round = 0; round < 200; ++round) {
      std::string bytes = seed.bytes;
      for (int c = 0; c < 1 + static_cast<int>(random() % 6); ++c) {
        const std::size_t at = random() % bytes.size();
        bytes[at] = static_cast<char>(random() % 3 == 0 ? 250 + random() % 6 : random());
      }
      fuzz_history_play(bytes);
    }
  }
  EXPECT_GE(count, 2);
}
