#pragma once
// Asks the name of a converted version-1 game, board or symbol set. The conversion puts
// its kind into dialog_result (1 game, 2 board, 3 symbol set) and the name it proposes
// into v1_proposed_name; OK leaves the name typed in v1_entered_name. Closing the form
// any other way leaves v1_entered_name as it was.

#include "convert/rename_version1_file_form_base.h"
#include "platform/wstring.h"

extern WString v1_proposed_name;  // at most 47 characters
extern WString v1_entered_name;   // at most 50 characters

class RenameVersion1FileForm : public __RenameVersion1FileForm_Base {
 public:
  bool ok_click(WWindow& form, WObject& source, WEventData& event);
  // Whether the form was closed by OK.
  bool accepted() const { return accepted_; }

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  bool accepted_ = false;
};
