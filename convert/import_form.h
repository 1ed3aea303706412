#pragma once
// The class text import form: the user picks a text file of class data, delimited or in
// fixed-width columns, and appends its classes to the game's or puts them in place of
// all of them. A delimited file may first lose its quote marks on disk. The classes as
// they were are kept until the import ends, so that it can be taken back when it meets
// errors, or when pieces would be left naming classes that no longer exist.

#include <string_view>

#include "convert/class_text_parser.h"
#include "convert/import_form_base.h"
#include "platform/wfilepath.h"

class import_form : public __import_form_Base {
 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  bool new_file_click(WWindow&, WObject&, WEventData&);
  bool ok_click(WWindow&, WObject&, WEventData&);
  bool cancel_click(WWindow&, WObject&, WEventData&);

  void import_separated_classes(char delimiter);
  void import_fixed_width_classes();
  void strip_quote_marks();
  void import_classes(class_text_layout layout, char delimiter);

  WFilePath chosen_;
};

// What the game can hold of a class read from outside: its unit symbols, players and
// facing sets.
class_text_limits current_class_limits();
