#pragma once
// The eight value slots of a class or a piece as the class editor and the piece editor show,
// change and store them. Both editors run the same slot logic; they differ only in the
// record they edit, the name table they show (one for all classes, one for all pieces), the
// caption of their warnings, the scope of their value-change records and whether two empty
// names count as a duplicate (slot_editor).
//
// A slot is a kind byte (value_kind_*, data/game_data.h) and four value bytes: not used, a
// signed 32-bit number (most significant byte first), up to four characters (zero-filled,
// none after four), or yes/no in the first byte.
//
// Save (or OK) runs three steps in order: the names, the kinds, the values. Each may warn,
// and a cancelled warning ends it. The names are stored by their own step at once; the kinds
// and values are held back until all three steps went on (commit_slots), so one cancelled
// part-way leaves every slot's kind and bytes as they were.

#include <array>
#include <cstdint>
#include <optional>

#include "data/game_data.h"
#include "platform/wstring.h"

class WObject;
class WTextBox;
class WOptionButton;
class WWindow;

inline constexpr int value_slot_count = 8;
inline constexpr int slot_name_length = 15;  // a 15-character name has no zero end
inline constexpr int slot_value_length = 4;  // what a value box takes

// The kind each of a slot's four option buttons chooses, in the order the buttons stand:
// "Numeric", "Text", "Yes/No", "Not Used".
inline constexpr int kind_buttons = 4;
inline constexpr std::uint8_t button_kinds[kind_buttons] = {value_kind_number, value_kind_text, value_kind_yes_no,
                                                            value_kind_none};

// ---- the rules, without controls ----------------------------------------------------------

// Not empty, and every character (up to a zero character) a digit 0-9.
bool is_all_digits(const WString& text);
// The text with each character that is not a digit, among the first four, made "0";
// `replaced` tells whether any was.
WString digits_only_start(const WString& text, bool* replaced = nullptr);
// A decimal number as the editors read one: leading blanks, one "+" or "-", then the digits
// up to the first other character; 0 when there is no digit. Wraps as a 32-bit value.
std::int32_t decimal_value(const WString& text);
// A yes/no word: true for a text beginning with y or Y, false for one beginning with n or
// N, nothing for any other (the empty text included).
std::optional<bool> yes_no_word(const WString& text);
// The four bytes of a number, most significant first.
std::array<std::uint8_t, 4> number_bytes(std::int32_t value);
// The four bytes of a text value: its first four characters, zero where it is shorter.
std::array<std::uint8_t, 4> text_bytes(const WString& text);
// The kind an option button shows for a kind byte: a number, a text or yes/no as it is;
// any other (the card marker among them) as not used.
std::uint8_t shown_kind(std::uint8_t kind_byte);
// The option button (from 0, in button_kinds) that shows a kind byte: that of its
// shown_kind.
int kind_button(std::uint8_t kind_byte);

// ---- the slots of an editor ----------------------------------------------------------------

// One slot's controls: its name box, its value box and its four option buttons.
struct value_slot_controls {
  WTextBox* name = nullptr;
  WTextBox* value = nullptr;
  WOptionButton* kind[kind_buttons] = {};  // in the order of button_kinds
};
using value_slots = std::array<value_slot_controls, value_slot_count>;

// The slot controls of an editor form, which names them name1..name8, text1..text8 and
// b1..b32, four option buttons a slot.
template <class Form>
value_slots slot_controls_of(const Form& form) {
  WTextBox* const names[] = {form.name1, form.name2, form.name3, form.name4,
                             form.name5, form.name6, form.name7, form.name8};
  WTextBox* const values[] = {form.text1, form.text2, form.text3, form.text4,
                              form.text5, form.text6, form.text7, form.text8};
  WOptionButton* const kinds[] = {form.b1,  form.b2,  form.b3,  form.b4,  form.b5,  form.b6,  form.b7,  form.b8,
                                  form.b9,  form.b10, form.b11, form.b12, form.b13, form.b14, form.b15, form.b16,
                                  form.b17, form.b18, form.b19, form.b20, form.b21, form.b22, form.b23, form.b24,
                                  form.b25, form.b26, form.b27, form.b28, form.b29, form.b30, form.b31, form.b32};
  value_slots slot_set{};
  for (int k = 0; k < value_slot_count; ++k) {
    value_slot_controls& slot = slot_set[static_cast<std::size_t>(k)];
    slot.name = names[k];
    slot.value = values[k];
    for (int b = 0; b < kind_buttons; ++b) slot.kind[b] = kinds[kind_buttons * k + b];
  }
  return slot_set;
}

// The eight values and kind bytes of the record an editor shows, a class or a piece.
struct slot_record {
  std::uint8_t (&values)[value_slot_count][4];
  std::uint8_t (&kinds)[value_slot_count];
};
template <class Record>
slot_record slots_of(Record& record) {
  return {record.values, record.value_kinds};
}

// What tells one editor's slots from the other's.
struct slot_editor {
  char (*names)[slot_name_length];  // the name table it shows and stores
  const char* lost_caption;         // the caption of its lost-value warnings
  char scope;                       // of its value-change records: 'C' a class, 'U' a piece
  bool empty_names_alike;           // whether two empty names make a duplicate
};

// The kind the slot's option buttons choose (not used when none is checked).
std::uint8_t chosen_kind(const value_slot_controls& slot);

// The warning that a slot's value does not fit the kind chosen for it, for slot k (from 0),
// with the caption the editor gives it; true when the user goes on (OK).
enum class lost_value { not_used, numeric, yes_no };
bool confirm_lost_value(WWindow* owner, int k, lost_value which, const char* caption);

// Shows the slots of the record: names, value texts (empty for kind 0), option buttons;
// every value box editable, a yes/no slot's too (only a click on "Yes/No" locks it). Takes
// the record's kinds and value bytes as those "before".
void show_slots(const value_slots& slot_set, const slot_editor& editor, slot_record record,
                std::int32_t (&kinds_before)[value_slot_count], std::uint8_t (&values_before)[value_slot_count * 4]);

// The option buttons and the value box of slot i, as the user uses them. "Numeric" and a
// click on a read-only box write into the record at once.
void choose_numeric_kind(const value_slots& slot_set, slot_record record, int i);
void choose_text_kind(const value_slots& slot_set, int i);
void choose_yes_no_kind(const value_slots& slot_set, slot_record record, int i);
void choose_not_used_kind(const value_slots& slot_set, int i);
void toggle_yes_no_value(const value_slots& slot_set, slot_record record, int i);
// A click on one of the option buttons, or the left button down on one of the value boxes:
// the operation above of the slot it belongs to. Another control does nothing.
void kind_button_clicked(const value_slots& slot_set, slot_record record, const WObject& source);
void value_box_clicked(const value_slots& slot_set, slot_record record, const WObject& source);

// The three steps of a Save; each is false when the user cancelled one of its warnings
// (boxes owned by `owner`).
// The names: the duplicate warning when two slots in use in the record (by the kinds it
// holds before this Save) have the same name, then the names into the editor's table.
bool store_slot_names(WWindow* owner, const value_slots& slot_set, const slot_editor& editor, slot_record record);
// The kinds and the values, on the slots' controls alone: each may warn and adjust a value
// box, and writes only what it decides: the kinds the option buttons choose, and the four
// bytes of each slot's value by its chosen kind (a yes/no value keeps the last three of
// `current`). Nothing goes into the record before commit_slots.
bool decide_slot_kinds(WWindow* owner, const value_slots& slot_set, const std::int32_t (&before)[value_slot_count],
                       std::int32_t (&chosen)[value_slot_count], const char* caption);
bool decide_slot_values(WWindow* owner, const value_slots& slot_set, const std::int32_t (&kinds)[value_slot_count],
                        const std::uint8_t (&current)[value_slot_count][4],
                        std::uint8_t (&values)[value_slot_count][4], const char* caption);
// Writes the kinds and values the steps decided into the record.
void commit_slots(slot_record record, const std::int32_t (&kinds)[value_slot_count],
                  const std::uint8_t (&values)[value_slot_count][4]);
// One value-change record (the editor's scope, the record's index) per slot whose bytes or
// kind differ from those "before".
void record_slot_changes(const slot_editor& editor, slot_record record, int index,
                         const std::int32_t (&kinds_before)[value_slot_count],
                         const std::uint8_t (&values_before)[value_slot_count * 4]);
