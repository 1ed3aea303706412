#include "pieces/class_slots.h"

#include <cstring>

#include "data/game_data.h"
#include "history/recorders.h"
#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wmessagebox.h"

namespace {

class_struct& edited(const class_edit_state& state) {
  return class_array[static_cast<std::size_t>(state.edited_class_index)];
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

constexpr const char* class_lost_caption = "Existing Value will be Lost!";

void show_kind(const class_slot_controls& slot, slot_kind kind) {
  slot.kind[kind == kind_not_used ? 3 : kind - 1]->set_checked(true);
}

}  // namespace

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
  return WMessageBox::show(owner, WString::format("Value #%d", k + 1) + rest, caption,
                           WMessageBox::OKCancel | WMessageBox::Exclamation) == WMessageBox::IdOK;
}

slot_kind chosen_kind(const class_slot_controls& slot) {
  if (slot.kind[0]->checked()) return kind_numeric;
  if (slot.kind[1]->checked()) return kind_text;
  if (slot.kind[2]->checked()) return kind_yes_no;
  return kind_not_used;
}

// ---- the rules ---------------------------------------------------------------------------

bool is_all_digits(const WString& text) {
  if (text.empty() || text[0] == 0) return false;
  for (std::size_t i = 0; i < text.length() && text[i] != 0; ++i)
    if (!is_digit(text[i])) return false;
  return true;
}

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

std::int32_t decimal_value(const WString& text) {
  std::size_t i = 0;
  while (i < text.length() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.length() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::uint32_t value = 0;
  for (; i < text.length() && is_digit(text[i]); ++i) value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

std::optional<bool> yes_no_word(const WString& text) {
  if (text.empty()) return std::nullopt;
  if (text[0] == 'y' || text[0] == 'Y') return true;
  if (text[0] == 'n' || text[0] == 'N') return false;
  return std::nullopt;
}

std::array<std::uint8_t, 4> number_bytes(std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(u >> 24), static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 8),
          static_cast<std::uint8_t>(u)};
}

std::array<std::uint8_t, 4> text_bytes(const WString& text) {
  std::array<std::uint8_t, 4> out{};
  for (std::size_t i = 0; i < out.size() && i < text.length(); ++i) out[i] = static_cast<std::uint8_t>(text[i]);
  return out;
}

slot_kind shown_kind(std::uint8_t kind_byte) {
  return kind_byte >= kind_numeric && kind_byte <= kind_yes_no ? static_cast<slot_kind>(kind_byte) : kind_not_used;
}

// ---- the editor's slots ------------------------------------------------------------------

void show_class_slots(const class_slots& slot_set, class_edit_state& state) {
  const class_struct& c = edited(state);
  for (int k = 0; k < class_slot_count; ++k) {
    const class_slot_controls& slot = slot_set[static_cast<std::size_t>(k)];
    slot.name->set_text(record_text(class_value_names[k]));
    state.class_form_kinds_before[k] = c.value_kinds[k];
    slot.value->set_text(c.value_kinds[k] != value_kind_none ? value_text(c.values, c.value_kinds, k) : WString());
    slot.value->set_read_only(false);
    show_kind(slot, shown_kind(c.value_kinds[k]));
  }
  std::memcpy(state.class_form_values_before, c.values, sizeof state.class_form_values_before);
}

void numeric_clicked(const class_slots& slot_set, const class_edit_state& state, int k) {
  WTextBox& box = *slot_set[static_cast<std::size_t>(k)].value;
  box.set_read_only(false);
  const WString text = box.text();
  bool digits = !text.empty();
  for (std::size_t i = 0; i < text.length(); ++i) digits = digits && is_digit(text[i]);
  if (digits) return;
  box.set_text("0");
  std::memset(edited(state).values[k], 0, 4);
}

void text_clicked(const class_slots& slot_set, int k) { slot_set[static_cast<std::size_t>(k)].value->set_read_only(false); }

void yes_no_clicked(const class_slots& slot_set, const class_edit_state& state, int k) {
  WTextBox& box = *slot_set[static_cast<std::size_t>(k)].value;
  box.set_read_only(true);
  box.set_text(edited(state).values[k][0] != 0 ? "Yes" : "No");
}

void not_used_clicked(const class_slots& slot_set, int k) {
  WTextBox& box = *slot_set[static_cast<std::size_t>(k)].value;
  box.set_text(WString());
  box.set_read_only(false);
}

void value_box_clicked(const class_slots& slot_set, const class_edit_state& state, int k) {
  WTextBox& box = *slot_set[static_cast<std::size_t>(k)].value;
  if (!box.read_only()) return;
  std::uint8_t& answer = edited(state).values[k][0];
  answer = answer != 0 ? 0 : 1;
  box.set_text(answer != 0 ? "Yes" : "No");
}

bool store_value_names(WWindow* owner, const class_slots& slot_set, const class_edit_state& state) {
  WString names[class_slot_count];
  for (int k = 0; k < class_slot_count; ++k) names[k] = slot_set[static_cast<std::size_t>(k)].name->text();
  // Equal names matter only where both slots are in use.
  const class_struct& c = edited(state);
  bool duplicate = false;
  for (int a = 0; a < class_slot_count && !duplicate; ++a)
    for (int b = a + 1; b < class_slot_count && !duplicate; ++b)
      duplicate = names[a] == names[b] && c.value_kinds[a] != value_kind_none && c.value_kinds[b] != value_kind_none;
  if (duplicate &&
      WMessageBox::show(owner, "Two or more of the new value names are the same.\n\rSelect Cancel to return to editing, Ok to keep.",
                        "Duplicate Value Name Found!", WMessageBox::OKCancel | WMessageBox::Exclamation) != WMessageBox::IdOK)
    return false;
  for (int k = 0; k < class_slot_count; ++k) set_record_text(class_value_names[k], names[k], slot_name_length);
  return true;
}

bool decide_slot_kinds(WWindow* owner, const class_slots& slot_set, const std::int32_t (&before)[class_slot_count],
                       std::int32_t (&chosen)[class_slot_count], const char* caption) {
  for (int k = 0; k < class_slot_count; ++k) chosen[k] = chosen_kind(slot_set[static_cast<std::size_t>(k)]);
  bool numeric_confirmed = false;  // one NUMERIC warning answers for the whole step
  for (int k = 0; k < class_slot_count; ++k) {
    if (before[k] == 0 || before[k] == chosen[k]) continue;
    WTextBox& box = *slot_set[static_cast<std::size_t>(k)].value;
    const WString text = box.text();
    switch (chosen[k]) {
      case kind_not_used:
        if (!text.empty() && !confirm_lost_value(owner, k, lost_value::not_used, caption)) return false;
        box.set_text(WString());
        break;
      case kind_numeric: {
        bool replaced = false;
        const WString digits = digits_only_start(text, &replaced);
        if (!replaced) break;
        if (!numeric_confirmed && !confirm_lost_value(owner, k, lost_value::numeric, caption)) return false;
        numeric_confirmed = true;
        box.set_text(digits);
        break;
      }
      case kind_yes_no:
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

bool decide_slot_values(WWindow* owner, const class_slots& slot_set, const std::int32_t (&kinds)[class_slot_count],
                        const std::uint8_t (&current)[class_slot_count][4], std::uint8_t (&values)[class_slot_count][4],
                        const char* caption) {
  bool numeric_confirmed = false;
  for (int k = 0; k < class_slot_count; ++k) {
    WTextBox& box = *slot_set[static_cast<std::size_t>(k)].value;
    const WString text = box.text();
    std::array<std::uint8_t, 4> bytes{};
    switch (kinds[k]) {
      case kind_numeric: {
        bool replaced = false;
        const WString digits = digits_only_start(text, &replaced);
        if (replaced) {
          if (!numeric_confirmed && !confirm_lost_value(owner, k, lost_value::numeric, caption)) return false;
          numeric_confirmed = true;
          box.set_text(digits);
        }
        bytes = number_bytes(decimal_value(digits));
        break;
      }
      case kind_text:
        bytes = text_bytes(text);
        break;
      case kind_yes_no: {
        const std::optional<bool> answer = yes_no_word(text);
        if (!answer) {
          if (!confirm_lost_value(owner, k, lost_value::yes_no, caption)) return false;
          box.set_text("No");
        }
        // Only the first byte holds the answer; the others stay as they are.
        std::memcpy(bytes.data(), current[k], 4);
        bytes[0] = answer.value_or(false) ? 1 : 0;
        break;
      }
      default:
        if (!text.empty() && !confirm_lost_value(owner, k, lost_value::not_used, caption)) return false;
        break;
    }
    std::memcpy(values[k], bytes.data(), 4);
  }
  return true;
}

bool apply_value_kind_changes(WWindow* owner, const class_slots& slot_set, class_edit_state& state) {
  const bool went_on = decide_slot_kinds(owner, slot_set, state.class_form_kinds_before,
                                         state.class_form_kinds_chosen, class_lost_caption);
  for (int k = 0; k < class_slot_count; ++k)
    state.pending_kinds[k] = static_cast<std::uint8_t>(state.class_form_kinds_chosen[k]);
  return went_on;
}

bool store_class_values(WWindow* owner, const class_slots& slot_set, class_edit_state& state) {
  return decide_slot_values(owner, slot_set, state.class_form_kinds_chosen, edited(state).values, state.pending_values,
                            class_lost_caption);
}

void commit_class_slots(const class_edit_state& state) {
  class_struct& c = edited(state);
  std::memcpy(c.value_kinds, state.pending_kinds, sizeof c.value_kinds);
  std::memcpy(c.values, state.pending_values, sizeof c.values);
}

void record_class_value_changes(const class_edit_state& state) {
  const class_struct& c = edited(state);
  for (int k = 0; k < class_slot_count; ++k) {
    std::uint8_t before[4];
    std::memcpy(before, state.class_form_values_before + 4 * k, 4);
    const auto kind_before = static_cast<std::uint8_t>(state.class_form_kinds_before[k]);
    if (std::memcmp(before, c.values[k], 4) == 0 && kind_before == c.value_kinds[k]) continue;
    record_value_change('C', k, before, kind_before, c.values[k], c.value_kinds[k], state.edited_class_index);
  }
}
