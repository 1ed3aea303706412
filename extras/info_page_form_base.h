/*
 * A base window class for the info-page dialog. The constructor connects the form's events and
 * ties each of the fourteen control pointers to its control id and name. The derived page window
 * then works through these pointers.
 */
#pragma once
// The info-page window: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"

class __info_page_Base : public WModelessDialog {
 public:
  __info_page_Base() {
    connect_form_events();
    bind_controls({{frame_1, 114, "frame_1"}, {pagename, 101, "pagename"}, {text, 109, "text"}, {pic, 110, "pic"},
                   {ok, 102, "ok"}, {cancel, 103, "cancel"}, {loadpic, 104, "loadpic"}, {del_page, 105, "del_page"},
                   {b1, 106, "b1"}, {b2, 107, "b2"}, {small_cancel, 108, "small_cancel"}, {textbox, 111, "textbox"},
                   {picbox, 112, "picbox"}, {real_size_picbox, 116, "real_size_picbox"}});
  }
  ~__info_page_Base() override { close_window(); }

  WFrame* frame_1 = nullptr;
  WTextBox* pagename = nullptr;
  WOptionButton* text = nullptr;
  WOptionButton* pic = nullptr;
  WCommandButton* ok = nullptr;
  WCommandButton* cancel = nullptr;
  WCommandButton* loadpic = nullptr;
  WCommandButton* del_page = nullptr;
  WCommandButton* b1 = nullptr;
  WCommandButton* b2 = nullptr;
  WCommandButton* small_cancel = nullptr;
  WTextBox* textbox = nullptr;
  WPictureBox* picbox = nullptr;
  WPictureBox* real_size_picbox = nullptr;

 protected:
  // Opens the window from the ID_info_page dialog table under the given owner, and returns whether
  // that succeeded.
  bool open_info_page(WWindow* owner);
  // Caps the page name at 30 characters and the page text at 1000. Sets the fonts and colours, and
  // makes cancel the button the Cancel key presses.
  void set_properties() override;
};
