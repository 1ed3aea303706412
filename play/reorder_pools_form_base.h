#pragma once
// The pool order form: its layout and looks, on the shared reorder form.

#include "ui/reorder_form.h"

class __reorder_pools_form_Base : public reorder_form {
 protected:
  __reorder_pools_form_Base();
  void set_properties() override;
};
