#pragma once
#include "platform/wwindow.h"

// The force pool editor.
class edit_pool_form {
 public:
  bool create_form(WWindow* owner);
};
