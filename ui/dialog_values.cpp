#include "ui/dialog_values.h"

std::int32_t dialog_result = 0;
std::int32_t dialog_arg = 0;
WString dialog_text;
WString list_display_heading;
WArray<WString> list_display_items;
