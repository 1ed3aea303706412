#pragma once
// The five default folders (pictures, sounds, saved games, player pictures, video clips):
// typed into their boxes, which OK checks and stores before writing the default-folders
// file, or picked with a Change button, which takes effect at once.

#include <array>

#include "extras/set_default_dirs_form_base.h"
#include "platform/wfiledialog.h"
#include "platform/wfilepath.h"

class set_default_dirs_form : public __set_default_dirs_form_Base {
 public:
  set_default_dirs_form();

  bool change_click(WWindow& form, WObject& source, WEventData& event);
  bool pictures_lost_focus(WWindow& form, WObject& source, WEventData& event);
  bool ok_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  // One folder: its box, its button, where it is kept, and what the form says of it.
  struct folder_row {
    WTextBox* box;
    WCommandButton* button;
    WFilePath* folder;
    const char* title;
    const char* filter;
    const char* pattern;
    const char* missing;  // the text of "Path Does not exist"
  };
  // In the order OK checks them: pictures, sounds, saved games, player pictures, video.
  std::array<folder_row, 5> rows() const;
  WFilePath folder_in_box(const folder_row& row) const;

  WFileDialog picker_;
};
