// Journey: the demo game grown to 300 pools, whose history holds a piece placed from its
// first pool (a placing keeps its pool in one byte, which here may name pool 0 or pool
// 256). Blue deletes a pool in Edit > Pools and moves one in Set Display Order: the
// history cannot follow either, so each is asked first. Cancel leaves the pools and the
// history as they were; OK deletes the pool and clears the replay, and the saved game
// holds what was agreed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "data/game_data.h"
#include "data/history_walk.h"
#include "data/pools.h"
#include "files/saved_game.h"
#include "platform/wmessagebox.h"
#include "tests/journeys/demo_journey.h"
#include "tests/support/file_contents.h"
#include "tests/support/record_bytes.h"
#include "tests/support/test_records.h"

namespace {

constexpr int pools_item = 1018;
constexpr int many_pools = 300;
const WString question("Turn Replay Will Be Cleared");

// The names of the pools before the end record.
std::vector<std::string> pool_names() {
  std::vector<std::string> names;
  for (int pool = 0; pool < pool_records(); ++pool)
    names.push_back(record_text(pool_array[static_cast<std::size_t>(pool)].name).str());
  return names;
}

std::vector<int> codes_of(const std::vector<std::uint8_t>& history) {
  std::vector<int> codes;
  history_walker walk{history_bytes(history.data(), history.size())};
  history_record record;
  while (walk.next(record)) codes.push_back(record.code);
  return codes;
}

class PoolsPastAByteJourney : public DemoJourney {
 protected:
  // Edit > Pools: the pool of the row deleted, then the form closed.
  void delete_pool_row(main_form& form, int row) {
    seam.on_form("edit_pool_form", [row](FormDriver& pools) {
      pools["pool_list"].select_row(row);
      pools["delete_pool_button"].click();
      pools["cancel"].click();
    });
    FormDriver(form).menu_item(pools_item).click();
  }

  // Edit > Pools, Set Display Order: the pool of the row moved up one row.
  void move_pool_row_up(main_form& form, int row) {
    seam.on_form("edit_pool_form", [this, row](FormDriver& pools) {
      seam.on_form("reorder_pools_form", [row](FormDriver& order) {
        order["symlist"].select_row(row);
        order["move_up_button"].press();
        order["move_up_button"].release();
        order["done_button"].click();
      });
      pools["cb_1"].click();
      pools["cancel"].click();
    });
    FormDriver(form).menu_item(pools_item).click();
  }
};

TEST_F(PoolsPastAByteJourney, AChangeTheHistoryCannotFollowIsAskedFirstAndCancelKeepsEverything) {
  saved_game_contents game = decoded(demo);
  ASSERT_FALSE(game.pools.empty());
  for (int pool = static_cast<int>(game.pools.size()) - 1; pool < many_pools; ++pool) {
    const std::string name = "Far Pool " + std::to_string(pool);
    game.pools.insert(game.pools.end() - 1, test_pool(name.c_str(), pool_kind_force));
  }
  write_bytes(demo, game_file_bytes(game));

  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 0);
    ASSERT_EQ(pool_records(), many_pools);
    const std::vector<int> codes = record_bytes::recorded_codes();
    ASSERT_NE(std::find(codes.begin(), codes.end(), code_piece_added), codes.end()) << "a placing from a pool";
    const std::vector<std::string> names = pool_names();
    const std::vector<std::uint8_t> history = history_buffer;

    seam.answer(WMessageBox::IdCancel, question);
    delete_pool_row(form, 5);
    seam.answer(WMessageBox::IdCancel, question);
    move_pool_row_up(form, 1);
    EXPECT_EQ(pool_names(), names) << "no pool deleted or moved";
    EXPECT_TRUE(history_buffer == history) << "the history as it was";

    seam.answer(WMessageBox::IdOK, question);
    delete_pool_row(form, 5);
    EXPECT_EQ(pool_records(), many_pools - 1);
    EXPECT_EQ(record_bytes::recorded_codes(), std::vector<int>{}) << "the replay cleared";
    save_and_exit(form);
  });

  const saved_game_contents saved = decoded(demo);
  ASSERT_EQ(saved.pools.size(), static_cast<std::size_t>(many_pools)) << "299 pools and the end record";
  EXPECT_EQ(record_text(saved.pools[5].name), WString("Far Pool 6"));
  EXPECT_EQ(codes_of(saved.history), std::vector<int>{code_game_saved}) << "only the save since the replay was cleared";
}

}  // namespace
