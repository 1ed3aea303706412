#pragma once
// What the play forms' lists show, and whether a button can be used, for the form tests.

#include <cstdio>
#include <vector>

#include "platform/wstring.h"
#include "tests/support/form_driver.h"

// The rows a list or combo box shows, in order.
inline std::vector<WString> rows(const ControlDriver& list) {
  std::vector<WString> out;
  for (int r = 0; r < list.rows(); ++r) out.push_back(list.row(r));
  return out;
}

// The rows of the form's list or combo box of that name.
inline std::vector<WString> rows_of(FormDriver& f, const char* list) { return rows(f[list]); }

// Whether a user can click the button: shown and enabled.
inline bool usable(const ControlDriver& button) { return button.enabled() && button.visible(); }

// A name into a record's name field, cut at 25 characters and zero-ended.
inline void name_record(char (&field)[26], const char* name) { std::snprintf(field, sizeof field, "%s", name); }
