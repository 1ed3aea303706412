#pragma once
// The stack-definition forms: the list of stack symbols and the editing of one.
//
// Not built yet: the form opens nothing; the stack-definition forms' work builds it.

#include "platform/wwindow.h"

class edit_stack_symbols_form {
 public:
  bool create_form(WWindow* owner);
};
