#pragma once
// Values passed into and out of the modal forms. They live in one dialog_state_values
// whose member initialisers are their start values.

#include <cstdint>

#include "platform/wstring.h"

struct dialog_state_values {
  std::int32_t result = 0;
  std::int32_t arg = 0;
  WString text;
  WString caption;
  WString list_heading;
  WArray<WString> list_items;
};
extern dialog_state_values dialog_state;

constinit inline std::int32_t& dialog_result = dialog_state.result;  // a form's mode or preselection in, its choice out
constinit inline std::int32_t& dialog_arg = dialog_state.arg;        // a second value into a form
constinit inline WString& dialog_text = dialog_state.text;           // the text handed into the text entry and back out
constinit inline WString& dialog_caption = dialog_state.caption;     // a text or file handed into a modeless form

// The heading and rows that the information list shows.
constinit inline WString& list_display_heading = dialog_state.list_heading;
constinit inline WArray<WString>& list_display_items = dialog_state.list_items;

// Every value above back to its start value.
inline void reset_dialog_values() { dialog_state = dialog_state_values{}; }
