#pragma once
// The file pickers: eight small forms that each run the platform's file dialog while
// they are being created, store the chosen file in one of the current-file paths and
// close again. Their own window is never shown. The opener constructs one, calls
// create_form(owner), which returns when the picking is over, and reads dialog_result
// (1 a file was chosen, 0 cancelled or refused) and file_picked.
//
//   OpenOpsForm       open a saved game            -> game_file_path
//   OpsSaveFileName   save the game under a name   -> game_file_path, made ".OPS"
//   GetMapFileToLink  find the board of a game     -> map_file_path
//   OpenV1MapForm     a version-1 board to convert -> map_file_path
//   MapSaveFileName   save the board under a name  -> map_file_path, made ".MAP"
//   OpenMapForm       open a board                 -> map_file_path
//   OpenV1SymForm     a version-1 symbol set       -> symbol_set_path
//   OpenSymForm       open a symbol set            -> symbol_set_path

#include <cstdint>
#include <memory>

#include "platform/wfiledialog.h"
#include "platform/wfilepath.h"
#include "platform/wwindow.h"

extern std::int32_t file_picked;      // 1 when the last picking chose a file; cleared when one starts
extern WFilePath board_picker_start;  // the board pickers open in this path's drive and folder
extern std::int32_t dialog_left;      // where the board-link and conversion pickers stand;
extern std::int32_t dialog_top;       // both 0: each stands at its own place

struct file_picker_member;

// What the family shares: a window with no controls, never shown, which owns one
// file dialog and does its picking while it is being created.
class file_picker_form : public WDialog {
 public:
  ~file_picker_form() override { close_window(); }
  bool create_form(WWindow* owner);

  // The form's file dialog: made with the form, deleted with it.
  WFileDialog& file_dialog() const { return *file_dialog_; }

  // The chosen file is in use by another program: refuse it, and the dialog stays
  // open for another choice.
  bool share_violation(WWindow& form, WObject& source, WEventData& event);

 protected:
  explicit file_picker_form(const file_picker_member& member);
  bool create_controls(WWindow& form, WObject& source, WEventData& event) override;
  bool destroy_controls(WWindow& form, WObject& source, WEventData& event) override;
  void connect_control_events(bool connect) override;

 private:
  void place_window();
  void set_up_dialog();
  void pick();

  const file_picker_member& member_;
  std::unique_ptr<WFileDialog> file_dialog_;
};

// The generated bases: each names its dialog resource "ID_" + the form's name.
class __OpenOpsForm_Base : public file_picker_form { public: __OpenOpsForm_Base(); };
class __OpsSaveFileName_Base : public file_picker_form { public: __OpsSaveFileName_Base(); };
class __GetMapFileToLink_Base : public file_picker_form { public: __GetMapFileToLink_Base(); };
class __OpenV1MapForm_Base : public file_picker_form { public: __OpenV1MapForm_Base(); };
class __MapSaveFileName_Base : public file_picker_form { public: __MapSaveFileName_Base(); };
class __OpenMapForm_Base : public file_picker_form { public: __OpenMapForm_Base(); };
class __OpenV1SymForm_Base : public file_picker_form { public: __OpenV1SymForm_Base(); };
class __OpenSymForm_Base : public file_picker_form { public: __OpenSymForm_Base(); };

// The members have no handlers of their own: the family's are all they need.
class OpenOpsForm : public __OpenOpsForm_Base {};
class OpsSaveFileName : public __OpsSaveFileName_Base {};
class GetMapFileToLink : public __GetMapFileToLink_Base {};
class OpenV1MapForm : public __OpenV1MapForm_Base {};
class MapSaveFileName : public __MapSaveFileName_Base {};
class OpenMapForm : public __OpenMapForm_Base {};
class OpenV1SymForm : public __OpenV1SymForm_Base {};
class OpenSymForm : public __OpenSymForm_Base {};
