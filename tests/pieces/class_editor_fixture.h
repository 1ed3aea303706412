#pragma once
// The game the class editor's tests open it on: five unit symbols ("Unit 1" to "Unit 5..."),
// two players (North hides his pieces under symbol 2 by default, South sets nothing), two
// facing sets, and the classes Infantry (North's, symbol 0), Armor (South's, symbol 1, the
// last piece class) and Aces (a card class of card set 3). The history has just started.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board/board_render.h"
#include "data/facing_sets.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "history/history_services.h"
#include "pieces/pieces_services.h"
#include "platform/wcontrols.h"
#include "platform/wmessagebox.h"
#include "tests/support/form_driver.h"
#include "tests/support/test_records.h"
#include "tests/support/message_box_buttons.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/ui_test.h"
#include "ui/dialog_values.h"

namespace class_editor_fixture {

using bytes = std::vector<std::uint8_t>;
inline constexpr int infantry = 0, armor = 1, aces = 2;

inline void set_number(class_struct& c, int k, std::int32_t n) {
  const auto u = static_cast<std::uint32_t>(n);
  c.values[k][0] = static_cast<std::uint8_t>(u >> 24);
  c.values[k][1] = static_cast<std::uint8_t>(u >> 16);
  c.values[k][2] = static_cast<std::uint8_t>(u >> 8);
  c.values[k][3] = static_cast<std::uint8_t>(u);
  c.value_kinds[k] = value_kind_number;
}

inline void set_text_value(class_struct& c, int k, const char* text) {
  std::memset(c.values[k], 0, 4);
  std::memcpy(c.values[k], text, std::min<std::size_t>(std::strlen(text), 4));
  c.value_kinds[k] = value_kind_text;
}

// The text into a value box, replacing what it held.
inline void retype(FormDriver& f, const std::string& box, const std::string& text) {
  static_cast<WTextBox*>(f[box].control())->select_all();
  f[box].type(text);
}

// The class array's bytes, to compare it whole.
inline bytes class_bytes() {
  const auto* p = reinterpret_cast<const std::uint8_t*>(class_array.data());
  return bytes(p, p + class_array.size() * sizeof(class_struct));
}

inline std::string name_of(int c) { return record_text(class_array[static_cast<std::size_t>(c)].name).to_utf8(); }

class ClassEditorTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    arrange();
  }
  void arrange() {
    reset_game_data();
    reset_pieces_state();
    loaded_symbol_set = make_fixture_symbol_set();
    form_back_color = WColor(200, 200, 200);
    player_array.assign(3, player_struct{});
    for (int p = 0; p < 3; ++p) init_player_record(p);
    set_record_text(player_array[0].name, "North");
    set_record_text(player_array[1].name, "South");
    player_array[0].flags = player_uses_hidden;
    player_array[0].default_stack_symbol = 2;
    facing_set_array.assign(3, facing_set_struct{});
    std::memcpy(facing_set_array[0].name, "Arrows", 6);
    facing_set_array[0].direction = 1;
    std::memcpy(facing_set_array[1].name, "Corners", 7);
    facing_set_array[1].direction = 2;
    class_array = {test_class("Infantry", 0, 0), test_class("Armor", 1, 1), test_class("Aces", 0, owner_all_players),
                   test_class("", class_end, 0)};
    class_array[aces].value_kinds[0] = card_value_kind;
    class_array[aces].value_kinds[1] = 3;
    for (int k = 0; k < 8; ++k) set_record_text(class_value_names[k], "Value " + WString::format("%d", k + 1), 15);
    current_player = 0;
    start_history();
    game_changed = 0;
  }
  void TearDown() override {
    reset_game_data();
    loaded_symbol_set = symbol_set_state{};
    form_back_color = WColor();
    UiTest::TearDown();
  }

  // Opens the editor with dialog_result as given; the script acts on it as the user.
  void run_editor(int opened_with, HeadlessDriver::FormScript script) {
    if (script) seam.on_form("new_class_form", std::move(script));
    dialog_result = opened_with;
    new_class_form editor;
    editor.create_form(nullptr);
  }

  // The history's bytes before its end mark, and what was appended since `from`.
  static bytes history_since(std::size_t from) {
    return bytes(history_buffer.begin() + static_cast<std::ptrdiff_t>(from), history_buffer.end() - 1);
  }
  static std::size_t history_mark() { return history_buffer.size() - 1; }

  std::vector<std::string> box_captions() const {
    std::vector<std::string> out;
    for (const BoxRecord& b : seam.boxes()) out.push_back(b.caption.to_utf8());
    return out;
  }
};

}  // namespace class_editor_fixture
