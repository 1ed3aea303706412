// The demo game set as the build stages it (the set beside the program, the board and
// the game in "Saved Games"), read back by the program's own readers and opened by the
// program's own opening, and its board drawn.
#include "demo/demo_files.h"

#include <gtest/gtest.h>

#include "data/history_walk.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "board/board_render.h"
#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/preferences.h"
#include "data/game_data.h"
#include "data/palette.h"
#include "data/players.h"
#include "data/symbol_data.h"
#include "data/turns.h"
#include "demo/demo_board.h"
#include "demo/demo_game.h"
#include "demo/demo_symbols.h"
#include "files/base_map_list.h"
#include "files/binary_encoding.h"
#include "files/board_file.h"
#include "files/open_game.h"
#include "files/saved_game.h"
#include "files/symbol_set.h"
#include "tests/support/file_contents.h"
#include "tests/support/image_checks.h"
#include "tests/support/ui_test.h"
#include "tests/support/view_window.h"

namespace {

namespace fs = std::filesystem;

// Lists only the regular files directly in the folder, by name. Subfolders such as "Saved Games"
// inside home are left out, so home can be compared with the set's file names alone.
std::set<std::string> files_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) names.insert(entry.path().filename().string());
  return names;
}

// Takes a fixed-size name field up to its first zero byte or up to bound, whichever comes first,
// so a name that fills its whole field with no terminator reads without running past it.
std::string name_of(const char* field, std::size_t bound) { return std::string(field, strnlen(field, bound)); }

// A record holds eight four-byte value slots; join_word turns the chosen slot into one signed
// number, most significant byte first.
std::int32_t number_in(const std::uint8_t (&values)[8][4], int slot) {
  return join_word(values[slot]);
}

// The staged layout in the test's own program folder.
class DemoGameTest : public UiTest {
 protected:
  // Each test begins with the demo set freshly written: the set files go straight into home, and
  // the board and game go into its "Saved Games" folder. A failed write stops the test at once,
  // with the writer's own reason.
  void SetUp() override {
    UiTest::SetUp();
    games = home / "Saved Games";
    written = write_demo_game_set(games, home);
    ASSERT_TRUE(written.ok) << written.failure;
  }

  // Everything the generator left in memory goes, so that only the files speak.
  void forget_the_demo() {
    // Both data stores, the loaded set, the three file paths and the changed flag are reset. A
    // later read or open that passes therefore cannot be drawing on what the writer left in
    // memory.
    reset_board_data();
    reset_game_data();
    loaded_symbol_set = symbol_set_state{};
    symbol_set_path = map_file_path = game_file_path = WFilePath();
    game_changed = 0;
  }

  // The header reader runs first, then the terrain, unit and mask strip loaders, each on the same
  // file and filling the same set. EXPECT is used because gtest's ASSERT cannot stand in a
  // function that returns a value.
  symbol_set_state read_set() {
    symbol_set_state set;
    const WFilePath file = path_of(home / "DEMO.SET");
    EXPECT_TRUE(read_symbol_set_file(file, set));
    EXPECT_TRUE(load_terrain_symbol_strips(file, set));
    EXPECT_TRUE(load_unit_symbol_strips(file, set));
    EXPECT_TRUE(load_mask_symbol_strips(file, set));
    return set;
  }

  // The decoder is handed the terrain count the board is read against, and the bytes must read
  // fully with no report raised.
  board_file_contents read_board(int terrain_count) {
    board_file_contents board;
    std::vector<board_read_report> reports;
    EXPECT_EQ(decode_board_file(read_bytes(games / "DEMO.MAP"), terrain_count, board, reports), board_read_outcome::read);
    EXPECT_TRUE(reports.empty());
    return board;
  }

  // The set and the board in memory as read from their files, with the cell sizes.
  void load_demo_from_files() {
    // The steps run in order: memory is cleared, then the set is installed and its path recorded.
    // The board is read after that, against the terrain_symbol_count then in force, and the cell
    // sizes are set only once the board is in place.
    forget_the_demo();
    loaded_symbol_set = read_set();
    symbol_set_path = path_of(home / "DEMO.SET");
    install_board(read_board(terrain_symbol_count));
    set_board_cell_sizes();
  }

  // Read the same way as the board: a full read with no reports, against the terrain count the
  // caller passes.
  saved_game_contents read_game(int terrain_count) {
    saved_game_contents game;
    std::vector<game_read_report> reports;
    EXPECT_EQ(decode_game_file(read_bytes(games / "DEMO.OPS"), terrain_count, game, reports), game_read_outcome::read);
    EXPECT_TRUE(reports.empty());
    return game;
  }

  // The "Saved Games" folder inside home, where the board and the game are staged.
  fs::path games;
  // The writer's report from SetUp; its list of files drives the count check and the rewrite
  // comparison.
  demo_written written;
};

}  // namespace

TEST_F(DemoGameTest, WritesItsOwnFilesAndNothingElse) {
  const std::vector<std::string> set_names = demo_set_file_names();
  EXPECT_EQ(files_in(home), std::set<std::string>(set_names.begin(), set_names.end()))
      << "no settings file beside the program is written";
  const std::vector<std::string> game_names = demo_game_file_names();
  EXPECT_EQ(files_in(games), std::set<std::string>(game_names.begin(), game_names.end()));
  EXPECT_EQ(written.files.size(), set_names.size() + game_names.size());
}

TEST_F(DemoGameTest, WritingAgainGivesTheSameBytes) {
  std::map<fs::path, std::string> first;
  // Every written file's bytes are kept by path. After forget_the_demo the writer starts again
  // from cleared memory, so any difference comes from the writer itself.
  for (const fs::path& file : written.files) first[file] = read_bytes(file);
  forget_the_demo();
  ASSERT_TRUE(write_demo_game_set(games, home).ok);
  for (const auto& [file, bytes] : first) EXPECT_EQ(read_bytes(file), bytes) << file;
}

TEST_F(DemoGameTest, TheSymbolSetReadsBackWithStripsOfTheSizesItGives) {
  forget_the_demo();
  const symbol_set_state set = read_set();
  // ASSERT rather than EXPECT, since the checks below index these vectors by demo_woods,
  // demo_water and demo_red_armour.
  ASSERT_EQ(set.terrain.size(), static_cast<std::size_t>(demo_terrain_count));
  ASSERT_EQ(set.units.size(), static_cast<std::size_t>(demo_unit_count));
  ASSERT_EQ(set.masks.size(), static_cast<std::size_t>(demo_mask_count));
  EXPECT_EQ(set.compressed_hexes, 1);
  EXPECT_EQ(name_of(set.terrain[demo_woods].name, 25), "Woods");
  EXPECT_EQ(name_of(set.terrain[demo_water].name, 25), "Water");
  EXPECT_EQ(name_of(set.units[demo_red_armour].name, 25), "Red Armour");

  // Binds each symbol kind to its symbols, to its strip bitmap for each zoom level, and to the two
  // info entries that, offset by the zoom level, hold that strip's width and height.
  const struct {
    const char* kind;
    const std::vector<symbol_struct>& symbols;
    const std::array<WBitmap, symbol_zoom_levels>& strips;
    int width_entry, height_entry;
  } kinds[] = {{"terrain", set.terrain, set.terrain_bitmaps, info_terrain_width, info_terrain_height},
               {"units", set.units, set.unit_bitmaps, info_unit_width, info_unit_height},
               {"masks", set.masks, set.mask_bitmaps, info_mask_width, info_mask_height}};
  for (int z = 0; z < symbol_zoom_levels; ++z) {
    const int s = demo_cell_sizes[static_cast<std::size_t>(z)];
    // A symbol's left and right bounds are both inclusive, so a cell spanning left 0 to right 31
    // is 32 pixels wide. The cell size for each zoom is read off terrain 0.
    EXPECT_EQ(set.terrain[0].right[z] - set.terrain[0].left[z] + 1, s) << "the cell size follows terrain 0";
    for (const auto& kind : kinds) {
      SCOPED_TRACE(std::string(kind.kind) + " at zoom " + std::to_string(z));
      EXPECT_EQ(kind.strips[z].width(), set.info[static_cast<std::size_t>(kind.width_entry + z)]);
      EXPECT_EQ(kind.strips[z].height(), set.info[static_cast<std::size_t>(kind.height_entry + z)]);
      for (const symbol_struct& symbol : kind.symbols) {
        // Every symbol must get a rectangle on its strip whose size equals its inclusive bounds,
        // so no symbol is clipped by the strip's edge.
        const std::optional<WRect> rect = strip_rect(symbol, z, kind.strips[z]);
        ASSERT_TRUE(rect.has_value()) << name_of(symbol.name, 25);
        EXPECT_EQ(rect->width, symbol.right[z] - symbol.left[z] + 1) << name_of(symbol.name, 25) << " lies whole on its strip";
        EXPECT_EQ(rect->height, symbol.bottom[z] - symbol.top[z] + 1) << name_of(symbol.name, 25);
      }
    }
    // These two checks do not depend on the zoom level and simply repeat on each pass.
    for (const symbol_struct& symbol : set.terrain) EXPECT_GE(symbol.mask, 1) << name_of(symbol.name, 25);
    for (const symbol_struct& symbol : set.units) EXPECT_EQ(symbol.mask, 1 + demo_mask_counter);
  }
}

// A player must tell the ground apart at every zoom level: any two kinds of ground differ
// in a good part of the hexagon their mask shows, and a counter's face shows its side.
TEST_F(DemoGameTest, GroundKindsAndSidesAreToldApartAtEveryZoomLevel) {
  forget_the_demo();
  const symbol_set_state set = read_set();
  for (int z = 0; z < symbol_zoom_levels; ++z) {
    SCOPED_TRACE("zoom " + std::to_string(z));
    const int s = demo_cell_sizes[static_cast<std::size_t>(z)];
    const WBitmap& terrain = set.terrain_bitmaps[z];
    const WBitmap& masks = set.mask_bitmaps[z];
    // Mask pixels are read at the hexagon mask's left edge plus x, at row y from the strip's top.
    // Only cells whose mask pixel is black count as shown, and only those are compared.
    const int hex_mask_left = set.masks[demo_mask_hex].left[z];
    // Each unordered pair of terrain kinds below demo_objective is compared once, with b always
    // above a.
    for (int a = 0; a < demo_objective; ++a)
      for (int b = a + 1; b < demo_objective; ++b) {
        int shown = 0, different = 0;
        for (int y = 0; y < s; ++y)
          for (int x = 0; x < s; ++x) {
            if (masks.pixel(hex_mask_left + x, y) != WColor(0, 0, 0)) continue;
            ++shown;
            if (terrain.pixel(set.terrain[a].left[z] + x, y) != terrain.pixel(set.terrain[b].left[z] + x, y)) ++different;
          }
        // For a 32-pixel cell, 1024 pixels in all, more than 512 must be shown. If 600 are shown,
        // more than 600 * 3 / 4 = 450 of them must differ between the two kinds.
        EXPECT_GT(shown, s * s / 2) << "the hexagon mask covers most of the cell";
        EXPECT_GT(different, shown * 3 / 4) << name_of(set.terrain[a].name, 25) << " and " << name_of(set.terrain[b].name, 25);
      }
    for (int unit = 0; unit < demo_unit_count; ++unit) {
      // Units up to demo_blue_hq, plus demo_blue_hidden, are Blue's. The sample lies two pixels in
      // from the symbol's top-left corner, and a Blue face must have more blue than red while any
      // other face must not.
      const bool blue = unit <= demo_blue_hq || unit == demo_blue_hidden;
      const WColor face = set.unit_bitmaps[z].pixel(set.units[unit].left[z] + 2, set.units[unit].top[z] + 2);
      EXPECT_EQ(face.blue > face.red, blue) << name_of(set.units[unit].name, 25) << " " << describe(face);
    }
  }
}

TEST_F(DemoGameTest, TheBoardReadsBackOnTwoSheetsWithRiverRoadsAndTowns) {
  // The count is taken before forget_the_demo runs, so the board is read against the terrain count
  // the writer left in memory.
  const int terrain_count = terrain_symbol_count;
  forget_the_demo();
  board_file_contents board = read_board(terrain_count);
  EXPECT_EQ(board.symbol_set_name, "DEMO");
  ASSERT_EQ(board.columns, demo_columns);
  ASSERT_EQ(board.rows, demo_rows);
  // ASSERT because place cells index hexes below. The later checks take a cell apart as column n %
  // demo_columns and row n / demo_columns.
  ASSERT_EQ(board.hexes.size(), static_cast<std::size_t>(demo_columns * demo_rows));

  std::map<int, int> cells_of_terrain;
  for (const hex_struct& hex : board.hexes) {
    ++cells_of_terrain[hex.terrain];
    // Elevation follows terrain alone: 1 on a hill, 2 on a high hill and 0 everywhere else.
    EXPECT_EQ(hex.elevation, hex.terrain == demo_hill ? 1 : hex.terrain == demo_high_hill ? 2 : 0)
        << "the hills stand above the rest";
  }
  for (const int kind : {demo_clear, demo_woods, demo_hill, demo_high_hill, demo_marsh, demo_water, demo_town})
    EXPECT_GT(cells_of_terrain[kind], 0) << "terrain " << kind;
  // Twelve is the six columns by two rows of the corner that the base-map title covers in a later
  // test.
  EXPECT_EQ(cells_of_terrain[63000], 12) << "the title's corner of six by two cells";

  std::vector<std::string> places;
  for (const placename_struct& place : board.placenames) {
    // The place names end at the first record whose cell is cell_list_end, and every place marked
    // as an objective must sit on a town cell.
    if (place.cell == cell_list_end) break;
    places.push_back(name_of(place.name, 25));
    if (place.symbol == demo_objective) {
      EXPECT_EQ(board.hexes[static_cast<std::size_t>(place.cell)].terrain, demo_town) << name_of(place.name, 25);
    }
  }
  for (const char* town : {"Ardmore", "Caston", "Brenfield", "Dunmere", "Fallow Mill", "Lakeside", "Eastwatch"})
    EXPECT_NE(std::find(places.begin(), places.end(), town), places.end()) << town;
  ASSERT_GE(board.map_sections.size(), 3u);
  EXPECT_EQ(name_of(board.map_sections[0].name, 10), "West");
  EXPECT_EQ(name_of(board.map_sections[1].name, 10), "East");
  EXPECT_EQ(board.map_sections[2].flags, 0) << "two sheets, then the end record";

  // The first three line types come in the fixed order River, Road, Track; the hexside and hexline
  // counts are lower bounds only.
  ASSERT_GE(board.hexline_types.size(), 3u);
  EXPECT_EQ(name_of(board.hexline_types[0].name, 25), "River");
  EXPECT_EQ(name_of(board.hexline_types[1].name, 25), "Road");
  EXPECT_EQ(name_of(board.hexline_types[2].name, 25), "Track");
  EXPECT_GT(board.hexsides.size(), 20u);
  EXPECT_GT(board.hexlines.size(), 40u);

  // Loaded as the program loads it, it raises none of the questions a board can raise.
  install_board(std::move(board));
  // These ask about the installed board, which now holds the data moved out of the local board.
  EXPECT_TRUE(hexsides_in_order());
  EXPECT_TRUE(hexlines_in_order());
  EXPECT_FALSE(hexlines_off_angle());
}

TEST_F(DemoGameTest, EveryCellIsOnASheetAndTheRiverSeparatesTheBanks) {
  load_demo_from_files();
  for (int r = 0; r < demo_rows; ++r)
    for (int c = 0; c < demo_columns; ++c) {
      const std::int32_t hex = demo_cell(c, r);
      const WString label = location_label(hex);
      // Columns 0 to 14 lie on the West sheet and 15 onward on the East, and each label begins
      // with its sheet's name.
      EXPECT_TRUE(label.starts_with(c < 15 ? "West " : "East ")) << c << "," << r << ": " << label.str();
      // The six directions name a hex's neighbours. hex_neighbour gives no_hex or above off the
      // board, and those directions are skipped.
      for (const int direction : {1, 2, 3, 7, 8, 9}) {
        const std::int32_t n = hex_neighbour(hex, direction);
        if (n >= no_hex) continue;
        const bool across = demo_west_of_river(c, r) != demo_west_of_river(n % demo_columns, n / demo_columns);
        const int kinds = hexside_kinds_toward(hex, n, direction);
        // A hexside between the two banks must show exactly one kind, with hex_draw_pos[2] at 0
        // after the call, and no other hexside may show that pair. The river therefore lies on
        // every bank-to-bank side and on no other.
        EXPECT_EQ(kinds == 1 && hex_draw_pos[2] == 0, across) << c << "," << r << " towards " << direction;
      }
    }
  // Numbering restarts on each sheet: column 29, row 19 is the East sheet's 15th column and 20th
  // row, giving "East 1520".
  EXPECT_EQ(location_label(demo_cell(0, 0)), "West 0101");
  EXPECT_EQ(location_label(demo_cell(15, 0)), "East 0101");
  EXPECT_EQ(location_label(demo_cell(29, 19)), "East 1520");
}

TEST_F(DemoGameTest, RoadsJoinTheTownsAndCrossTheRiverTwice) {
  load_demo_from_files();
  // Cells with a road or track, joined where neighbours both carry one.
  std::set<std::int32_t> road_cells;
  // Any cell with a hexline record counts as a road cell; the list ends at cell_list_end.
  for (const hexline_struct& line : hexline_array) {
    if (line.cell == cell_list_end) break;
    road_cells.insert(line.cell);
  }
  // A depth-first search from Ardmore at column 5, row 10, stepping only between neighbouring road
  // cells.
  std::set<std::int32_t> reached{demo_cell(5, 10)};  // Ardmore
  std::vector<std::int32_t> open{demo_cell(5, 10)};
  int crossings = 0;
  while (!open.empty()) {
    const std::int32_t at = open.back();
    open.pop_back();
    for (const int direction : {1, 2, 3, 7, 8, 9}) {
      const std::int32_t n = hex_neighbour(at, direction);
      // insert().second is false for a cell already reached, so each cell is pushed once. A
      // crossing counts only on the step that first reaches a cell, so a second road across to a
      // cell already reached adds nothing.
      if (n >= no_hex || !road_cells.count(n) || !reached.insert(n).second) continue;
      open.push_back(n);
      if (demo_west_of_river(at % demo_columns, at / demo_columns) != demo_west_of_river(n % demo_columns, n / demo_columns))
        ++crossings;
    }
  }
  // Every town among the place names must be reachable this way; other place names are not
  // checked.
  for (const placename_struct& place : placename_array) {
    if (place.cell == cell_list_end) break;
    if (hex_array[static_cast<std::size_t>(place.cell)].terrain == demo_town) {
      EXPECT_TRUE(reached.count(place.cell)) << name_of(place.name, 25) << " lies on the roads from Ardmore";
    }
  }
  EXPECT_EQ(crossings, 2) << "the bridge at Caston and the ford in the south";
}

TEST_F(DemoGameTest, TheBaseMapListNamesTheTitleWhoseBitmapsFillTheirCorner) {
  load_demo_from_files();
  std::vector<base_maps_struct> list;
  // The list holds the title and then a record with an empty name that ends it.
  ASSERT_EQ(decode_base_map_list(read_bytes(games / "DEMO.SML"), list), base_map_list_read::read);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_STREQ(list[0].name, demo_title_name);
  EXPECT_EQ(list[1].name[0], 0);
  for (int z = 0; z < symbol_zoom_levels; ++z) {
    WBitmap title;
    // Each zoom level's bitmap is found under the games folder, at the path base_map_bitmap_path
    // builds from the title's name and the level.
    ASSERT_TRUE(title.load(path_of(games / base_map_bitmap_path(list[0].name, z).text().str())));
    EXPECT_EQ(list[0].x[z], (demo_columns - 6) * hex_width_by_zoom[z]);
    EXPECT_EQ(list[0].y[z], (demo_rows - 2) * hex_height_by_zoom[z]);
    // The board draws its overlays over the steps of its cells: the title fills those of
    // the corner's last six columns and two rows.
    EXPECT_EQ(list[0].x[z] + title.width(), demo_columns * hex_width_by_zoom[z]);
    EXPECT_EQ(list[0].y[z] + title.height(), demo_rows * hex_height_by_zoom[z]);
  }
}

TEST_F(DemoGameTest, TheGameReadsBackWithItsPlayersClassesPiecesPoolsTurnAndHistory) {
  load_demo_from_files();
  const saved_game_contents game = read_game(terrain_symbol_count);
  // The board by its name only: the one beside the game, wherever the folder was copied.
  EXPECT_EQ(game.board_path, "DEMO.MAP");

  // Three player records, the third with an empty name; only the first two are players with names.
  ASSERT_EQ(game.players.size(), 3u);
  EXPECT_EQ(name_of(game.players[0].name, 26), "Blue");
  EXPECT_EQ(name_of(game.players[1].name, 26), "Red");
  EXPECT_EQ(game.players[2].name[0], 0);
  ASSERT_FALSE(game.alliances.empty());
  // No row counts an ally or sets any flag.
  for (const alliance_row_struct& row : game.alliances) {  // two opposed sides
    EXPECT_EQ(row.ally_count, 0);
    for (std::int32_t flag : row.allied) EXPECT_EQ(flag, 0);
  }

  // One class record more than demo_class_count, the last being the class end record.
  ASSERT_EQ(game.classes.size(), static_cast<std::size_t>(demo_class_count) + 1);
  EXPECT_EQ(game.classes.back().symbol, class_end);
  EXPECT_EQ(name_of(game.class_value_names[demo_attack_slot], 15), "Attack");
  EXPECT_EQ(name_of(game.class_value_names[demo_defence_slot], 15), "Defence");
  EXPECT_EQ(name_of(game.class_value_names[demo_movement_slot], 15), "Movement");
  for (int i = 0; i < demo_class_count; ++i) {
    const class_struct& c = game.classes[static_cast<std::size_t>(i)];
    SCOPED_TRACE(name_of(c.name, 26));
    // demo_counter_values_of gives the numbers printed on the counter for a symbol. Each of the
    // three slots must be marked kind 1 and hold that number.
    const demo_counter_values printed = demo_counter_values_of(c.symbol);
    for (const int slot : {demo_attack_slot, demo_defence_slot, demo_movement_slot}) EXPECT_EQ(c.value_kinds[slot], 1);
    EXPECT_EQ(number_in(c.values, demo_attack_slot), printed.attack) << "the counter prints its class's values";
    EXPECT_EQ(number_in(c.values, demo_defence_slot), printed.defence);
    EXPECT_EQ(number_in(c.values, demo_movement_slot), printed.movement);
    EXPECT_GT(printed.movement, 0);
    // Classes up to demo_class_blue_hq are Blue's and the rest are Red's. Below, a class's owner
    // indexes two-element arrays as the piece's side.
    EXPECT_EQ(c.owner, i <= demo_class_blue_hq ? demo_blue : demo_red);
  }

  // Pieces of both sides on the board, on ground they can stand on, and in their pools.
  ASSERT_GE(game.pieces.size(), 2u);
  EXPECT_EQ(game.pieces.back().location, location_end);
  int on_board[2] = {0, 0}, pooled[2] = {0, 0};
  // The last record is the piece end record, so the loop stops before it; writing i + 1 < size
  // keeps the unsigned size from being reduced.
  for (std::size_t i = 0; i + 1 < game.pieces.size(); ++i) {
    const piece_struct& p = game.pieces[i];
    SCOPED_TRACE(name_of(p.name, 26));
    ASSERT_GE(p.class_index, 0);
    ASSERT_LT(p.class_index, demo_class_count);
    const int side = game.classes[static_cast<std::size_t>(p.class_index)].owner;
    // A piece's value slots must match its class's byte for byte.
    EXPECT_EQ(std::memcmp(p.values, game.classes[static_cast<std::size_t>(p.class_index)].values, sizeof p.values), 0);
    // A pooled piece holds its side as its location, the same number that indexes the pools below;
    // a piece on the board holds a cell index there.
    if (p.flags & flag_in_pool) {
      EXPECT_EQ(p.location, side) << "each side's pool holds its own pieces";
      ++pooled[side];
      continue;
    }
    ASSERT_LT(p.location, demo_columns * demo_rows);
    const int terrain = hex_array[static_cast<std::size_t>(p.location)].terrain;
    // Water and any terrain index at or past demo_terrain_count are ruled out.
    EXPECT_TRUE(terrain != demo_water && terrain < demo_terrain_count);
    EXPECT_EQ(demo_west_of_river(p.location % demo_columns, p.location / demo_columns), side == demo_blue)
        << "Blue starts west of the river, Red east of it";
    ++on_board[side];
  }
  // Three pool records. Each side's pool, at the side's own index, must count exactly its pooled
  // pieces and be owned by that side.
  ASSERT_EQ(game.pools.size(), 3u);
  for (const int side : {demo_blue, demo_red}) {
    EXPECT_GE(on_board[side], 6);
    EXPECT_GE(pooled[side], 2);
    EXPECT_EQ(game.pools[static_cast<std::size_t>(side)].piece_count, pooled[side]);
    EXPECT_EQ(game.pools[static_cast<std::size_t>(side)].owner, side);
  }

  EXPECT_EQ(game.turn, 1);
  ASSERT_GE(game.turn_names.size(), 3u);
  EXPECT_EQ(std::string(game.turn_names[1].data()), "Day 1, Morning");
  EXPECT_EQ(std::string(game.turn_names[2].data()), "Day 1, Afternoon");
  EXPECT_EQ(game.los.terrains.size(), static_cast<std::size_t>(demo_terrain_count));

  // The history: the header with every piece slot and the turn, a short turn's play, then
  // the saved mark.
  const std::vector<std::uint8_t>& h = game.history;
  ASSERT_GE(h.size(), 3u);
  EXPECT_EQ(std::vector<std::uint8_t>(h.end() - 3, h.end()), (std::vector<std::uint8_t>{253, 22, 254}));
  std::vector<int> codes;
  // history_walker steps through the history one record at a time. at_end must hold after the last
  // record, so no bytes are left over, and the codes must come out in exactly this order.
  history_walker walk(h);
  history_record record;
  while (walk.next(record)) codes.push_back(record.code);
  EXPECT_TRUE(walk.at_end());
  EXPECT_EQ(codes, (std::vector<int>{0, 3, 0, 13, 1, 6, 22})) << "moves, a placing, a hide, a combat, its roll, the save";
}

TEST_F(DemoGameTest, TheProgramOpensTheStagedGameWithoutAQuestion) {
  forget_the_demo();
  game_file_path = path_of(games / "DEMO.OPS");
  // open_game is asked to open by file path, with game_file_path set just above.
  game_to_open = open_game_file_path;
  ASSERT_TRUE(open_game());
  // seam collects the message boxes shown, and none may appear. gtest evaluates a streamed message
  // only on failure, so front() is reached only when the list is not empty.
  EXPECT_TRUE(seam.boxes().empty()) << seam.boxes().front().caption.str() << ": " << seam.boxes().front().text.str();
  // The checks that follow show the set, the board and the title were all found from the game file
  // alone.
  EXPECT_EQ(game_relinked, 0);
  EXPECT_EQ(map_columns, demo_columns);
  EXPECT_EQ(terrain_symbol_count, demo_terrain_count);
  EXPECT_FALSE(unit_symbol_bitmaps[2].empty());
  EXPECT_FALSE(base_map_array.empty());
  EXPECT_FALSE(base_map_array[0].bitmaps[2].empty()) << "the title's bitmap was found beside the board";
  EXPECT_EQ(name_of(player_array[0].name, 26), "Blue");
  EXPECT_TRUE(std::all_of(std::begin(player_array[0].password), std::end(player_array[0].password),
                          [](std::uint8_t b) { return b == 0; }))
      << "no password";
}

// The whole board drawn as the program draws it: at each zoom level the counters stand
// in their cells in their side's colour, and the title covers its corner.
TEST_F(DemoGameTest, TheBoardDrawsWithTheCountersInTheirCellsAndTheTitleInItsCorner) {
  forget_the_demo();
  // The standard palette is set before opening, so drawn colours can be compared with fixed
  // values.
  set_standard_palette();
  game_file_path = path_of(games / "DEMO.OPS");
  game_to_open = open_game_file_path;
  ASSERT_TRUE(open_game());
  const struct {
    int column, row;
    WColor face;
  } counters[] = {{14, 10, WColor(72, 112, 196)}, {21, 9, WColor(196, 64, 52)}};
  for (int z = 0; z < symbol_zoom_levels; ++z) {
    SCOPED_TRACE("zoom " + std::to_string(z));
    zoom_level = static_cast<std::uint8_t>(z);
    WBitmap picture;
    // A result of 1 from draw_whole_board is required before the picture is examined.
    ASSERT_EQ(draw_whole_board(1280, 800, picture), 1);
    const int w = hex_width_by_zoom[z], h = hex_height_by_zoom[z], s = demo_cell_sizes[static_cast<std::size_t>(z)];
    // The picture is two cells wider and two cells higher than the board.
    EXPECT_EQ(picture.width(), (demo_columns + 2) * w);
    EXPECT_EQ(picture.height(), (demo_rows + 2) * h);
    for (const auto& counter : counters) {
      // A counter sits centred in its cell, (cell size - counter side) / 2 in from the corner on
      // both axes. Odd columns sit half a cell lower, so column 21, row 9 starts at 9 * h + h / 2.
      const int x = counter.column * w + (s - demo_counter_side(z)) / 2;
      const int y = counter.row * h + (counter.column % 2 == 1 ? h / 2 : 0) + (s - demo_counter_side(z)) / 2;
      // The sample lies two pixels in from the counter's corner, on its face.
      EXPECT_EQ(pixel(picture, x + 2, y + 2), counter.face) << counter.column << "," << counter.row;
    }
    const WRect corner{(demo_columns - 6) * w, (demo_rows - 2) * h, 6 * w, 2 * h};
    // More than a third of the corner's pixels must be the title colour.
    EXPECT_GT(count(picture, corner, demo_title_color), corner.width * corner.height / 3) << "the title shows";
    // The picture's name counts zoom levels from 1, so zoom 0 gives board-z1.
    dump_on_failure(picture, "board-z" + std::to_string(z + 1));
  }
}
