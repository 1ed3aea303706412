#pragma once
// Menus: a form's menu bar with its sub-menus and items, pop-up menus, and the
// accelerator keys that run menu items.
//
// The user's choice of an item raises ClickEvent on the item, and moving onto it raises
// SelectEvent. The menu bar raises InitMenuEvent each time the user opens it, before its
// first menu drops down (moving from one menu of the open bar to the next is the same
// opening); a pop-up menu raises InitPopupMenuEvent before it shows. What code changes
// (check marks, greying, texts, entries taken off and put back) raises nothing.

#include <memory>
#include <optional>
#include <vector>

#include "platform/wevents.h"
#include "platform/wres.h"
#include "platform/wstring.h"

class WFormWindow;
class WMenu;
class WWindow;

// A menu item. It stays with its menu, and keeps its handlers, also while it is taken
// off the menu, until the menu goes.
class WMenuItem : public WObject {
 public:
  ~WMenuItem() override;

  int id() const { return id_; }
  const WString& text() const { return text_; }
  void set_text(const WString& text);
  bool checked() const { return checked_; }
  void set_checked(bool on = true);
  // A greyed item shows, but the user cannot choose it.
  bool enabled() const { return enabled_; }
  void enable(bool on = true);
  void disable() { enable(false); }
  // Shown in the form's status bar while the pointer is on the item.
  const WString& hint() const { return hint_; }
  void set_hint(const WString& hint) { hint_ = hint; }

  // The menu the item belongs to, and whether it is on that menu now.
  WMenu* menu() const { return menu_; }
  bool on_menu() const;

  // The platform side; only the layer and its tests look inside.
  struct Native;
  Native* native() const { return native_.get(); }

 private:
  friend class WMenu;
  WMenuItem(WMenu* menu, int id, const WString& text);
  // The user chose the item: ClickEvent, unless it is greyed.
  void chosen();
  void show_text();

  WMenu* menu_;
  int id_;
  WString text_, hint_;
  WString key_name_;  // the accelerator shown beside the text
  bool checked_ = false;
  bool enabled_ = true;
  std::unique_ptr<Native> native_;
};

// A menu: a form's menu bar, one of its sub-menus, or a pop-up menu (WPopupMenu). Its
// entries are items, separators and sub-menus, counted by position from 0.
class WMenu : public WObject {
 public:
  WMenu();
  ~WMenu() override;

  // Builds the menu from its table (a menu bar, or a pop-up menu for WPopupMenu); false
  // when it was built already. Its name becomes the table's name.
  bool load(const wres::Menu& res);
  // The keys that run the bar's items as a click does, while the bar's form is the
  // active window. They act before the form and its controls see the key, so none of
  // them reaches their KeyDownEvent handlers, also when the item is greyed (it then does
  // nothing). Other keys, Ctrl with them, go on to the form as before.
  void load_accelerators(const wres::Accelerators& res);
  // Makes this menu bar the form's, above its client area: the client area keeps its
  // size and its coordinates, and the window grows by the bar. False when the menu is
  // not a built menu bar or already has a form.
  bool attach(WFormWindow& form);
  WFormWindow* form() const;

  // The item with the id, in this menu or its sub-menus, also while it is taken off its
  // menu; null when there is none.
  WMenuItem* item(int id) const;
  // The entries now on the menu.
  int count() const;
  WMenuItem* item_at(int position) const;  // null for a separator or a sub-menu
  WMenu* sub_menu(int position) const;     // null for an item or a separator
  bool separator_at(int position) const;

  // A sub-menu's text, as its entry in the menu above shows it.
  WString text() const;
  void set_text(const WString& text);
  // The menu this sub-menu belongs to; null for a menu bar or a pop-up menu.
  WMenu* parent() const { return parent_; }

  // Greys (false) or enables (true) the entry at the position; a greyed sub-menu does
  // not open. Nothing for a position past the end.
  void enable_entry(int position, bool on = true);
  bool entry_enabled(int position) const;
  // Takes the entry at the position off the menu; its item or sub-menu stays, with its
  // handlers, to be put back.
  bool remove_entry(int position);
  // Puts an item or a sub-menu of this menu back on it before the entry at the position
  // (-1, or a position past the end: at the end). False for one of another menu; one
  // that is on the menu already moves.
  bool insert_entry(int position, WMenuItem& item);
  bool insert_entry(int position, WMenu& sub_menu);
  // Takes this menu's item with the id off the menu; false when it is not on it.
  bool remove_item(int id);
  // Puts this menu's item with the id at the end of the menu with the text, or makes a
  // new item there when the menu has none with the id.
  WMenuItem* append_item(int id, const WString& text);
  // Shows the changes at once (the platform shows them when the menu next draws anyway).
  void redraw();

  // The platform side; only the layer and its tests look inside.
  struct Native;
  Native* native() const { return native_.get(); }

 protected:
  enum class Kind { Bar, Sub, Popup };
  explicit WMenu(Kind kind);

 private:
  friend class WMenuItem;
  friend class WPopupMenu;
  WMenu* root();
  void build(const std::vector<wres::MenuItem>& entries);
  void watch(WMenu& sub_menu);
  WMenuItem* make_item(int id, const WString& text);
  WMenuItem* own_item(const void* action) const;
  // The user opened a menu of the bar; a menu of the bar closed (the bar may have).
  void menu_opened();
  void menu_closed();
  void check_closed();
  // The user moved onto an entry of this menu.
  void hovered(const void* action);
  void show_hint(const WMenuItem* item);
  void install_accelerators();
  void run_accelerator(int id);

  Kind kind_;
  WMenu* parent_ = nullptr;
  WString text_;
  std::vector<std::unique_ptr<WMenuItem>> items_;
  std::vector<std::unique_ptr<WMenu>> sub_menus_;
  std::vector<wres::Accelerator> accelerators_;
  bool open_ = false;                    // a menu bar the user has opened and not yet closed
  const void* last_hovered_ = nullptr;   // the entry the user last moved onto while open
  std::unique_ptr<Native> native_;
};

// A menu that drops at the mouse pointer or at a point, on the program's request.
class WPopupMenu : public WMenu {
 public:
  WPopupMenu();

  // Raises InitPopupMenuEvent, shows the menu at the mouse pointer (or at a point of the
  // owner, in its client coordinates) and waits for the user; when the user chose an
  // item, its ClickEvent runs before this returns. The id of the item chosen, 0 when the
  // user closed the menu without a choice.
  int show(WWindow& owner);
  int show(WWindow& owner, WPoint point);

 private:
  int show_at(WWindow& owner, std::optional<WPoint> point);
};
