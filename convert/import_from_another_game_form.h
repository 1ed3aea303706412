#pragma once
// The game import form: it asks for another saved game as it opens, reads that game's
// classes and pieces, and on "Import Now" appends them to the current game with the
// symbol numbers and class links the user chose.

#include <vector>

#include "convert/import_from_another_game_form_base.h"
#include "data/game_data.h"
#include "platform/wfilepath.h"

class import_from_another_game_form : public __import_from_another_game_form_Base {
 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  bool change_source_click(WWindow&, WObject&, WEventData&);
  bool no_classes_click(WWindow&, WObject&, WEventData&);
  bool import_now_click(WWindow&, WObject&, WEventData&);
  bool cancel_click(WWindow&, WObject&, WEventData&);
  bool on_close(WWindow&, WObject&, WEventData&);

  // The file dialog; a file picked is read. Cancelled while opening, the form closes.
  void choose_source_game_file(bool opening);
  // 1 when the head and the five sections were read, else 0 after the error box.
  int read_other_game_file();

  WFilePath source_;
  std::vector<class_struct> classes_;  // empty: none loaded
  std::vector<piece_struct> pieces_;
};
