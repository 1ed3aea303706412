#pragma once
// The status-dots form: the rules that put coloured dots on piece symbols.
//
// Not built yet: the form opens nothing; the status-dots form's work builds it.

#include "platform/wwindow.h"

class StatusDotsForm {
 public:
  bool create_form(WWindow* owner);
};
