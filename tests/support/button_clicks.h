#pragma once
// The clicks of a form's buttons (command and picture buttons, check boxes and option
// buttons), caught before the form's own handlers see them and recorded by name, for as
// long as the catcher lives: a test sees which button a key pressed without the button
// doing it (deleting, closing the form).

#include <string>
#include <vector>

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wwindow.h"

inline bool is_button(const WControl* c) {
  return dynamic_cast<const WCommandButton*>(c) || dynamic_cast<const WPictureButton*>(c) ||
         dynamic_cast<const WCheckBox*>(c) || dynamic_cast<const WOptionButton*>(c);
}

class ButtonClicks {
 public:
  // The form's buttons, or those of them that show when `shown_only`.
  explicit ButtonClicks(WFormWindow& form, bool shown_only = false) {
    catcher_.target = &token_;
    for (WControl* c : form.controls())
      if (is_button(c) && (!shown_only || c->visible())) {
        buttons_.push_back(c);
        c->connect(ClickEvent, catcher_, [this](WObject& source, WEventData&) {
          pressed.push_back(source.name().to_utf8());
          return true;
        });
      }
  }
  ~ButtonClicks() {
    for (WControl* b : buttons_) b->disconnect(ClickEvent, catcher_);
  }
  ButtonClicks(const ButtonClicks&) = delete;
  ButtonClicks& operator=(const ButtonClicks&) = delete;

  const std::vector<WControl*>& buttons() const { return buttons_; }
  std::vector<std::string> pressed;  // the names of the buttons clicked, in order

 private:
  int token_ = 0;
  WObject::Key catcher_;
  std::vector<WControl*> buttons_;
};
