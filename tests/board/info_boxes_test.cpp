#include "board/info_boxes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board/board_render.h"
#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "data/board_data.h"
#include "data/card_faces.h"
#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "data/palette.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "platform/wbitmap.h"
#include "platform/wcanvas.h"
#include "platform/wcontrols.h"
#include "platform/wres.h"
#include "platform/wwindow.h"
#include "players/players_services.h"
#include "tests/support/board_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/test_records.h"
#include "tests/support/ui_test.h"

namespace {

// A place name on a cell, its other fields zero.
placename_struct place_name(std::int32_t cell, std::int32_t symbol = 0, const char* name = "") {
  placename_struct p{};
  p.cell = cell;
  p.symbol = symbol;
  std::strncpy(p.name, name, sizeof p.name);
  return p;
}

// Two frames standing for the information boxes of the main window.
const wres::Dialog ID_info_box_probe{
    "ID_info_box_probe", "Information boxes", "8.MS Sans Serif", 0, 0, 460, 150, wres::Caption | wres::SysMenu,
    {
        {101, wres::Frame, "", 0, 0, 20, 20, 0},
        {102, wres::Frame, "", 30, 0, 20, 20, 0},
    }};

class info_box_probe : public WModelessDialog {
 public:
  info_box_probe() {
    connect_form_events();
    bind_controls({{unit_frame, 101, "unit_frame"}, {hex_frame, 102, "hex_frame"}});
  }
  ~info_box_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_info_box_probe, owner); }

  WFrame* unit_frame = nullptr;
  WFrame* hex_frame = nullptr;
};

// The box sizes in pixels: the piece box has room for its header, three rows and a part.
constexpr WSize unit_size{400, 64};
constexpr WSize hex_size{240, 90};

// Terrain symbols of the fixture set are named "Terrain 1" to "Terrain 4" (symbols 0 to 3).
// Line types, as the hexlines and hexsides name them.
enum line_kind : std::uint8_t { river, road, wall, fence, line_kind_count };
const char* const line_names[line_kind_count] = {"River", "Road", "Wall", "Fence"};

enum class_kind { infantry, armour, event_card, class_kind_count };

void set_word(std::uint8_t (&value)[4], std::int32_t n) {
  const auto u = static_cast<std::uint32_t>(n);
  value[0] = static_cast<std::uint8_t>(u >> 24);
  value[1] = static_cast<std::uint8_t>(u >> 16);
  value[2] = static_cast<std::uint8_t>(u >> 8);
  value[3] = static_cast<std::uint8_t>(u);
}

WColor entry(int index) { return palette_color(index); }

// A board of 4 by 3 cells (odd columns shifted down) without map sections, so that a
// cell's label is its index; the fixture symbol set; two players; three classes; no
// pieces yet. Both boxes are frames of a probe form.
class InfoBoxesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    set_standard_palette();
    reset_info_boxes();
    loaded_symbol_set = make_fixture_symbol_set();

    make_blank_board(4, 3, grid_hex_columns, hex_struct{0, 63000, 0, 0});
    board_has_sections = 0;
    const std::int32_t sizes[3] = {16, 32, 48};
    set_cell_sizes(sizes, false);
    zoom_level = 0;
    view_origin_hex = 0;
    hexline_type_array.assign(line_kind_count + 1, hexline_type_struct{});
    for (int k = 0; k < line_kind_count; ++k) {
      hexline_type_array[k].style = 1;
      set_text(hexline_type_array[k].name, line_names[k]);
    }
    placename_array = {place_name(cell_list_end)};
    hexside_array = {hexside_struct{cell_list_end, 0, 0}};
    hexline_array = {hexline_struct{cell_list_end, 0, {0, 0}}};
    extra_terrain_array = {extra_terrain_struct{cell_list_end, 0}};
    use_elevations = 0;

    player_array.assign(3, player_struct{});
    set_text(player_array[0].name, "Red Army");
    set_text(player_array[1].name, "Blue Army");

    class_array.assign(class_kind_count + 1, class_struct{});
    const char* const class_names[] = {"Infantry", "Armour", "Event Card"};
    for (int c = 0; c < class_kind_count; ++c) {
      set_text(class_array[c].name, class_names[c]);
      class_array[c].owner = static_cast<std::uint8_t>(c == armour ? 1 : 0);
      class_array[c].symbol = c;
      class_array[c].hidden_symbol = no_hidden_symbol;
    }
    // Infantry's class values: 4 and "LT" (number and text).
    class_array[infantry].value_kinds[0] = value_kind_number;
    set_word(class_array[infantry].values[0], 4);
    class_array[infantry].value_kinds[1] = value_kind_text;
    std::memcpy(class_array[infantry].values[1], "LT", 2);
    class_array[event_card].value_kinds[0] = card_value_kind;
    class_array.back().symbol = class_end;
    piece_array.assign(1, piece_struct{});
    piece_array[0].location = location_end;
    piece_count = 0;
    listed_pieces.fill(-1);

    form.create_form(nullptr);
    deliver_window_events();
    form.unit_frame->move(0, 0, unit_size.width, unit_size.height);
    form.hex_frame->move(unit_size.width + 10, 0, hex_size.width, hex_size.height);
    deliver_window_events();
    set_info_box_windows(form.unit_frame, form.hex_frame);
  }
  void TearDown() override {
    set_info_box_windows(nullptr, nullptr);
    form.close_window();
    reset_info_boxes();
    UiTest::TearDown();
  }

  // A piece on a cell (its count raised unless it is in a pool); its index.
  static int put(const std::string& name, int class_index, int cell, std::uint8_t flags = 0) {
    const int p = piece_count++;
    piece_array.insert(piece_array.begin() + p, piece_struct{});
    piece_struct& piece = piece_array[p];
    set_text(piece.name, name.c_str());
    piece.class_index = class_index;
    piece.location = cell;
    piece.flags = flags;
    piece.value_kinds[0] = class_array[class_index].value_kinds[0];
    if ((flags & flag_in_pool) == 0) ++hex_piece_counts[cell];
    return p;
  }

  // A view point inside a cell.
  static WPoint point_in(std::int32_t cell, int dx = 4, int dy = 4) {
    int x = 0, y = 0;
    hex_to_view_point(cell, x, y);
    return {x + dx, y + dy};
  }
  static void hover(WPoint at) { show_hover_info(at.x, at.y); }

  static std::vector<int> listed() {
    std::vector<int> pieces;
    for (int p : listed_pieces) {
      if (p < 0) break;
      pieces.push_back(p);
    }
    return pieces;
  }

  info_box_probe form;
};

// The inside of a box, within its edge lines.
WRect inside(WSize size) { return {1, 1, size.width - 2, size.height - 2}; }

// ---- what the hex box says --------------------------------------------------------------

TEST_F(InfoBoxesTest, TheHexBoxLinesOfACell) {
  const std::int32_t cell = 5;  // column 1, row 1: an odd column
  const auto cell_with = [](std::uint8_t flags, std::int32_t second) {
    hex_array[5] = hex_struct{1, second, 3, flags};
  };
  los_terrain_array.assign(4, los_terrain_struct{});
  los_terrain_array[2].height_above_ground = 3;
  // Two place names on the cell (only the first counts), one elsewhere.
  placename_array = {place_name(2, 0, "Elsewhere"), place_name(5, 3, "Harwick"),
                     place_name(5, 1, "Second"), place_name(cell_list_end)};
  extra_terrain_array = {{5, 1}, {6, 2}, {5, 99}, {5, 3}, {cell_list_end, 0}};
  hexline_array = {{4, fence, {1, 0}}, {5, river, {1, 0}}, {5, road, {2, 0}}, {5, river, {4, 0}},
                   {5, 77, {8, 0}},    {cell_list_end, 0, {0, 0}}};
  // Sides of cell 5: its own top carries a wall; the cell below owns the side under it
  // (a river), the cell to the lower right its lower-right side (a road), the cell to the
  // upper right its upper-right side (a river again). A fence on the lower-left side of the
  // cell below does not touch cell 5.
  hexside_array = {{5, wall, side_top},       {6, river, side_lower_left}, {9, river, side_top},
                   {9, fence, side_lower_left}, {10, road, side_upper_left}, {cell_list_end, 0, 0}};
  const std::uint8_t all_flags = hex_has_placename | hex_has_hexlines | hex_has_hexsides | 2 * hex_extra_terrain_step;
  const WString elevation = " (Elev:3)";  // the cell's own elevation, as cell_with gives it

  struct Case {
    const char* what;
    std::uint8_t flags;
    std::int32_t second;
    bool elevations;
    hex_info_texts expected;
  };
  const Case cases[] = {
      {"bare terrain", 0, 63000, false, {"5", "", "Terrain 2", "", "", "", ""}},
      {"every line", all_flags, 2, false,
       {"5", "Harwick (Terrain 4)", "Terrain 2", "Terrain 3", "Terrain 2, Terrain 4", "River, Road",
        "Wall, River, Road"}},
      {"elevations: the ground and the second terrain's height", 0, 2, true,
       {"5", "", "Terrain 2" + elevation, "Terrain 3  (Elev+3)", "", "", ""}},
      {"a second terrain standing on the ground adds no height", 0, 3, true,
       {"5", "", "Terrain 2" + elevation, "Terrain 4", "", "", ""}},
      {"a second terrain outside the set is left out", 0, 4, false, {"5", "", "Terrain 2", "", "", "", ""}},
      {"lists without their cell flags are not read", 0, 63000, false, {"5", "", "Terrain 2", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cell_with(c.flags, c.second);
    use_elevations = c.elevations ? 1 : 0;
    EXPECT_EQ(hex_info_for(cell), c.expected);
  }

  // A place name whose terrain is outside the set, and a primary terrain outside it.
  placename_array[1].symbol = 40;
  hex_array[5] = hex_struct{9, 63000, 0, hex_has_placename};
  use_elevations = 0;
  EXPECT_EQ(hex_info_for(cell), (hex_info_texts{"5", "Harwick", "", "", "", "", ""}));
  EXPECT_EQ(hex_info_for(63000), hex_info_texts{});
  EXPECT_EQ(hex_info_for(-1), hex_info_texts{});
}

TEST_F(InfoBoxesTest, TheHexsidesAroundACellOnTheOtherGrids) {
  // Squares: the cell below owns the bottom side, the cell to the right the right side.
  // Odd rows shifted right: the cell to the right owns the right side, those below on the
  // right and above on the right the sides toward them.
  struct Case {
    const char* what;
    std::uint8_t grid;
    std::vector<hexside_struct> sides;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"squares", grid_squares,
       {{5, fence, side_square_top}, {6, road, side_square_left}, {9, river, side_square_top},
        {10, wall, side_square_top}, {cell_list_end, 0, 0}},
       "Fence, River, Road"},
      {"odd rows shifted", grid_hex_rows,
       // Cell 5 is in an odd row: lower right is cell 10, upper right cell 2.
       {{2, river, side_row_lower_left}, {5, fence, side_row_left}, {6, road, side_row_left},
        {10, wall, side_row_upper_left}, {cell_list_end, 0, 0}},
       "Fence, Road, Wall, River"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid_type = c.grid;
    hexside_array = c.sides;
    hex_array[5].flags = hex_has_hexsides;
    EXPECT_EQ(hex_info_for(5).hexsides, c.expected);
  }
}

// ---- what the piece box says ------------------------------------------------------------

TEST_F(InfoBoxesTest, TheCountLine) {
  const struct {
    int pieces, cards;
    const char* line;
  } cases[] = {
      {1, 0, "(1 Piece)"},           {2, 0, "(2 Pieces)"},          {0, 1, "(1 Card)"},
      {0, 3, "(3 Cards)"},           {2, 1, "(2 Pieces  +  1 Card)"}, {1, 2, "(1 Piece  +  2 Cards)"},
      {255, 0, "(255 Pieces)"},
  };
  for (const auto& c : cases) EXPECT_EQ(piece_count_line(c.pieces, c.cards), c.line) << c.pieces << " " << c.cards;
}

TEST_F(InfoBoxesTest, ValuesTextsJoinTheSlotsThatHaveAText) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> kinds;
    std::vector<std::int32_t> numbers;  // words for number slots, first byte for yes/no
    const char* expected;
  };
  const Case cases[] = {
      {"0, nothing and 5", {1, 0, 1}, {0, 99, 5}, "0-5"},
      {"an empty first slot", {0, 1}, {0, 5}, "-5"},
      {"a negative number after a number", {1, 1}, {7, -12}, "7--12"},
      {"yes and no", {3, 3}, {1, 0}, "Yes-No"},
      {"a large number", {1}, {70000}, "70000"},
      {"no kinds", {}, {}, ""},
      {"an unknown kind", {9, 1}, {3, 4}, "-4"},
  };
  const int p = put("Valued", infantry, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    piece_struct& piece = piece_array[p];
    std::memset(piece.values, 0, sizeof piece.values);
    std::memset(piece.value_kinds, 0, sizeof piece.value_kinds);
    for (std::size_t s = 0; s < c.kinds.size(); ++s) {
      piece.value_kinds[s] = c.kinds[s];
      if (c.kinds[s] == 3) piece.values[s][0] = static_cast<std::uint8_t>(c.numbers[s]);
      else set_word(piece.values[s], c.numbers[s]);
    }
    EXPECT_EQ(piece_values_text(p), c.expected);
  }
  // Text slots: up to four characters each.
  piece_struct& piece = piece_array[p];
  std::memset(piece.value_kinds, 0, sizeof piece.value_kinds);
  piece.value_kinds[2] = value_kind_text;
  std::memcpy(piece.values[2], "ABCD", 4);
  EXPECT_EQ(piece_values_text(p), "-ABCD");
  EXPECT_EQ(piece_value_text(p, 2), "ABCD");
  EXPECT_EQ(class_values_text(infantry), "4-LT");
  EXPECT_EQ(class_value_text(infantry, 1), "LT");
  EXPECT_EQ(class_values_text(armour), "");
  EXPECT_EQ(class_values_text(-1), "");
  EXPECT_EQ(piece_values_text(piece_count + 5), "");
}

TEST_F(InfoBoxesTest, ARowShowsOnlyWhatTheVisibilityAllows) {
  const int foot = put("1st Foot", infantry, 5, flag_moved | flag_attacked | flag_defended);
  piece_array[foot].hidden = information_hidden;
  piece_array[foot].value_kinds[1] = value_kind_number;
  set_word(piece_array[foot].values[1], 6);
  const int card = put("Ambush", event_card, 5, flag_defended);
  piece_array[card].hidden = card_face_down;  // face down

  struct Case {
    const char* what;
    int piece, visibility;
    piece_row_texts expected;
  };
  const Case cases[] = {
      {"all known", foot, 3, {true, "A", "h", "1st Foot", "Infantry", "0-6", "4-LT"}},
      {"its class only", foot, 2, {true, "A", "h", "Unknown Piece", "Infantry", "", "4-LT"}},
      {"a symbol only", foot, 1, {true, "A", "h", "", "Unknown/Hidden Piece", "", ""}},
      {"a card known", card, 3, {false, "D", "H", "Ambush", "Event Card", "", ""}},
      {"a face-down card", card, 1, {false, "D", "H", "", "Card (Face Down)", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(piece_row_for(c.piece, c.visibility), c.expected);
  }
}

TEST_F(InfoBoxesTest, TheListingTakesTheCellsPiecesOutsidePoolsInArrayOrder) {
  const int foot = put("1st Foot", infantry, 5, flag_moved);
  put("Elsewhere", infantry, 6);
  const int horse = put("2nd Horse", armour, 5, flag_attacked);
  // In pool 5: its location is the pool's index, which is also a cell's number.
  put("Pooled", armour, 5, flag_in_pool);
  const int card = put("Ambush", event_card, 5);
  piece_array[card].hidden = card_face_down;

  const hex_stack_listing listing = list_hex_stack(5);
  EXPECT_EQ(listing.rows, (std::vector<listed_piece>{{foot, piece_visibility(foot)},
                                                     {horse, piece_visibility(horse)},
                                                     {card, piece_visibility(card)}}));
  EXPECT_EQ(listing.pieces, 2);
  EXPECT_EQ(listing.cards, 1);
  EXPECT_EQ(piece_count_line(listing.pieces, listing.cards), "(2 Pieces  +  1 Card)");

  // A cell with only a card.
  const int lone = put("Lone Card", event_card, 8);
  const hex_stack_listing cards_only = list_hex_stack(8);
  EXPECT_EQ(cards_only.rows, (std::vector<listed_piece>{{lone, piece_visibility(lone)}}));
  EXPECT_EQ(piece_count_line(cards_only.pieces, cards_only.cards), "(1 Card)");

  EXPECT_TRUE(list_hex_stack(0).rows.empty());
  EXPECT_TRUE(list_hex_stack(63000).rows.empty());
  EXPECT_TRUE(list_hex_stack(-1).rows.empty());

  show_hex_stack(5);
  EXPECT_EQ(listed(), (std::vector<int>{foot, horse, card}));
  // A cell without pieces lists none: the list never keeps the cell before.
  show_hex_stack(0);
  EXPECT_EQ(listed(), std::vector<int>{});
}

TEST_F(InfoBoxesTest, ACrowdedCellIsListedWholeAndItsCountLineCountsAll) {
  // More pieces than a byte counts and than the list keeps: the cell's count holds them all.
  hex_array.assign(12, hex_struct{0, 63000, 0, 0});
  constexpr int crowd = listed_pieces_limit + 5;
  put("Before", infantry, 3);
  for (int i = 0; i < crowd; ++i) put("Crowd " + std::to_string(i), i % 2 ? armour : infantry, 4);
  put("After", infantry, 4);
  ASSERT_EQ(hex_piece_counts[4], crowd + 1);
  const hex_stack_listing listing = list_hex_stack(4);
  EXPECT_EQ(listing.pieces, crowd + 1);
  EXPECT_EQ(piece_count_line(listing.pieces, listing.cards), WString::format("(%i Pieces)", crowd + 1));

  show_hex_stack(4);
  // The first 1000 are kept, with no room for an end mark.
  EXPECT_EQ(listed_pieces.front(), 1);
  EXPECT_EQ(listed_pieces.back(), listed_pieces_limit);
  // Rows past the box's foot are not drawn, the box shows what fits.
  const WBitmap& image = unit_info_image();
  EXPECT_EQ(image.size(), unit_size);
}

TEST_F(InfoBoxesTest, TheBannerNamesThePieceItsClassAndOwner) {
  const int foot = put("1st Foot", infantry, 5);
  const int horse = put("2nd Horse", armour, 2, flag_in_pool);
  EXPECT_EQ(cycling_banner_text(foot), "1st Foot Infantry (Red Army)");
  EXPECT_EQ(cycling_banner_text(horse), "2nd Horse Armour (Blue Army)  OFFMAP");
  class_array[infantry].owner = owner_all_players;
  EXPECT_EQ(cycling_banner_text(foot), "1st Foot Infantry (" + player_name(owner_all_players) + ")");
  EXPECT_EQ(cycling_banner_text(-1), "");
}

TEST_F(InfoBoxesTest, PieceBoxColumns) {
  // a = width - 4; x1 = 0.28a + 2; x2 = x1 + 0.24a; x3 = x2 + 0.24a, each cut to a whole pixel.
  EXPECT_EQ(piece_box_columns_for(404), (piece_box_columns{2, 114, 210, 306}));
  EXPECT_EQ(piece_box_columns_for(254), (piece_box_columns{2, 72, 132, 192}));
  EXPECT_EQ(piece_box_columns_for(100), (piece_box_columns{2, 28, 51, 74}));
}

// ---- the boxes drawn ------------------------------------------------------------------------

TEST_F(InfoBoxesTest, ClearingMakesTheImageAtTheBoxSizeWithItsEdges) {
  struct Case {
    const char* what;
    void (*clear)(WColor);
    const WBitmap& (*image)();
    WSize size;
    WColor given, fill;
  };
  const Case cases[] = {
      {"piece box, its own ground", clear_unit_info_box, unit_info_image, unit_size, WColor(), entry(220)},
      {"piece box, white", clear_unit_info_box, unit_info_image, unit_size, WColor(255, 255, 255),
       WColor(255, 255, 255)},
      {"hex box, its own ground", clear_hex_info_box, hex_info_image, hex_size, WColor(), entry(255)},
      {"hex box, dark blue", clear_hex_info_box, hex_info_image, hex_size, WColor(0, 0, 128), WColor(0, 0, 128)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.clear(c.given);
    const WBitmap& image = c.image();
    const int w = c.size.width, h = c.size.height;
    ASSERT_EQ(image.size(), c.size);
    EXPECT_TRUE(region_equals(image, inside(c.size), c.fill));
    EXPECT_TRUE(region_equals(image, {0, h - 1, w, 1}, entry(14))) << "bottom";
    EXPECT_TRUE(region_equals(image, {w - 1, 0, 1, h}, entry(14))) << "right";
    EXPECT_TRUE(region_equals(image, {0, 0, 1, h - 1}, entry(33))) << "left";
    EXPECT_TRUE(region_equals(image, {0, 0, w - 1, 1}, entry(33))) << "top";
  }
  // A box without a window has no image.
  set_info_box_windows(nullptr, nullptr);
  clear_unit_info_box();
  EXPECT_TRUE(unit_info_image().empty());
  EXPECT_FALSE(hex_info_box_size().has_value());
}

TEST_F(InfoBoxesTest, ThePieceBoxDrawsHeaderRowsMarkersAndCountLine) {
  const int foot = put("1st Foot", infantry, 5, flag_moved);
  const int horse = put("2nd Horse", armour, 5, flag_attacked);
  piece_array[horse].hidden = information_hidden;
  const int card = put("Ambush", event_card, 5);
  piece_array[card].hidden = card_face_down;
  show_hex_stack(5);
  const WBitmap& image = unit_info_image();
  save_png(image, test_output_folder() / "info-box-pieces.png");
  const piece_box_columns col = piece_box_columns_for(unit_size.width);
  const auto row_y = [](int j) { return 13 * j + 16; };

  EXPECT_GT(count(image, {col.x1, 2, col.x2 - col.x1, 12}, entry(8)), 0) << "the header";
  EXPECT_GT(count(image, {6, 1, col.x1 - 8, 12}, entry(49)), 0) << "the count line";
  // "M": active for the moved piece, quiet for the others.
  EXPECT_GT(count(image, {col.x0, row_y(0), 8, 11}, entry(7)), 0);
  EXPECT_EQ(count(image, {col.x0, row_y(0), 8, 11}, entry(15)), 0);
  EXPECT_GT(count(image, {col.x0, row_y(1), 8, 11}, entry(15)), 0);
  // "A" and "h" of the horse, "H" of the face-down card; none beside the foot.
  EXPECT_GT(count(image, {col.x0 + 9, row_y(1), 8, 11}, entry(7)), 0);
  EXPECT_GT(count(image, {col.x0 + 18, row_y(1), 8, 11}, entry(7)), 0);
  EXPECT_GT(count(image, {col.x0 + 18, row_y(2), 8, 11}, entry(7)), 0);
  EXPECT_EQ(count(image, {col.x0 + 9, row_y(0), 16, 11}, entry(7)), 0);
  // Every field of a known piece: name, class, piece values ("0"), class values ("4-LT");
  // the horse's class has no values.
  for (const int x : {col.x0 + 35, col.x1, col.x2, col.x3})
    EXPECT_GT(count(image, {x, row_y(0), 30, 11}, entry(48)), 0) << "field at " << x;
  EXPECT_EQ(count(image, {col.x3, row_y(1), 30, 11}, entry(48)), 0) << "no class values";
  EXPECT_EQ(listed(), (std::vector<int>{foot, horse, card}));
  dump_on_failure(image, "pieces");
}

TEST_F(InfoBoxesTest, APieceKnownOnlyBySymbolShowsItsMarkersAndNoName) {
  // What the players' rules may give: the box draws each row by the visibility it was
  // listed with.
  const int foot = put("1st Foot", infantry, 5, flag_moved);
  const int horse = put("2nd Horse", armour, 5, flag_defended);
  piece_array[horse].hidden = information_hidden;
  const int card = put("Ambush", event_card, 5, flag_attacked);
  piece_array[card].hidden = card_face_down;
  hex_stack_listing listing;
  listing.rows = {{foot, 2}, {horse, 1}, {card, 1}};
  listing.pieces = 2;
  listing.cards = 1;
  draw_hex_stack(listing);
  const WBitmap& image = unit_info_image();
  save_png(image, test_output_folder() / "info-box-hidden-pieces.png");
  const piece_box_columns col = piece_box_columns_for(unit_size.width);

  // Class known: "Unknown Piece", the class and its values; no piece values.
  EXPECT_GT(count(image, {col.x0 + 35, 16, 30, 11}, entry(48)), 0);
  EXPECT_GT(count(image, {col.x1, 16, 30, 11}, entry(48)), 0);
  EXPECT_GT(count(image, {col.x3, 16, 30, 11}, entry(48)), 0);
  EXPECT_EQ(count(image, {col.x2, 16, col.x3 - col.x2 - 6, 11}, entry(48)), 0);
  // Symbol only: the markers and the class column; nothing in the name and values columns.
  for (const int j : {1, 2}) {
    const int y = 13 * j + 16;
    EXPECT_GT(count(image, {col.x0 + 9, y, 8, 11}, entry(7)), 0) << "row " << j;
    EXPECT_GT(count(image, {col.x1, y, 40, 11}, entry(48)), 0) << "row " << j;
    EXPECT_EQ(count(image, {col.x0 + 33, y, col.x1 - col.x0 - 36, 11}, entry(48)), 0) << "row " << j;
    EXPECT_EQ(count(image, {col.x3, y, unit_size.width - col.x3 - 2, 11}, entry(48)), 0) << "row " << j;
  }
  EXPECT_EQ(listed(), (std::vector<int>{foot, horse, card}));
  dump_on_failure(image, "hidden");
}

TEST_F(InfoBoxesTest, TheHexBoxDrawsItsLinesInTheirColours) {
  hex_array[5] = hex_struct{1, 2, 0, hex_has_placename | hex_has_hexlines | hex_has_hexsides | hex_extra_terrain_step};
  placename_array = {place_name(5, 3, "Harwick"), place_name(cell_list_end)};
  extra_terrain_array = {{5, 1}, {cell_list_end, 0}};
  hexline_array = {{5, road, {1, 0}}, {cell_list_end, 0, {0, 0}}};
  hexside_array = {{5, wall, side_top}, {cell_list_end, 0, 0}};
  show_hex_info(5);
  const WBitmap& image = hex_info_image();
  save_png(image, test_output_folder() / "info-box-hex.png");
  ASSERT_EQ(image.size(), hex_size);
  // The label "5" is centred on its estimate: (240 - 8) / 2.
  EXPECT_GT(count(image, {116, 2, 10, 14}, entry(6)), 0) << "the location";
  EXPECT_EQ(count(image, {2, 2, 100, 14}, entry(6)), 0) << "the location is centred";
  // Lines from y 16, 11 pixels apart: place name, primary, secondary, extra terrains,
  // hexlines, hexsides.
  const struct {
    int line, color;
  } lines[] = {{0, 20}, {1, 11}, {2, 11}, {3, 11}, {4, 0}, {5, 0}};
  for (const auto& l : lines)
    EXPECT_GT(count(image, {6, 16 + 11 * l.line + 3, 100, 6}, entry(l.color)), 0) << "line " << l.line;
  dump_on_failure(image, "hex");

  // Without its place name the primary terrain takes the first line.
  hex_array[5].flags = 0;
  show_hex_info(5);
  EXPECT_GT(count(hex_info_image(), {6, 16 + 3, 100, 6}, entry(11)), 0);
  EXPECT_EQ(count(hex_info_image(), inside(hex_size), entry(20)), 0);
}

TEST_F(InfoBoxesTest, TheHoverRefillsOnlyOnANewCell) {
  const int foot = put("1st Foot", infantry, 5);
  const int horse = put("2nd Horse", armour, 5);
  put("Scout", armour, 6);
  const auto revisions = [] { return std::pair{unit_info_image().revision(), hex_info_image().revision()}; };

  hover(point_in(5));
  EXPECT_EQ(hover_cell(), 5);
  EXPECT_EQ(listed(), (std::vector<int>{foot, horse}));
  EXPECT_TRUE(differs_from(unit_info_image(), inside(unit_size), entry(220)));
  const auto first = revisions();

  // Within the cell: nothing is drawn again.
  hover(point_in(5, 9, 7));
  EXPECT_EQ(revisions(), first);
  EXPECT_EQ(listed(), (std::vector<int>{foot, horse}));

  hover(point_in(6));
  EXPECT_EQ(hover_cell(), 6);
  EXPECT_NE(revisions(), first);
  EXPECT_EQ(listed().size(), 1u);
  const auto second = revisions();

  // And back: filled again.
  hover(point_in(5));
  EXPECT_NE(revisions(), second);
  EXPECT_EQ(listed(), (std::vector<int>{foot, horse}));

  // Forgotten (after a zoom): the same cell fills them again.
  const auto third = revisions();
  forget_hover_cell();
  hover(point_in(5));
  EXPECT_NE(revisions(), third);
  EXPECT_EQ(hover_cell(), 5);
}

TEST_F(InfoBoxesTest, HoveringOffTheBoardClearsBothBoxesAndWithoutABoardDoesNothing) {
  put("1st Foot", infantry, 5);
  hover(point_in(5));
  hover({4 * 16 + 5, 4});  // right of the last column
  EXPECT_EQ(hover_cell(), 63000);
  EXPECT_TRUE(region_equals(unit_info_image(), inside(unit_size), entry(220)));
  EXPECT_TRUE(region_equals(hex_info_image(), inside(hex_size), entry(255)));

  hover(point_in(5));
  const auto revision = unit_info_image().revision();
  hex_array.clear();
  hover(point_in(6));
  EXPECT_EQ(hover_cell(), 5);
  EXPECT_EQ(unit_info_image().revision(), revision);
}

TEST_F(InfoBoxesTest, ClearingTheBoardViewBlanksBothBoxesWhite) {
  put("1st Foot", infantry, 5);
  hover(point_in(5));
  const WColor white(255, 255, 255);
  ASSERT_TRUE(differs_from(unit_info_image(), inside(unit_size), white));
  ASSERT_TRUE(differs_from(hex_info_image(), inside(hex_size), white));
  clear_board_view();
  EXPECT_TRUE(region_equals(unit_info_image(), inside(unit_size), white));
  EXPECT_TRUE(region_equals(hex_info_image(), inside(hex_size), white));
}

TEST_F(InfoBoxesTest, ThePaintCopiesTheImageAndMakesItAgainAfterAResize) {
  put("1st Foot", infantry, 5);
  hover(point_in(5));
  paint_unit_info_box();
  paint_hex_info_box();
  WBitmap shown = surface_copy(*form.unit_frame);
  ASSERT_EQ(shown.size(), unit_size);
  EXPECT_TRUE(region_equals(shown, {0, 0, unit_size.width, unit_size.height}, unit_info_image(), {0, 0}));
  EXPECT_TRUE(region_equals(surface_copy(*form.hex_frame), {0, 0, hex_size.width, hex_size.height}, hex_info_image(),
                            {0, 0}));
  EXPECT_EQ(hex_info_box_size(), hex_size);

  // A repaint copies the same image: nothing is worked out again.
  const auto revision = unit_info_image().revision();
  paint_unit_info_box();
  EXPECT_EQ(unit_info_image().revision(), revision);

  // After a resize the box is cleared at its new size; its contents come back with the
  // next new cell.
  const WSize wider{unit_size.width + 40, unit_size.height + 10};
  form.unit_frame->resize(wider.width, wider.height);
  deliver_window_events();
  paint_unit_info_box();
  ASSERT_EQ(unit_info_image().size(), wider);
  EXPECT_TRUE(region_equals(unit_info_image(), inside(wider), entry(220)));
  EXPECT_TRUE(region_equals(surface_copy(*form.unit_frame), {0, 0, wider.width, wider.height}, unit_info_image(),
                            {0, 0}));
}

TEST_F(InfoBoxesTest, TheBannerIsShownAtOnceInsideTheBoxRing) {
  const int foot = put("1st Foot", infantry, 5);
  show_hex_stack(5);
  paint_unit_info_box();
  show_cycling_banner(foot);
  const WBitmap& image = unit_info_image();
  save_png(image, test_output_folder() / "info-box-banner.png");
  const WColor blue(0, 0, 128), white(255, 255, 255);
  EXPECT_EQ(image.pixel(1, 1), blue);
  EXPECT_GT(count(image, {2, 2, unit_size.width - 4, 16}, white), 0) << "the title line";
  EXPECT_GT(count(image, {2, 20, unit_size.width - 4, 16}, white), 0) << "the piece line";
  // The text is centred: nothing white at the sides.
  EXPECT_EQ(count(image, {2, 2, 60, unit_size.height - 4}, white), 0);
  EXPECT_EQ(count(image, {unit_size.width - 62, 2, 60, unit_size.height - 4}, white), 0);

  // Only the inside of the ring reached the window; the ring still shows the last paint.
  const WBitmap shown = surface_copy(*form.unit_frame);
  EXPECT_TRUE(region_equals(shown, {2, 2, unit_size.width - 4, unit_size.height - 4}, image, {2, 2}));
  EXPECT_EQ(shown.pixel(1, 1), entry(220));
  dump_on_failure(image, "banner");
}


// A cell whose pieces changed under the pointer: both boxes show it at once, as a fresh
// hover over it does, and the list the piece form works from stays as it was.
TEST_F(InfoBoxesTest, AChangedCellIsShownAtOnceAndTheFormsListStays) {
  put("1st Foot", infantry, 5);
  put("Scout", armour, 6);
  hover(point_in(6));
  paint_unit_info_box();
  paint_hex_info_box();
  const std::vector<int> forms_list = listed();
  put("2nd Horse", armour, 5);
  show_changed_cell(5);
  EXPECT_EQ(listed(), forms_list);
  EXPECT_EQ(hover_cell(), 5) << "a mouse move within the cell has nothing newer to show";
  const WBitmap unit_shown = surface_copy(*form.unit_frame);
  const WBitmap hex_shown = surface_copy(*form.hex_frame);

  forget_hover_cell();
  hover(point_in(5));
  paint_unit_info_box();
  paint_hex_info_box();
  EXPECT_TRUE(region_equals(unit_shown, {0, 0, unit_size.width, unit_size.height}, surface_copy(*form.unit_frame),
                            {0, 0}));
  EXPECT_TRUE(region_equals(hex_shown, {0, 0, hex_size.width, hex_size.height}, surface_copy(*form.hex_frame),
                            {0, 0}));

  // A cell off the board: nothing is drawn.
  const auto revision = unit_info_image().revision();
  show_changed_cell(63000);
  show_changed_cell(-1);
  EXPECT_EQ(unit_info_image().revision(), revision);
  EXPECT_EQ(hover_cell(), 5);
}

// What was drawn over the boxes (the cycling banner) gives way to the cell they were last
// filled for; filled for no cell, they are cleared.
TEST_F(InfoBoxesTest, RefillingPutsTheLastCellBackOverTheBanner) {
  const int foot = put("1st Foot", infantry, 5);
  const WRect whole{0, 0, unit_size.width, unit_size.height};
  hover(point_in(5));
  paint_unit_info_box();
  const WBitmap listing = surface_copy(*form.unit_frame);
  show_cycling_banner(foot);
  ASSERT_FALSE(region_equals(surface_copy(*form.unit_frame), whole, listing, {0, 0}));
  refill_info_boxes();
  EXPECT_TRUE(region_equals(surface_copy(*form.unit_frame), whole, listing, {0, 0}));
  EXPECT_EQ(listed(), (std::vector<int>{foot}));

  hover({4 * 16 + 5, 4});  // off the board
  show_cycling_banner(foot);
  refill_info_boxes();
  EXPECT_TRUE(region_equals(surface_copy(*form.unit_frame), inside(unit_size), entry(220)));
  EXPECT_TRUE(region_equals(surface_copy(*form.hex_frame), inside(hex_size), entry(255)));
}

// The cell the boxes show is not the hover's: a zoom or a scroll forgets the cell under the
// pointer, and a refill after it still shows the cell the boxes showed, as it now is;
// once the board view is cleared they show none, and a refill leaves them clear.
TEST_F(InfoBoxesTest, ARefillAfterTheHoverWasForgottenShowsTheCellTheBoxesShowed) {
  const int foot = put("1st Foot", infantry, 5);
  hover(point_in(5));
  forget_hover_cell();
  const int horse = put("2nd Horse", armour, 5);
  refill_info_boxes();
  EXPECT_EQ(shown_info_cell(), 5);
  EXPECT_EQ(listed(), (std::vector<int>{foot, horse}));
  const WBitmap refilled = surface_copy(*form.unit_frame);
  hover(point_in(6));
  hover(point_in(5));
  paint_unit_info_box();
  EXPECT_TRUE(region_equals(refilled, {0, 0, unit_size.width, unit_size.height}, surface_copy(*form.unit_frame),
                            {0, 0}));

  clear_board_view();
  EXPECT_EQ(shown_info_cell(), 63000);
  refill_info_boxes();
  EXPECT_TRUE(region_equals(unit_info_image(), inside(unit_size), entry(220)));
  EXPECT_TRUE(region_equals(hex_info_image(), inside(hex_size), entry(255)));
}

}  // namespace
