#pragma once
// Values passed into and out of the modal forms.

#include <cstdint>

#include "platform/wstring.h"

extern std::int32_t dialog_result;  // a form's mode or preselection in, its choice out
extern std::int32_t dialog_arg;     // a second value into a form
extern WString dialog_text;         // the text handed into the text entry and back out

// The heading and rows that the information list shows.
extern WString list_display_heading;
extern WArray<WString> list_display_items;
