/*
 * Declares the base of the piece-actions form: a WDialog with pointers to its controls, a timer
 * and an owned pop-up menu. The constructor binds each pointer to a control id from the layout in
 * unitactions_form_base.cpp. create_form opens the window from that layout, and set_properties
 * gives the labels their fonts and loads the menu. The derived form answers the events of these
 * members.
 */
#pragma once
// The piece-actions form: its window, controls, timer and row pop-up menu.

#include <memory>

#include "platform/wapp.h"
#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wgrid.h"
#include "platform/wmenu.h"

// The pop-up menu's commands.
inline constexpr int piece_menu_not_hidden = 10000;
inline constexpr int piece_menu_info_hidden = 10001;
inline constexpr int piece_menu_fully_hidden = 10002;
inline constexpr int piece_menu_for_all = 10003;
inline constexpr int piece_menu_to_top = 10005;

class __unitactions_Base : public WDialog {
 public:
  __unitactions_Base() {
    connect_form_events();
    // Each id here must be the same as that control's id in the control list of
    // unitactions_form_base.cpp.
    bind_controls({{frame_1, 114, "frame_1"},         {label_1, 102, "label_1"},
                   {label_2, 103, "label_2"},         {sort_button, 117, "sort_button"},
                   {ok_button, 109, "ok_button"},     {frame_3, 116, "frame_3"},
                   {grid, 111, "grid"},               {flip_button, 104, "flip_button"},
                   {move_button, 105, "move_button"}, {attack_button, 106, "attack_button"},
                   {defend_button, 107, "defend_button"}, {add_unit_button, 108, "add_unit_button"},
                   {remove_unit_button, 110, "remove_unit_button"}, {sel_all_button, 113, "sel_all_button"},
                   {auto_close, 112, "auto_close"}});
  }
  ~__unitactions_Base() override { close_window(); }
  // The window is resizable when the resizable-forms preference is on as it opens.
  bool create_form(WWindow* owner);

  WFrame* frame_1 = nullptr;
  WLabel* label_1 = nullptr;
  WLabel* label_2 = nullptr;
  WPictureButton* sort_button = nullptr;
  WPictureButton* ok_button = nullptr;
  WFrame* frame_3 = nullptr;
  WGrid* grid = nullptr;
  WPictureButton* flip_button = nullptr;
  WPictureButton* move_button = nullptr;
  WPictureButton* attack_button = nullptr;
  WPictureButton* defend_button = nullptr;
  WPictureButton* add_unit_button = nullptr;
  WPictureButton* remove_unit_button = nullptr;
  WPictureButton* sel_all_button = nullptr;
  WCheckBox* auto_close = nullptr;

  // The derived form counts grid clicks only once this has fired, 500 ms after the form opens.
  WTimer timer;
  // Made and loaded in set_properties, and null until then.
  std::unique_ptr<WPopupMenu> popup_menu;

 protected:
  void set_properties() override;
};
