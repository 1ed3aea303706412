#pragma once
// The hex and piece information boxes under the map view, as the main window uses them.
//
// Not built yet: the boxes show an empty grey face; what lies in a hex and on it, and the
// banner of a cycled piece (the information-box work builds them), are not shown.

#include <optional>

#include "platform/wevents.h"

class WWindow;

// Clears the piece box and the hex box to their empty face.
void clear_unit_info_box();
void clear_hex_info_box();
// The banner of a piece being cycled to, in the piece box.
void show_cycling_banner(int piece);
// The pointer is over a point of the map view (view pixels): the boxes show that cell and
// its pieces.
void show_hover_info(int x, int y);
// The boxes' paint: their image shown again (rebuilt first after a size change).
void paint_unit_info_box();
void paint_hex_info_box();
// The windows the boxes draw on, set by the main window.
void set_info_box_windows(WWindow* unit_box, WWindow* hex_box);
// The hex box's size now, when there is one: the preferences keep it for the next start.
std::optional<WSize> hex_info_box_size();
