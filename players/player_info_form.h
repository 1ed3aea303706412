#pragma once
// The player editor: creates a player (dialog_result the number of players) or edits one
// (dialog_result its index). dialog_result comes back as the player saved, or -1 when
// the editor closed without saving.

#include <cstdint>

#include "files/player_pictures.h"
#include "platform/wbitmap.h"
#include "platform/wfilepath.h"
#include "players/player_info_form_base.h"

class player_info_form : public __player_info_form_Base {
 public:
  // Runs the editor; false when its window could not be made.
  bool create_form(WWindow* owner);

  bool combo_1_select(WWindow& form, WObject& source, WEventData& event);
  bool frame_1_paint(WWindow& form, WObject& source, WEventData& event);
  bool sort_syms_click(WWindow& form, WObject& source, WEventData& event);
  bool change_pass_click(WWindow& form, WObject& source, WEventData& event);
  bool use_pass_click(WWindow& form, WObject& source, WEventData& event);
  bool ignored_click(WWindow& form, WObject& source, WEventData& event);
  bool browse_click(WWindow& form, WObject& source, WEventData& event);
  bool cb_1_click(WWindow& form, WObject& source, WEventData& event);
  bool cb_2_click(WWindow& form, WObject& source, WEventData& event);
  bool cb_3_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  void fill_symbol_lists();
  void fill_symbol_combo();
  // The unit symbol chosen in combo_1; 30001 when none.
  std::int32_t selected_symbol() const;
  void select_symbol(std::int32_t symbol);
  void paint_preview();
  // Asks for a picture file; false when the user cancelled.
  bool choose_picture_file();
  // Loads picture_path into the picture box (copying a picture from elsewhere into the
  // game's folder); with `ask`, a missing file offers to browse for it.
  void load_picture(bool ask);

  std::int32_t player_index = -1;
  bool had_password = false;
  bool picture_set = false;
  WString new_password;
  WFilePath picture_path;
  static constexpr std::int32_t no_preview = 63001;
  std::int32_t preview_symbol = no_preview;
  bool saved = false;
};
