#pragma once
// The eight value slots of a piece class as the class editor shows and stores them.
//
// A slot is a kind byte and four value bytes: kind 0 not used, 1 a signed 32-bit number
// (most significant byte first), 2 up to four characters (zero-filled, none after four),
// 3 yes/no in the first byte. The eight slot names are one table for all classes.
//
// The editor's Save runs three steps in order: the names, the kinds, the values. Each may
// warn, and a cancelled warning ends the Save. The names are stored by their own step at
// once; the kinds and values are held back until all three steps went on, so a Save
// cancelled part-way leaves every slot's kind and bytes as they were.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/wstring.h"

class WTextBox;
class WOptionButton;
class WWindow;

inline constexpr int class_slot_count = 8;
inline constexpr int slot_name_length = 15;  // a 15-character name has no zero end
inline constexpr int slot_value_length = 4;  // what a value box takes

// The kinds the editor's option buttons stand for, in the order the buttons stand.
enum slot_kind : std::uint8_t { kind_not_used = 0, kind_numeric = 1, kind_text = 2, kind_yes_no = 3 };

// ---- the rules, without controls ----------------------------------------------------------

// Not empty, and every character (up to a zero character) a digit 0-9.
bool is_all_digits(const WString& text);
// The text with each character that is not a digit, among the first four, made "0";
// `replaced` tells whether any was.
WString digits_only_start(const WString& text, bool* replaced = nullptr);
// A decimal number as the editor reads one: leading blanks, one "+" or "-", then the digits
// up to the first other character; 0 when there is no digit. Wraps as a 32-bit value.
std::int32_t decimal_value(const WString& text);
// A yes/no word: true for a text beginning with y or Y, false for one beginning with n or
// N, nothing for any other (the empty text included).
std::optional<bool> yes_no_word(const WString& text);
// The four bytes of a number, most significant first.
std::array<std::uint8_t, 4> number_bytes(std::int32_t value);
// The four bytes of a text value: its first four characters, zero where it is shorter.
std::array<std::uint8_t, 4> text_bytes(const WString& text);
// The kind an option button shows for a kind byte: 1, 2 and 3 as they are; any other
// (the card marker among them) as "not used".
slot_kind shown_kind(std::uint8_t kind_byte);

// ---- the editor's slots -------------------------------------------------------------------

// One slot's controls: its name box, its value box and its four option buttons ("Numeric",
// "Text", "Yes/No", "Not Used").
struct class_slot_controls {
  WTextBox* name = nullptr;
  WTextBox* value = nullptr;
  WOptionButton* kind[4] = {};  // "Numeric", "Text", "Yes/No", "Not Used"
};
using class_slots = std::array<class_slot_controls, class_slot_count>;

// The kind the slot's option buttons choose.
slot_kind chosen_kind(const class_slot_controls& slot);

// The warning that a slot's value does not fit the kind chosen for it, for slot k (from 0),
// with the caption the editor gives it; true when the user goes on (OK).
enum class lost_value { not_used, numeric, yes_no };
bool confirm_lost_value(WWindow* owner, int k, lost_value which, const char* caption);

// What the editor holds of the class it shows, taken at its set-up and at each Save.
struct class_edit_state {
  std::int32_t edited_class_index = -1;
  std::int32_t class_form_kinds_before[class_slot_count] = {};  // the kind bytes at set-up
  std::int32_t class_form_kinds_chosen[class_slot_count] = {};  // the kinds chosen at the last Save
  std::uint8_t class_form_values_before[class_slot_count * 4] = {};  // the value bytes at set-up
  // What the kind and value steps of the Save under way will write, once all went on.
  std::uint8_t pending_kinds[class_slot_count] = {};
  std::uint8_t pending_values[class_slot_count][4] = {};
};

// Shows the slots of the edited class: names, value texts (empty for kind 0), option
// buttons; every value box editable. Takes the kinds and value bytes "before".
void show_class_slots(const class_slots& slot_set, class_edit_state& state);

// The option buttons and the value box of slot k, as the user uses them. "Numeric" and a
// click on a read-only box write into the class record at once.
void numeric_clicked(const class_slots& slot_set, const class_edit_state& state, int k);
void text_clicked(const class_slots& slot_set, int k);
void yes_no_clicked(const class_slots& slot_set, const class_edit_state& state, int k);
void not_used_clicked(const class_slots& slot_set, int k);
void value_box_clicked(const class_slots& slot_set, const class_edit_state& state, int k);

// The three steps of a Save; each is false when the user cancelled one of its warnings
// (boxes owned by `owner`). The kinds and values go into the class record only through
// commit_class_slots.
bool store_value_names(WWindow* owner, const class_slots& slot_set, const class_edit_state& state);
bool apply_value_kind_changes(WWindow* owner, const class_slots& slot_set, class_edit_state& state);
bool store_class_values(WWindow* owner, const class_slots& slot_set, class_edit_state& state);
// The kind and value steps as both editors run them, on the slots' controls alone: each
// may warn (false when the user cancelled) and adjust a value box, and writes only what it
// decides: the kinds the option buttons choose, and the four bytes of each slot's value by
// its chosen kind (a yes/no value keeps the last three of `current`). Nothing goes into a
// class or a piece, so a Save or OK cancelled part-way leaves every slot as it was.
bool decide_slot_kinds(WWindow* owner, const class_slots& slot_set, const std::int32_t (&before)[class_slot_count],
                       std::int32_t (&chosen)[class_slot_count], const char* caption);
bool decide_slot_values(WWindow* owner, const class_slots& slot_set, const std::int32_t (&kinds)[class_slot_count],
                        const std::uint8_t (&current)[class_slot_count][4], std::uint8_t (&values)[class_slot_count][4],
                        const char* caption);
// Writes the kinds and values the steps decided into the class record.
void commit_class_slots(const class_edit_state& state);
// One value-change record (scope 'C') per slot whose bytes or kind differ from those at set-up.
void record_class_value_changes(const class_edit_state& state);
