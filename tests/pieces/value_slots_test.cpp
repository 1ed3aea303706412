// The value slots as both editors run them: the same clicks give the same boxes and the
// same bytes in the class editor and in the piece editor, and the duplicate-name check
// differs between them only where empty names are concerned.
#include "pieces/value_slots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "pieces/class_editor_form.h"
#include "pieces/piece_editor_form.h"
#include "tests/pieces/class_editor_fixture.h"
#include "tests/support/message_box_buttons.h"
#include "tests/support/test_records.h"

namespace {

using namespace class_editor_fixture;

enum class editor { class_editor, piece_editor };
constexpr editor both_editors[] = {editor::class_editor, editor::piece_editor};
const char* editor_name(editor e) { return e == editor::class_editor ? "the class editor" : "the piece editor"; }

constexpr int slotted_piece = 0;  // the piece the piece editor opens on
constexpr std::int32_t slotted_piece_cell = 3;

using four_bytes = std::array<std::uint8_t, 4>;

// The class editor's game, with one piece of Infantry, Scout, on the board, and a value
// name table for pieces as for classes.
class ValueSlotsTest : public ClassEditorTest {
 protected:
  void SetUp() override {
    ClassEditorTest::SetUp();
    arrange_piece();
  }
  // The game afresh, for the next row of a table.
  void rearrange() {
    arrange();
    arrange_piece();
  }
  void arrange_piece() {
    reset_pieces_state();
    for (int k = 0; k < 8; ++k) set_record_text(piece_value_names[k], "Value " + WString::format("%d", k + 1), 15);
    piece_struct p{};
    set_record_text(p.name, "Scout");
    p.class_index = infantry;
    p.location = slotted_piece_cell;
    piece_array.assign(1, p);
    end_piece_array();
    start_history();
    game_changed = 0;
  }

  // The kind bytes and values of the record the editor edits: Infantry, or Scout.
  static auto& kinds(editor e) {
    return e == editor::class_editor ? class_array[infantry].value_kinds : piece_array[slotted_piece].value_kinds;
  }
  static auto& values(editor e) {
    return e == editor::class_editor ? class_array[infantry].values : piece_array[slotted_piece].values;
  }
  static four_bytes bytes_of(editor e, int k) {
    four_bytes out{};
    std::copy(values(e)[k], values(e)[k] + 4, out.begin());
    return out;
  }
  static void set_slot(editor e, int k, std::uint8_t kind, const four_bytes& bytes) {
    kinds(e)[k] = kind;
    std::copy(bytes.begin(), bytes.end(), values(e)[k]);
  }
  static auto& names(editor e) {
    return e == editor::class_editor ? class_value_names : piece_value_names;
  }

  // Opens the editor on its record; the script acts on it as the user.
  void run(editor e, HeadlessDriver::FormScript script) {
    if (e == editor::class_editor) {
      run_editor(infantry, std::move(script));
      return;
    }
    seam.on_form("edit_unit_data_form", std::move(script));
    dialog_result = slotted_piece;
    edit_unit_data_form form;
    form.create_form(nullptr);
  }
};

bool box_locked(FormDriver& f, int k) {
  return static_cast<WTextBox*>(f["text" + std::to_string(k + 1)].control())->read_only();
}

// The option buttons and the value box of one slot, clicked in turn, through both editors:
// what the box shows, whether it is locked, and what the record's bytes hold at once. The
// kind byte waits for a Save, and no other slot moves.
TEST_F(ValueSlotsTest, TheSlotOperationsActAlikeInBothEditors) {
  enum click { numeric, text, yes_no, not_used, box };
  struct row {
    const char* what;
    int slot;
    std::uint8_t kind;  // the record's kind byte and bytes at opening
    four_bytes bytes;
    std::vector<click> clicks;
    const char* shown;  // then the box
    bool locked;
    four_bytes after;   // and the record's bytes
  } rows[] = {
      {"Numeric on a number keeps it", 0, value_kind_number, {0, 0, 0, 12}, {numeric}, "12", false, {0, 0, 0, 12}},
      {"Numeric on a text of letters makes it 0 at once", 1, value_kind_text, {'x', 0, 0, 0}, {numeric}, "0", false,
       {0, 0, 0, 0}},
      {"Numeric on an unused slot clears its stale bytes", 2, value_kind_none, {5, 6, 7, 8}, {numeric}, "0", false,
       {0, 0, 0, 0}},
      {"Yes/No on a number shows its first byte and locks the box", 3, value_kind_number, {0, 0, 1, 44}, {yes_no}, "No",
       true, {0, 0, 1, 44}},
      {"Yes/No on a yes shows Yes", 4, value_kind_yes_no, {1, 9, 0, 0}, {yes_no}, "Yes", true, {1, 9, 0, 0}},
      {"a click on the locked box toggles the first byte alone", 5, value_kind_yes_no, {1, 9, 0, 0}, {yes_no, box},
       "No", true, {0, 9, 0, 0}},
      {"and back", 6, value_kind_number, {0, 0, 1, 44}, {yes_no, box, box, box}, "Yes", true, {1, 0, 1, 44}},
      {"a click on an editable box toggles nothing", 7, value_kind_yes_no, {1, 0, 0, 0}, {box}, "Yes", false,
       {1, 0, 0, 0}},
      {"Text after Yes/No unlocks the box and keeps its text", 0, value_kind_yes_no, {0, 0, 0, 0},
       {yes_no, text, box}, "No", false, {0, 0, 0, 0}},
      {"Not Used after Yes/No empties and unlocks the box", 1, value_kind_yes_no, {1, 0, 0, 0},
       {yes_no, not_used, box}, "", false, {1, 0, 0, 0}},
      {"Numeric after Yes/No unlocks the box and makes No 0", 2, value_kind_yes_no, {0, 3, 0, 0}, {yes_no, numeric},
       "0", false, {0, 0, 0, 0}},
  };
  for (editor e : both_editors) {
    for (const row& r : rows) {
      SCOPED_TRACE(std::string(editor_name(e)) + ": " + r.what);
      rearrange();
      for (int k = 0; k < 8; ++k) set_slot(e, k, value_kind_number, {0, 0, 0, static_cast<std::uint8_t>(k + 1)});
      set_slot(e, r.slot, r.kind, r.bytes);
      std::uint8_t all_before[8][4];
      std::memcpy(all_before, values(e), sizeof all_before);
      const std::size_t mark = history_mark();
      run(e, [&](FormDriver& f) {
        std::vector<WString> shown_before;
        for (int k = 0; k < 8; ++k) shown_before.push_back(f["text" + std::to_string(k + 1)].text());
        const std::string value_box = "text" + std::to_string(r.slot + 1);
        for (click c : r.clicks) {
          if (c == box)
            f[value_box].click();
          else
            f["b" + std::to_string(4 * r.slot + c + 1)].pick();
        }
        EXPECT_EQ(f[value_box].text(), r.shown);
        EXPECT_EQ(box_locked(f, r.slot), r.locked);
        EXPECT_EQ(bytes_of(e, r.slot), r.after);
        EXPECT_EQ(kinds(e)[r.slot], r.kind) << "the kind waits for a Save";
        for (int k = 0; k < 8; ++k) {
          if (k == r.slot) continue;
          EXPECT_EQ(f["text" + std::to_string(k + 1)].text(), shown_before[static_cast<std::size_t>(k)]) << "slot " << k + 1;
          EXPECT_FALSE(box_locked(f, k)) << "slot " << k + 1;
          EXPECT_EQ(std::memcmp(values(e)[k], all_before[k], 4), 0) << "slot " << k + 1;
        }
        f["cancel_button"].click();
      });
      EXPECT_TRUE(history_since(mark).empty());
    }
  }
}

// Two slots named alike warn only where both are in use in the record as it stands; two
// empty names count as alike in the class editor, not in the piece editor.
TEST_F(ValueSlotsTest, TheDuplicateNameWarningInBothEditors) {
  struct row {
    const char* what;
    const char* first;   // the names of slots 1 and 2, both in use
    const char* second;
    const char* unused;  // the name of slot 8, not in use
    bool class_warns;
    bool piece_warns;
  } rows[] = {
      {"the same name in two used slots", "Speed", "Speed", "Value 8", true, true},
      {"two empty names in used slots", "", "", "Value 8", true, false},
      {"names that differ in letter case", "Speed", "speed", "Value 8", false, false},
      {"a used slot named like an unused one", "Speed", "Value 2", "Speed", false, false},
      {"an empty name beside an empty unused one", "", "Value 2", "", false, false},
  };
  for (editor e : both_editors) {
    for (const row& r : rows) {
      SCOPED_TRACE(std::string(editor_name(e)) + ": " + r.what);
      rearrange();
      for (int k = 0; k < 7; ++k) set_slot(e, k, value_kind_number, {0, 0, 0, 1});
      set_slot(e, 7, value_kind_none, {0, 0, 0, 0});
      set_record_text(names(e)[0], r.first, 15);
      set_record_text(names(e)[1], r.second, 15);
      set_record_text(names(e)[7], r.unused, 15);
      const bool warns = e == editor::class_editor ? r.class_warns : r.piece_warns;
      if (warns) seam.answer(Cancel, WString("Duplicate Value Name Found!"));
      const std::size_t boxes_before = seam.boxes().size();
      bool open_after_ok = false;
      run(e, [&](FormDriver& f) {
        retype(f, "name3", "Range");
        f["ok_button"].click();
        open_after_ok = f.form().is_open();
        if (open_after_ok) f["cancel_button"].click();
      });
      ASSERT_EQ(seam.boxes().size() - boxes_before, warns ? 1u : 0u);
      if (warns) {
        EXPECT_EQ(seam.boxes().back().caption, "Duplicate Value Name Found!");
      }
      EXPECT_EQ(open_after_ok, warns) << "Cancel returns to editing";
      EXPECT_EQ(record_text(names(e)[2]), warns ? "Value 3" : "Range") << "the names are stored only past the check";
    }
  }
}

}  // namespace
