// A key whose handler moves the focus is not handled a second time by the window that
// has the focus afterwards.
#include <gtest/gtest.h>

#include "platform/wcontrols.h"
#include "platform/wkeys.h"
#include "tests/support/ui_test.h"

namespace {

const wres::Dialog ID_focus_probe{"ID_focus_probe", "Keys", "8.MS Sans Serif", 0, 0, 120, 40,
                                  wres::Caption | wres::SysMenu,
                                  {{101, wres::CommandButton, "OK", 5, 5, 40, 14, wres::TabStop}}};

class focus_probe : public WForm {
 public:
  focus_probe() {
    connect_form_events();
    bind_controls({{ok_button, 101, "ok_button"}});
  }
  ~focus_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_focus_probe, owner); }
  WCommandButton* ok_button = nullptr;
  int form_keys = 0, button_keys = 0;

 protected:
  void connect_control_events(bool connect) override {
    if (!connect) return;
    // The button passes its keys to the form's own key handling, which takes the focus
    // back from the button, as the main window's commands do.
    ok_button->connect(KeyDownEvent, {}, [this](WObject&, WEventData&) {
      ++button_keys;
      set_focus();
      return false;
    });
    WObject::connect(KeyDownEvent, {}, [this](WObject&, WEventData&) {
      ++form_keys;
      return true;
    });
  }
};

class KeyFocus : public UiTest {};

TEST_F(KeyFocus, AKeyWhoseHandlerMovedTheFocusRunsOnce) {
  focus_probe probe;
  probe.create_form(nullptr);
  deliver_window_events();
  FormDriver f(probe);
  f["ok_button"].press_key('U');
  EXPECT_EQ(probe.button_keys, 1);
  EXPECT_EQ(probe.form_keys, 0) << "offered on to the form, the key would run a second command";
  f.press_key('U');  // the form has the focus now: its own key
  EXPECT_EQ(probe.form_keys, 1);
}

}  // namespace
