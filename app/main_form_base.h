#pragma once
// The main window's generated base: its controls, menus, status bar, timers and the
// screenshot's file dialog.

#include <array>
#include <memory>

#include "platform/wapp.h"
#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wfiledialog.h"
#include "platform/wmenu.h"
#include "platform/wscroll.h"
#include "platform/wstatusbar.h"

class __main_form_Base : public WModelessDialog {
 public:
  __main_form_Base();
  ~__main_form_Base() override;
  bool create_form(WWindow* owner);

  // The menu bar and the three pop-up menus. A menu's items are found by their ids
  // (main_menu->item(1005)).
  std::unique_ptr<WMenu> main_menu;
  std::unique_ptr<WPopupMenu> hammer_menu, right_button_menu, card_menu;
  // The sub-menus the menu-state refresh rewrites: Game > Map/Board Display Options >
  // Symbols Per Hex, and Game > Right Mouse Button Options.
  WMenu* symbols_per_hex_menu = nullptr;
  WMenu* right_button_options_menu = nullptr;
  // The nine game menus, from Edit to Cards, in their order on the bar (null where the bar
  // holds an item, Facing); they are taken off the bar while no game is loaded.
  std::array<WMenu*, 9> game_menus{};

  // The toolbar, in its order.
  WPictureButton* open_button = nullptr;
  WPictureButton* save_button = nullptr;
  WPictureButton* zoom_in_button = nullptr;
  WPictureButton* zoom_out_button = nullptr;
  WPictureButton* redraw_button = nullptr;
  WPictureButton* roll_die_button = nullptr;
  WPictureButton* comment_button = nullptr;
  WPictureButton* cycle_button = nullptr;
  WPictureButton* new_button = nullptr;
  WPictureButton* goto_button = nullptr;
  WPictureButton* ScreenShot = nullptr;
  WPictureButton* gen_1 = nullptr;
  WPictureButton* gen_2 = nullptr;
  WPictureButton* gen_3 = nullptr;
  WPictureButton* undo_button = nullptr;
  WPictureButton* ok_button = nullptr;

  WVScrollBar* vscroll_map = nullptr;
  WHScrollBar* hscroll_map = nullptr;
  WFrame* hex_info_box = nullptr;
  WFrame* unit_info_box = nullptr;
  WFrame* button_frame = nullptr;
  WFrame* mapscreen_frame = nullptr;  // the map view
  WFrame* map_border_frame = nullptr;
  WVSplitBar* vsplit_1 = nullptr;
  WHSplitBar* hsplit_1 = nullptr;
  WPictureBox* splash_screen = nullptr;

  std::unique_ptr<WStatusBar> status_bar;
  std::unique_ptr<WTimer> autosave_timer, startup_timer;
  std::unique_ptr<WFileDialog> screen_save_dialog;

 protected:
  // The menus, the status bar and what the table cannot hold; then the form's own set-up.
  void set_properties() override;
  // The toolbar in its order, then the bars, the boxes and the frames.
  void set_tab_order() override;
  bool destroy_controls(WWindow& form, WObject& source, WEventData& event) override;
};
