#pragma once
// Preferences kept in the preferences file beside the program.

#include "platform/wcolor.h"

// The background colour of most forms; without a value until the preferences file is read,
// and then forms keep their own colour.
extern WColor form_back_color;
