// A box or dialog asked over a window that a modal form has opened over goes over that
// form: a window system raises a box's owner with the box, and a box owned by the window
// behind would bury the form the user works in.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/wcolordialog.h"
#include "platform/wcontrols.h"
#include "platform/wfiledialog.h"
#include "platform/wmessagebox.h"
#include "tests/support/ui_test.h"

namespace {

namespace MB = WMessageBox;

const wres::Dialog ID_behind_window{"ID_behind_window", "Behind", "8.MS Sans Serif", 0, 0, 200, 100,
                                    wres::Caption | wres::SysMenu, {}};
const wres::Dialog ID_outer_form{"ID_outer_form", "Outer", "8.MS Sans Serif", 0, 0, 120, 60,
                                 wres::Caption | wres::SysMenu, {}};
const wres::Dialog ID_inner_form{"ID_inner_form", "Inner", "8.MS Sans Serif", 0, 0, 80, 40,
                                 wres::Caption | wres::SysMenu, {}};

// The main window's part: a window that stays open while modal forms open over it.
class behind_window : public WModelessDialog {
 public:
  behind_window() { connect_form_events(); }
  ~behind_window() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_behind_window, owner); }
};

class modal_form : public WDialog {
 public:
  explicit modal_form(const wres::Dialog& resource) : resource_(resource) { connect_form_events(); }
  bool create_form(WWindow* owner) { return run_from(resource_, owner); }

 private:
  const wres::Dialog& resource_;
};

// Who each kind of box asked over `asked` is owned by, as the seam records it.
struct owners {
  std::string box, file, color;
  friend bool operator==(const owners&, const owners&) = default;
};
void PrintTo(const owners& o, std::ostream* out) {
  *out << "box '" << o.box << "' file '" << o.file << "' colour '" << o.color << "'";
}

class BoxOwner : public UiTest {
 protected:
  owners shown_over(WWindow* asked) {
    seam.answer(MB::IdOK);
    MB::show(asked, "Text", "Note", MB::OK | MB::Information);
    seam.cancel_file();
    WFileDialog file(WFileDialog::Open);
    file.set_title("Pick");
    file.show(asked);
    seam.cancel_color();
    WColorDialog color;
    color.show(asked);
    return owners{seam.boxes().back().owner.to_utf8(), seam.file_dialogs().back().owner.to_utf8(),
                  seam.color_dialogs().back().owner.to_utf8()};
  }
  // Opens the modal form over `owner`, runs `inside` while it is open, then closes it.
  void with_open(const wres::Dialog& resource, WWindow* owner, const std::function<void(WWindow&)>& inside) {
    seam.on_form(resource.name + 3, [&](FormDriver& f) {
      inside(f.form());
      f.close_box();
    });
    modal_form form(resource);
    form.create_form(owner);
  }
};

TEST_F(BoxOwner, ABoxAskedOverAWindowBehindAnOpenModalFormGoesOverTheTopmostForm) {
  behind_window behind;
  behind.create_form(nullptr);
  const owners by_behind{"behind_window", "behind_window", "behind_window"};
  const owners by_outer{"outer_form", "outer_form", "outer_form"};
  const owners by_inner{"inner_form", "inner_form", "inner_form"};
  const owners by_none{"", "", ""};

  EXPECT_EQ(shown_over(&behind), by_behind) << "no modal form open";
  with_open(ID_outer_form, &behind, [&](WWindow& outer) {
    EXPECT_EQ(shown_over(&behind), by_outer) << "over the window behind the form";
    EXPECT_EQ(shown_over(&outer), by_outer) << "over the form itself";
    EXPECT_EQ(shown_over(nullptr), by_none) << "a box with no owner keeps none";
    with_open(ID_inner_form, &outer, [&](WWindow& inner) {
      EXPECT_EQ(shown_over(&behind), by_inner) << "over the window behind both forms";
      EXPECT_EQ(shown_over(&outer), by_inner) << "over the form under the one on top";
      EXPECT_EQ(shown_over(&inner), by_inner);
    });
    EXPECT_EQ(shown_over(&behind), by_outer) << "the form on top has closed";
  });
  EXPECT_EQ(shown_over(&behind), by_behind) << "every modal form has closed";
}

}  // namespace
