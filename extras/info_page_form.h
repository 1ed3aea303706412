#pragma once
// The window of one info page: the page's text or picture in the view layout, and its
// name, kind and file in the edit layout. It stays open beside the main window; closing
// it only hides it.

#include "extras/info_page_form_base.h"
#include "platform/wbitmap.h"
#include "platform/wfilepath.h"
#include "platform/wstatusbar.h"

class info_page : public __info_page_Base {
 public:
  // Opens the window for the slot in word_bytes[0] with the page file in dialog_caption
  // (empty for a new page); no owner: it stays beside the main window.
  bool create_form(WWindow* owner);
  // The window closes while the members its handlers use (the status bar) are still there.
  ~info_page() override { close_window(); }

  WFilePath picture_source;
  std::int32_t slot = 0;
  WRect open_rect;
  std::int32_t modified = 0;
  std::int32_t resize_count = 0;
  std::uint8_t layout_mode = 1;  // 1 edit layout, 2 view layout
  // What the window shows: a text page or a picture page.
  static constexpr std::uint8_t shows_text = 0;
  static constexpr std::uint8_t shows_picture = 1;
  std::uint8_t shown_kind = shows_text;
  WStatusBar status_bar;
  bool page_in_use = false;
  // The page file the window was last set up with; empty for a new page.
  WFilePath page_file;

  void set_up_page();
  void arrange_controls();
  void place_content_box(char kind);
  void load_text_page();
  void load_picture_page();

  bool window_close(WWindow& form, WObject& source, WEventData& event);
  bool window_resize(WWindow& form, WObject& source, WEventData& event);
  bool pagename_change(WWindow& form, WObject& source, WEventData& event);
  bool ok_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_click(WWindow& form, WObject& source, WEventData& event);
  bool small_cancel_click(WWindow& form, WObject& source, WEventData& event);
  bool loadpic_click(WWindow& form, WObject& source, WEventData& event);
  bool del_page_click(WWindow& form, WObject& source, WEventData& event);
  bool b1_click(WWindow& form, WObject& source, WEventData& event);
  bool b2_click(WWindow& form, WObject& source, WEventData& event);
  bool text_click(WWindow& form, WObject& source, WEventData& event);
  bool pic_click(WWindow& form, WObject& source, WEventData& event);
  bool textbox_change(WWindow& form, WObject& source, WEventData& event);
  bool show_text_status(WWindow& form, WObject& source, WEventData& event);
  bool textbox_lost_focus(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  WPictureBox* active_picbox() const;
  void show_picture();
  void set_modified();
  void lay_out_status_bar();
  // Moves and sizes the window by code: the size change counts once, as the window's own
  // would (the first one after a save or a discard does not mark the page).
  void move_window(int left, int top, int width, int height);
  void count_size_change();
  WFilePath slot_file(char kind) const;
  WBitmap picture_;  // the picture shown, at its own size
  bool moving_ = false;
  WSize known_size_{};
};
