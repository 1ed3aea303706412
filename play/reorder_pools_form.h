#pragma once
#include "platform/wwindow.h"

// The order of the pools in every list.
class reorder_pools_form {
 public:
  bool create_form(WWindow* owner);
};
