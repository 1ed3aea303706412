/*
 * Keeps the owner window in one pointer, null until set.
 */
#include "ui/main_window_owner.h"

namespace {

WWindow* owner = nullptr;

}  // namespace

WWindow* main_window_owner() { return owner; }

void set_main_window_owner(WWindow* window) { owner = window; }
