// Whether the user has a menu, a pop-up or a modal window open: timed work that would take
// the screen from him (the start-up load) asks it, and waits while it is so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPoint>

#include "platform/wapp.h"
#include "platform/wwindow.h"
#include "tests/support/ui_test.h"

namespace {

const wres::Dialog ID_busy_form{"ID_busy_form", "Busy", "8.MS Sans Serif", 0, 0, 80, 40,
                                wres::Caption | wres::SysMenu, {}};

class busy_form : public WDialog {
 public:
  busy_form() { connect_form_events(); }
  bool create_form(WWindow* owner) { return run_from(ID_busy_form, owner); }
};

class MenuOrModalOpen : public UiTest {};

TEST_F(MenuOrModalOpen, WhileAMenuABoxOrAModalFormIsOpen) {
  EXPECT_FALSE(menu_or_modal_open()) << "nothing open";

  bool while_form = false;
  seam.on_form("busy_form", [&](FormDriver& f) {
    while_form = menu_or_modal_open();
    f.close_box();
  });
  busy_form form;
  form.create_form(nullptr);
  EXPECT_TRUE(while_form) << "a modal form";
  EXPECT_FALSE(menu_or_modal_open()) << "the form has closed";

  QMenu menu;
  menu.addAction("Item");
  menu.popup(QPoint(10, 10));
  QApplication::processEvents();
  EXPECT_TRUE(menu_or_modal_open()) << "a menu";
  menu.close();
  QApplication::processEvents();
  EXPECT_FALSE(menu_or_modal_open()) << "the menu has closed";

  QMessageBox box;
  box.setWindowModality(Qt::ApplicationModal);
  box.show();
  QApplication::processEvents();
  EXPECT_TRUE(menu_or_modal_open()) << "a box";
  box.hide();
  QApplication::processEvents();
  EXPECT_FALSE(menu_or_modal_open());
}

}  // namespace
