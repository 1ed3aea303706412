#pragma once
// Program-wide values of the application and its main window. The values live in one
// app_state_values whose member initialisers are their start values; the two window
// pointers are the application's own and are not reset.

#include <cstdint>

#include "board/hex_geometry.h"
#include "data/interaction_state.h"
#include "platform/wgraphics.h"

class main_form;

extern main_form* app_main_form;  // the main window as the application sees it; null before and after
extern main_form* main_window;    // owner of message boxes and dialogs; null until start-up sets it

struct app_state_values {
  std::uint8_t map_drawing_enabled = 0;   // the map view may draw (clear during a full redraw or a load)
  std::uint8_t auto_close_state = 1;      // the piece-action form's auto-close box, remembered
  std::int32_t selected_hex = no_hex;     // the cell of the click a command acts on
  interaction_state_code saved_interaction_state = normal;  // the state a zoom returns to
  // The cursor over the map view, over the rest of the window, and the two of the program.
  WCursor map_cursor, frame_cursor, hand_cursor, zoom_cursor;
  std::int32_t mouse_view_point[2] = {0, 0};  // the last mouse point in the map view
  // The right click on the map being handled: the right-button menu's items act at its point.
  WEventData right_click_event;
  // The sizes (width, height) of the information boxes' images.
  std::int32_t hex_info_size[2] = {0, 0};
  std::int32_t unit_info_size[2] = {0, 0};
};

extern app_state_values app_state;

constinit inline std::uint8_t& map_drawing_enabled = app_state.map_drawing_enabled;
constinit inline std::uint8_t& auto_close_state = app_state.auto_close_state;
constinit inline std::int32_t& selected_hex = app_state.selected_hex;
constinit inline interaction_state_code& saved_interaction_state = app_state.saved_interaction_state;
constinit inline WCursor& map_cursor = app_state.map_cursor;
constinit inline WCursor& frame_cursor = app_state.frame_cursor;
constinit inline WCursor& hand_cursor = app_state.hand_cursor;
constinit inline WCursor& zoom_cursor = app_state.zoom_cursor;
constinit inline std::int32_t (&mouse_view_point)[2] = app_state.mouse_view_point;
constinit inline WEventData& right_click_event = app_state.right_click_event;
constinit inline std::int32_t (&hex_info_size)[2] = app_state.hex_info_size;
constinit inline std::int32_t (&unit_info_size)[2] = app_state.unit_info_size;

// Every value above back to its start value, the interaction state to normal.
void reset_app_state();
