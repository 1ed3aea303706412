/*
 * Holds the value-slot logic the editors share: the rules for reading slot text, the reactions to
 * kind-button and value-box clicks while a form is open, and the Save steps. A slot_record views
 * the edited record's kinds and its four-byte values. show_slots copies the opening kinds and
 * bytes out of it. The click handlers write some bytes straight into the record. OK runs
 * store_slot_names, decide_slot_kinds and decide_slot_values, and each of these stops at a
 * cancelled warning. commit_slots then writes the decided kinds and bytes, and record_slot_changes
 * logs every slot that differs from the opening.
 */
#include "pieces/value_slots.h"

#include <cstring>

#include "data/game_data.h"
#include "history/recorders.h"
#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wmessagebox.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

WTextBox& value_box(const value_slots& slot_set, int i) { return *slot_set[static_cast<std::size_t>(i)].value; }

}  // namespace

// ---- the rules ---------------------------------------------------------------------------

bool is_all_digits(const WString& text) {
  // Empty text, or text that starts with a NUL, is not all digits. The scan stops at the first
  // NUL, so digits followed by a NUL pass.
  if (text.empty() || text[0] == 0) return false;
  for (std::size_t i = 0; i < text.length() && text[i] != 0; ++i)
    if (!is_digit(text[i])) return false;
  return true;
}

// Each non-digit among the first slot_value_length characters becomes '0', and the length stays
// the same; characters past that limit are left untouched. For example, "1a3" becomes "103" with
// replaced set.
WString digits_only_start(const WString& text, bool* replaced) {
  std::string bytes(text.c_str(), text.length());
  bool any = false;
  for (std::size_t i = 0; i < bytes.size() && i < slot_value_length; ++i)
    if (!is_digit(bytes[i])) {
      bytes[i] = '0';
      any = true;
    }
  if (replaced) *replaced = any;
  return WString(bytes.data(), bytes.size());
}

// Skips leading spaces and tabs, reads an optional sign, then reads digits up to the first
// non-digit; no digits gives 0. The arithmetic is unsigned, so an overflow wraps modulo 2^32.
std::int32_t decimal_value(const WString& text) {
  std::size_t i = 0;
  while (i < text.length() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.length() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::uint32_t value = 0;
  for (; i < text.length() && is_digit(text[i]); ++i) value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

// Only the first character counts: "yes" and "Yup" are true, "no" and "Nope" are false, and
// anything else, the empty string included, is no answer.
std::optional<bool> yes_no_word(const WString& text) {
  if (text.empty()) return std::nullopt;
  if (text[0] == 'y' || text[0] == 'Y') return true;
  if (text[0] == 'n' || text[0] == 'N') return false;
  return std::nullopt;
}

// Big-endian order: 258 gives 00 00 01 02, and -1 gives FF FF FF FF.
std::array<std::uint8_t, 4> number_bytes(std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(u >> 24), static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 8),
          static_cast<std::uint8_t>(u)};
}

// Copies at most the first four characters. Shorter text leaves the remaining bytes at zero.
std::array<std::uint8_t, 4> text_bytes(const WString& text) {
  std::array<std::uint8_t, 4> out{};
  for (std::size_t i = 0; i < out.size() && i < text.length(); ++i) out[i] = static_cast<std::uint8_t>(text[i]);
  return out;
}

std::uint8_t shown_kind(std::uint8_t kind_byte) {
  // Any byte outside the range from number to yes/no shows as not used.
  return kind_byte >= value_kind_number && kind_byte <= value_kind_yes_no ? kind_byte : value_kind_none;
}

int kind_button(std::uint8_t kind_byte) {
  const std::uint8_t shown = shown_kind(kind_byte);
  int b = 0;
  while (button_kinds[b] != shown) ++b;
  return b;
}

// ---- the slots while the form is open -----------------------------------------------------

std::uint8_t chosen_kind(const value_slot_controls& slot) {
  // The first checked button wins. When no button is checked, the slot reads as not used.
  for (int b = 0; b < kind_buttons; ++b)
    if (slot.kind[b]->checked()) return button_kinds[b];
  return value_kind_none;
}

bool confirm_lost_value(WWindow* owner, int k, lost_value which, const char* caption) {
  const char* rest = "";
  switch (which) {
    case lost_value::not_used:
      rest = " is now set to NOT USED.  However, it also\n\rhas a value.  If you continue the value will\n\r be reset, "
             "otherwise click Cancel to return to editing.";
      break;
    case lost_value::numeric:
      rest = " is now set to NUMERIC.  However, the value contains\n\ra non-numeric character.  If you continue the "
             "value will\n\r be adjusted, otherwise click Cancel to return to editing.";
      break;
    case lost_value::yes_no:
      rest = " is now set to YES/NO.  However, the value contains\n\rother characters.  If you continue the value will "
             "be adjusted\n\r to NO, otherwise click Cancel to return to editing.";
      break;
  }
  // k counts from zero but the message counts from one, so slot 0 reads "Value #1". True comes
  // back only for OK.
  return WMessageBox::show(owner, WString::format("Value #%d", k + 1) + rest, caption,
                           WMessageBox::OKCancel | WMessageBox::Exclamation) == WMessageBox::IdOK;
}

void show_slots(const value_slots& slot_set, const slot_editor& editor, slot_record record,
                std::int32_t (&kinds_before)[value_slot_count], std::uint8_t (&values_before)[value_slot_count * 4]) {
  for (int k = 0; k < value_slot_count; ++k) {
    const value_slot_controls& slot = slot_set[static_cast<std::size_t>(k)];
    slot.name->set_text(record_text(editor.names[k]));
    kinds_before[k] = record.kinds[k];
    // A not-used slot shows an empty box even when its bytes are not zero.
    slot.value->set_text(record.kinds[k] != value_kind_none ? value_text(record.values, record.kinds, k) : WString());
    // Every box starts editable, a yes/no slot's too: only the click on "Yes/No" locks it.
    slot.value->set_read_only(false);
    // The button is chosen through shown_kind, so an unknown kind byte checks the not-used button.
    slot.kind[kind_button(record.kinds[k])]->set_checked(true);
  }
  // All the value bytes are copied in one block as the opening baseline.
  std::memcpy(values_before, record.values, sizeof values_before);
}

void choose_numeric_kind(const value_slots& slot_set, slot_record record, int i) {
  WTextBox& box = value_box(slot_set, i);
  box.set_read_only(false);
  // Text made only of digits is kept. Otherwise the box becomes "0" and the slot's four bytes in
  // the record are zeroed at once, before OK.
  if (is_all_digits(box.text())) return;
  box.set_text("0");
  std::memset(record.values[i], 0, 4);
}

void choose_text_kind(const value_slots& slot_set, int i) { value_box(slot_set, i).set_read_only(false); }

void choose_yes_no_kind(const value_slots& slot_set, slot_record record, int i) {
  WTextBox& box = value_box(slot_set, i);
  box.set_read_only(true);
  // The first byte alone decides which answer the locked box shows; nothing is written to the
  // record.
  box.set_text(record.values[i][0] != 0 ? "Yes" : "No");
}

void choose_not_used_kind(const value_slots& slot_set, int i) {
  WTextBox& box = value_box(slot_set, i);
  // Only the box is cleared; the record's bytes stay until the values step.
  box.set_text(WString());
  box.set_read_only(false);
}

void toggle_yes_no_value(const value_slots& slot_set, slot_record record, int i) {
  WTextBox& box = value_box(slot_set, i);
  // Only a yes/no slot's box is read-only at this point, so clicks on other boxes do nothing.
  if (!box.read_only()) return;
  std::uint8_t& answer = record.values[i][0];
  // Flips the record's first byte in place: any nonzero byte becomes 0, and 0 becomes 1.
  answer = answer != 0 ? 0 : 1;
  box.set_text(answer != 0 ? "Yes" : "No");
}

void kind_button_clicked(const value_slots& slot_set, slot_record record, const WObject& source) {
  for (int i = 0; i < value_slot_count; ++i) {
    const value_slot_controls& slot = slot_set[static_cast<std::size_t>(i)];
    for (int b = 0; b < kind_buttons; ++b) {
      // The clicked control is matched by address against every slot's buttons. A source that
      // matches none of them has no effect.
      if (slot.kind[b] != &source) continue;
      switch (button_kinds[b]) {
        case value_kind_number: choose_numeric_kind(slot_set, record, i); break;
        case value_kind_text: choose_text_kind(slot_set, i); break;
        case value_kind_yes_no: choose_yes_no_kind(slot_set, record, i); break;
        // The default case covers the not-used kind and any other kind listed in button_kinds.
        default: choose_not_used_kind(slot_set, i); break;
      }
    }
  }
}

void value_box_clicked(const value_slots& slot_set, slot_record record, const WObject& source) {
  for (int i = 0; i < value_slot_count; ++i)
    if (slot_set[static_cast<std::size_t>(i)].value == &source) toggle_yes_no_value(slot_set, record, i);
}

// ---- Save --------------------------------------------------------------------------------

bool store_slot_names(WWindow* owner, const value_slots& slot_set, const slot_editor& editor, slot_record record) {
  WString names[value_slot_count];
  for (int k = 0; k < value_slot_count; ++k) names[k] = slot_set[static_cast<std::size_t>(k)].name->text();
  // Equal names matter only where both slots are in use in the record as it stands.
  bool duplicate = false;
  for (int a = 0; a < value_slot_count && !duplicate; ++a)
    for (int b = a + 1; b < value_slot_count && !duplicate; ++b)
      duplicate = (editor.empty_names_alike || !names[a].empty()) && names[a] == names[b] &&
                  record.kinds[a] != value_kind_none && record.kinds[b] != value_kind_none;
  // On Cancel the name table is left untouched. Otherwise all eight names are stored, with
  // slot_name_length as the limit.
  if (duplicate &&
      WMessageBox::show(owner, "Two or more of the new value names are the same.\n\rSelect Cancel to return to editing, Ok to keep.",
                        "Duplicate Value Name Found!", WMessageBox::OKCancel | WMessageBox::Exclamation) != WMessageBox::IdOK)
    return false;
  for (int k = 0; k < value_slot_count; ++k) set_record_text(editor.names[k], names[k], slot_name_length);
  return true;
}

bool decide_slot_kinds(WWindow* owner, const value_slots& slot_set, const std::int32_t (&before)[value_slot_count],
                       std::int32_t (&chosen)[value_slot_count], const char* caption) {
  // Every slot's kind is read before any check, so chosen is complete even when a warning below
  // stops the step.
  for (int k = 0; k < value_slot_count; ++k) chosen[k] = chosen_kind(slot_set[static_cast<std::size_t>(k)]);
  bool numeric_confirmed = false;  // one NUMERIC warning answers for the whole step
  for (int k = 0; k < value_slot_count; ++k) {
    // Slots that were unused at opening, or whose kind is unchanged, are skipped here; the values
    // step still checks them.
    if (before[k] == value_kind_none || before[k] == chosen[k]) continue;
    WTextBox& box = value_box(slot_set, k);
    const WString text = box.text();
    switch (chosen[k]) {
      case value_kind_none:
        // The box is cleared only after consent, so the values step later finds it empty and does
        // not warn about it again.
        if (!text.empty() && !confirm_lost_value(owner, k, lost_value::not_used, caption)) return false;
        box.set_text(WString());
        break;
      case value_kind_number: {
        bool replaced = false;
        const WString digits = digits_only_start(text, &replaced);
        if (!replaced) break;
        // Once the user accepts one NUMERIC adjustment, later numeric slots in this step are
        // adjusted without asking.
        if (!numeric_confirmed && !confirm_lost_value(owner, k, lost_value::numeric, caption)) return false;
        numeric_confirmed = true;
        box.set_text(digits);
        break;
      }
      case value_kind_yes_no:
        // Text that starts with y or n stays as it is. Any other text asks for consent and then
        // becomes "No".
        if (yes_no_word(text)) break;
        if (!confirm_lost_value(owner, k, lost_value::yes_no, caption)) return false;
        box.set_text("No");
        break;
      default:
        break;
    }
  }
  return true;
}

bool decide_slot_values(WWindow* owner, const value_slots& slot_set, const std::int32_t (&kinds)[value_slot_count],
                        const std::uint8_t (&current)[value_slot_count][4],
                        std::uint8_t (&values)[value_slot_count][4], const char* caption) {
  // The values step keeps its own flag, so a NUMERIC warning can appear here even after the kinds
  // step showed one.
  bool numeric_confirmed = false;
  for (int k = 0; k < value_slot_count; ++k) {
    WTextBox& box = value_box(slot_set, k);
    const WString text = box.text();
    std::array<std::uint8_t, 4> bytes{};
    switch (kinds[k]) {
      case value_kind_number: {
        bool replaced = false;
        const WString digits = digits_only_start(text, &replaced);
        if (replaced) {
          if (!numeric_confirmed && !confirm_lost_value(owner, k, lost_value::numeric, caption)) return false;
          numeric_confirmed = true;
          box.set_text(digits);
        }
        // For example, "12a" becomes "120" after consent and is stored as 00 00 00 78.
        bytes = number_bytes(decimal_value(digits));
        break;
      }
      case value_kind_text:
        // A text slot keeps its first four characters, padded with zero bytes.
        bytes = text_bytes(text);
        break;
      case value_kind_yes_no: {
        const std::optional<bool> answer = yes_no_word(text);
        if (!answer) {
          if (!confirm_lost_value(owner, k, lost_value::yes_no, caption)) return false;
          box.set_text("No");
        }
        // Only the first byte holds the answer; the others stay as they are.
        std::memcpy(bytes.data(), current[k], 4);
        // An unreadable answer that was accepted stores 0, matching the "No" now shown in the box.
        bytes[0] = answer.value_or(false) ? 1 : 0;
        break;
      }
      default:
        // A not-used slot stores four zero bytes. Text left in its box only asks for consent and
        // is never stored.
        if (!text.empty() && !confirm_lost_value(owner, k, lost_value::not_used, caption)) return false;
        break;
    }
    std::memcpy(values[k], bytes.data(), 4);
  }
  return true;
}

void commit_slots(slot_record record, const std::int32_t (&kinds)[value_slot_count],
                  const std::uint8_t (&values)[value_slot_count][4]) {
  // Each kind is narrowed to one byte, and all the value bytes are copied in a single block.
  for (int k = 0; k < value_slot_count; ++k) record.kinds[k] = static_cast<std::uint8_t>(kinds[k]);
  std::memcpy(record.values, values, sizeof record.values);
}

void record_slot_changes(const slot_editor& editor, slot_record record, int index,
                         const std::int32_t (&kinds_before)[value_slot_count],
                         const std::uint8_t (&values_before)[value_slot_count * 4]) {
  for (int k = 0; k < value_slot_count; ++k) {
    std::uint8_t before[4];
    std::memcpy(before, values_before + 4 * k, 4);
    const auto kind_before = static_cast<std::uint8_t>(kinds_before[k]);
    // A slot is recorded when its four bytes or its kind differ from the opening. A yes/no slot
    // toggled twice compares equal and records nothing.
    if (std::memcmp(before, record.values[k], 4) == 0 && kind_before == record.kinds[k]) continue;
    // Each record carries the editor's scope, the slot number, the old and new bytes and kinds,
    // and the index of the edited record.
    record_value_change(editor.scope, k, before, kind_before, record.values[k], record.kinds[k], index);
  }
}
