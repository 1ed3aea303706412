// Menus: a form's menu bar over its client area, with sub-menus, check marks, greyed
// entries, entries taken off and put back and accelerator keys; pop-up menus through the
// seam; the status bar with its parts and the menu hints.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSizeGrip>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/native.h"
#include "platform/wcontrols.h"
#include "platform/wkeys.h"
#include "platform/wmenu.h"
#include "platform/wstatusbar.h"
#include "tests/support/ui_test.h"

namespace {

using Log = std::vector<std::string>;

// What the program's menu bar has, in small: separators, a checked and a greyed item, a
// greyed sub-menu, sub-menus three deep, items with hints, an item on the bar itself and
// the placeholders of the recent games.
const wres::Menu ID_probe_menu{"ID_probe_menu", {
    {"&File", {
        {1001, "&New Game..."},
        wres::Separator,
        {1003, "&Open..."},
        {1005, "&Save", wres::MenuGrayed},
        wres::Separator,
        {1008, "E&xit"},
        wres::Separator,
        {1010, "file1"},
        {1011, "file2"},
    }},
    {"&Game", {
        {1069, "&Sound On", wres::MenuChecked},
        {1070, "S&ound Off"},
        wres::Separator,
        {"Map/Board Display Options", {
            {"Symbols Per Hex", {
                {"Zoom 1", {
                    {1038, "1 (Inside Hex)"},
                    wres::Separator,
                    {1042, "Overlay Stack on Pieces", 0, "Draw stack symbol on top of pieces"},
                }},
            }},
            {1056, "&Grid Display", 0, "The grid symbol is set in the Map/Board Editor"},
            {1057, "Show Hexlines"},
        }},
        {"Locked", {{1090, "Redraw Map"}}, wres::MenuGrayed},
    }},
    {1026, "F&acing"},
    {"&Help", {{1162, "&About"}}},
}};

// Positions of the bar's entries. File is 0, Game 1, the Facing item 2 and Help 3, so the item
// standing on the bar itself counts as an entry when indexing.
constexpr int kFileMenu = 0, kGameMenu = 1, kHelpMenu = 3;
// Every command id of ID_probe_menu at any depth, including the Facing item on the bar;
// log_menu_events asserts that each one is found through the bar.
const std::vector<int> kItemIds = {1001, 1003, 1005, 1008, 1010, 1011, 1069, 1070, 1038,
                                   1042, 1056, 1057, 1090, 1026, 1162};

// Ctrl+N, Ctrl+O and Ctrl+S map to New Game, Open and Save; the accelerator test relies on Save
// starting greyed from the menu resource.
const wres::Accelerators ID_PROBE_MENU{"ID_PROBE_MENU", {
    {'N', ControlFlag, 1001}, {'O', ControlFlag, 1003}, {'S', ControlFlag, 1005}}};

// The view follows the window's size; the notes keep their distance to the foot.
const wres::Dialog ID_menu_probe{"ID_menu_probe", "Menus", "8.MS Sans Serif", 0, 0, 320, 120,
                                 wres::Caption | wres::SysMenu | wres::SizingFrame,
                                 {{101, wres::Frame, "", 0, 0, 320, 100, wres::GreyRect, {0, 0, 100, 100}},
                                  {102, wres::Label, "Notes", 4, 104, 60, 10, 0, {0, 100, 0, 0}}}};

// A modeless form with a menu bar and a status bar, made after its controls or before them.
class menu_probe : public WModelessDialog {
 public:
  // Picks when make_bars runs. None gives a form without bars, which the first test measures
  // against; the other two build the bars in create_controls or form_created.
  enum Bars { None, AfterControls, BeforeControls };
  // size_grip goes straight to WStatusBar::create; the status bar test expects a QSizeGrip exactly
  // when it is true.
  explicit menu_probe(Bars bars = AfterControls, bool size_grip = true) : bars_(bars), size_grip_(size_grip) {
    connect_form_events();
    // Binds the two member pointers to controls 101 and 102 of ID_menu_probe under the names
    // "view" and "notes".
    bind_controls({{view, 101, "view"}, {notes, 102, "notes"}});
  }
  // The members main_menu and status_bar are destroyed only after this body, so the bars still
  // exist while the window closes.
  ~menu_probe() override { close_window(); }
  // Opened with no owner; the bars are made by one of the two hooks below, depending on bars_.
  bool create_form() { return open_from(ID_menu_probe, nullptr); }

  WFrame* view = nullptr;
  WLabel* notes = nullptr;
  // Owned by the form, but a menu handler may reset it; form_menu_bar then reports null.
  std::unique_ptr<WMenu> main_menu;
  std::unique_ptr<WStatusBar> status_bar;

 protected:
  // Making the bars before the base builds the controls must still place each control in client
  // coordinates, as the first test checks for both orders.
  bool create_controls(WWindow& form, WObject& source, WEventData& event) override {
    if (bars_ == BeforeControls) make_bars();
    return WModelessDialog::create_controls(form, source, event);
  }
  void form_created() override {
    // form_created runs once the window and its controls exist, so here the bars are added to a
    // finished form.
    if (bars_ == AfterControls) make_bars();
  }

 private:
  // The status bar first, then the menu loaded from its resource, given its key table and
  // attached; attaching is what form_menu_bar reports.
  void make_bars() {
    status_bar = std::make_unique<WStatusBar>();
    status_bar->create(*this, size_grip_);
    main_menu = std::make_unique<WMenu>();
    main_menu->load(ID_probe_menu);
    main_menu->load_accelerators(ID_PROBE_MENU);
    main_menu->attach(*this);
  }
  Bars bars_;
  bool size_grip_;
};

// Logs "id:Click" and "id:Select" of every item, and "Init" of the bar.
void log_menu_events(WMenu& menu, Log& log) {
  // Each id gets a Click and a Select handler; the lambdas hold log by reference, so the log must
  // outlive the menu's use.
  for (int id : kItemIds) {
    WMenuItem* item = menu.item(id);
    // ASSERT_NE in this void helper returns from the helper only, so a missing id leaves later
    // items and the Init handler unconnected.
    ASSERT_NE(item, nullptr) << id;
    for (WEventId event : {ClickEvent, SelectEvent})
      item->connect(event, {}, [&log, id, event](WObject&, WEventData&) {
        log.push_back(std::to_string(id) + (event == ClickEvent ? ":Click" : ":Select"));
        // Returning false leaves the event unhandled, so logging never changes what the menu does
        // next.
        return false;
      });
  }
  // One "Init" per opening of the bar; the hint test counts it to show that hovering across items
  // stays one opening.
  menu.connect(InitMenuEvent, {}, [&log](WObject&, WEventData&) {
    log.push_back("Init");
    return false;
  });
}

// Keeps only the ":Click" entries, in their order, so checks on clicks ignore Select and Init
// entries.
Log clicks_only(const Log& log) {
  Log out;
  for (const auto& entry : log)
    if (entry.ends_with(":Click")) out.push_back(entry);
  return out;
}

// The menus of the bar that are open.
int open_menus(const menu_probe& form) {
  // Counts every visible QMenu under the bar, nested ones included; with File open and nothing
  // below it the result is 1.
  int open = 0;
  std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
    for (QAction* a : actions)
      if (a->menu()) {
        open += a->menu()->isVisible();
        walk(a->menu()->actions());
      }
  };
  walk(qt_menu_bar(*form.main_menu)->actions());
  return open;
}

// Maps w's top-left corner into in's coordinates and pairs it with w's size, giving left, top,
// width and height in the host's pixels.
WRect widget_rect(const QWidget* w, const QWidget* in) {
  QPoint at = w->mapTo(in, QPoint(0, 0));
  return WRect{at.x(), at.y(), w->width(), w->height()};
}

// Menu tests run on the UiTest fixture, whose seam scripts pop-up choices.
class Menus : public UiTest {};

// ---- the bars around the client area --------------------------------------------------------

TEST_F(Menus, TheBarsLieAroundAClientAreaThatKeepsTheTablesSizeAndCoordinates) {
  menu_probe plain(menu_probe::None);
  plain.create_form();
  // The reference layout: the view's 320x100 dialog units in pixels, and a client area as tall as
  // the whole 120-unit dialog.
  const WRect view_place = plain.dialog_to_pixels(0, 0, 320, 100);
  const WSize client{view_place.width, plain.dialog_to_pixels(0, 0, 320, 120).height};
  ASSERT_EQ(plain.client_size(), client);

  // Both build orders must give the same client area and control places as the form without bars.
  for (auto order : {menu_probe::AfterControls, menu_probe::BeforeControls}) {
    SCOPED_TRACE(order == menu_probe::AfterControls ? "bars made after the controls" : "bars made before them");
    menu_probe form(order);
    form.create_form();
    QWidget* host = qt_widget(form);
    QWidget* bar = qt_menu_bar(*form.main_menu);
    QWidget* foot = qt_widget(*form.status_bar);
    ASSERT_TRUE(host && bar && foot);
    // The form reports the bars that make_bars attached.
    EXPECT_EQ(form.form_menu_bar(), form.main_menu.get());
    EXPECT_EQ(form.form_status_bar(), form.status_bar.get());

    // The controls stand where the table puts them, in client coordinates, as without bars.
    EXPECT_EQ(form.client_size(), client);
    EXPECT_EQ(form.view->rect(), view_place);
    EXPECT_EQ(form.notes->rect(), plain.notes->rect());
    // On the window: the menu bar on top, the client area below it, the status bar below that.
    const WRect bar_place = widget_rect(bar, host), foot_place = widget_rect(foot, host);
    // Stacking, traced: with a 20-pixel bar, a 240-pixel client area and a 22-pixel status bar,
    // the view's top is 20, the foot's top 260 and the host 282 high.
    EXPECT_EQ(bar_place.top, 0);
    EXPECT_GT(bar_place.height, 0);
    EXPECT_GT(foot_place.height, 0);
    EXPECT_EQ(widget_rect(qt_widget(*form.view), host).top, bar_place.bottom());
    EXPECT_EQ(foot_place.top, bar_place.bottom() + client.height);
    EXPECT_EQ(host->height(), bar_place.height + client.height + foot_place.height);
    EXPECT_EQ(foot_place.width, host->width());

    // A larger window: the client area takes the whole change, and the resize rules act on it.
    Log sizes;
    // The event reports the client area's new size, not the window's, as the last entry checked
    // below shows.
    form.connect(ResizeEvent, {}, [&sizes](WObject&, WEventData& ev) {
      sizes.push_back(std::to_string(ev.new_rect.width) + "x" + std::to_string(ev.new_rect.height));
      return false;
    });
    const WRect outer = form.rect();
    // The window grows by 40x30 and the client area by the same, so both bars keep their heights.
    form.resize(outer.width + 40, outer.height + 30);
    EXPECT_EQ(form.client_size(), (WSize{client.width + 40, client.height + 30}));
    // The view's rule {0, 0, 100, 100} takes the whole change, 40 wider and 30 taller; the notes'
    // rule {0, 100, 0, 0} moves their top 30 down.
    EXPECT_EQ(form.view->rect(), (WRect{0, 0, view_place.width + 40, view_place.height + 30}));
    EXPECT_EQ(form.notes->rect().top, plain.notes->rect().top + 30);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), std::to_string(client.width + 40) + "x" + std::to_string(client.height + 30));
    // The status bar stays at the window's foot after the resize.
    EXPECT_EQ(widget_rect(foot, host).bottom(), host->height());
  }
}

TEST_F(Menus, TheMenuBarAndTheStatusBarShowTheirTexts) {
  menu_probe form;
  form.create_form();
  // Part 0 ends at 80 pixels; -1 makes the last part reach the bar's right edge.
  form.status_bar->set_parts({80, -1});
  form.status_bar->set_text(0, "Normal Mode");
  FormDriver f(form);
  EXPECT_EQ(f.menu_titles(), (std::vector<WString>{"&File", "&Game", "F&acing", "&Help"}));

  QWidget* host = qt_widget(form);
  QImage shot = host->grab().toImage();
  // True when any pixel of the area differs from its top-left pixel; an area of one colour counts
  // as nothing drawn.
  auto drawn_on = [&](const QRect& area) {
    const QRgb first = shot.pixel(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (shot.pixel(x, y) != first) return true;
    return false;
  };
  QMenuBar* bar = qt_menu_bar(*form.main_menu);
  QAction* file = bar->actions().front();
  // Shrinking the title's area by 2 pixels on each side keeps its frame out of the check.
  EXPECT_TRUE(drawn_on(bar->actionGeometry(file).adjusted(2, 2, -2, -2))) << "the title File is drawn";
  QWidget* foot = qt_widget(*form.status_bar);
  WRect part = form.status_bar->part_rect(0);
  // part_rect is in the status bar's coordinates, so the foot's place in the host is added, then 3
  // pixels trimmed from each side.
  QRect inside(foot->x() + part.left + 3, foot->y() + 3, part.width - 6, part.height - 6);
  EXPECT_TRUE(drawn_on(inside)) << "the first part's text is drawn";
}

// ---- the notification rule ------------------------------------------------------------------

TEST_F(Menus, ChangesByCodeRaiseNothingAndShowAsTheUserSeesThem) {
  menu_probe form;
  form.create_form();
  WMenu& bar = *form.main_menu;
  WMenu& file = *bar.sub_menu(kFileMenu);
  WMenu& game = *bar.sub_menu(kGameMenu);
  WMenu& display = *game.sub_menu(3);
  WMenu& symbols = *display.sub_menu(0);
  Log log;
  log_menu_events(bar, log);
  FormDriver f(form);

  // What changes, the change made by code, and a check of what the user sees; a null check only
  // asserts that nothing was raised.
  struct Change {
    const char* what;
    std::function<void()> change;
    std::function<bool()> shows;
  };
  // The changes run in this order and build on each other: 1010 is taken off before 1012 is
  // appended, and Game comes off before it is put back.
  const std::vector<Change> changes = {
      {"check an item", [&] { bar.item(1070)->set_checked(); }, [&] { return f.menu_item(1070).checked(); }},
      {"uncheck a checked item", [&] { bar.item(1069)->set_checked(false); },
       [&] { return !f.menu_item(1069).checked(); }},
      {"enable a greyed item", [&] { bar.item(1005)->enable(); }, [&] { return f.menu_item(1005).enabled(); }},
      {"grey an item", [&] { bar.item(1057)->disable(); }, [&] { return !f.menu_item(1057).enabled(); }},
      {"rewrite a text", [&] { bar.item(1056)->set_text("&Grid Display Off"); },
       [&] { return f.menu_item(1056).text() == "&Grid Display Off"; }},
      {"rewrite a sub-menu's text", [&] { symbols.set_text("Symbols per Hex: 1/4/1C"); },
       [&] { return qt_menu(symbols)->title() == "Symbols per Hex: 1/4/1C"; }},
      {"take an item off", [&] { file.remove_item(1010); }, [&] { return !f.menu_item(1010).shown(); }},
      {"append an item", [&] { file.append_item(1012, "/games/b.ops"); },
       [&] { return f.menu_item(1012).shown() && f.menu_item(1012).text() == "/games/b.ops"; }},
      {"take the game menu off the bar", [&] { bar.remove_entry(kGameMenu); },
       [&] { return f.menu_titles() == std::vector<WString>{"&File", "F&acing", "&Help"}; }},
      {"put it back", [&] { bar.insert_entry(kGameMenu, game); },
       [&] { return f.menu_titles() == std::vector<WString>{"&File", "&Game", "F&acing", "&Help"}; }},
      {"grey a menu of the bar", [&] { bar.enable_entry(kHelpMenu, false); },
       // The menu greys; its item keeps its own state.
       [&] { return !qt_menu_bar(bar)->actions()[kHelpMenu]->isEnabled() && f.menu_item(1162).enabled(); }},
      {"redraw the bar", [&] { bar.redraw(); }, nullptr},
  };
  for (const Change& c : changes) {
    c.change();
    if (c.shows) {
      EXPECT_TRUE(c.shows()) << c.what;
    }
    // No change by code may raise Click, Select or Init; clearing after each change keeps every
    // failure tied to its own change.
    EXPECT_EQ(log, Log{}) << c.what;
    log.clear();
  }
  // No change by code opened a menu.
  EXPECT_EQ(open_menus(form), 0);
}

TEST_F(Menus, EntriesTakenOffComeBackWhereTheyArePutWithTheirHandlers) {
  menu_probe form;
  form.create_form();
  WMenu& bar = *form.main_menu;
  WMenu* game = bar.sub_menu(kGameMenu);
  // Position 2 of the bar is an item, not a sub-menu, so it is fetched with item_at.
  WMenuItem* facing = bar.item_at(2);
  WMenu* help = bar.sub_menu(kHelpMenu);
  ASSERT_TRUE(game && facing && help);
  EXPECT_EQ(facing->id(), 1026);
  Log log;
  log_menu_events(bar, log);
  FormDriver f(form);

  // The game menus come off (always from position 1) and go back in order.
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(bar.remove_entry(1));
  EXPECT_EQ(f.menu_titles(), (std::vector<WString>{"&File", "&Help"}));
  EXPECT_FALSE(facing->on_menu());
  EXPECT_EQ(bar.sub_menu(1), help);
  // Lookup by id searches sub-menus even while they are off the bar.
  EXPECT_EQ(bar.item(1069), game->item_at(0)) << "items stay reachable by id while their menu is off";
  EXPECT_TRUE(bar.insert_entry(1, *game));
  EXPECT_TRUE(bar.insert_entry(2, *facing));
  EXPECT_EQ(f.menu_titles(), (std::vector<WString>{"&File", "&Game", "F&acing", "&Help"}));
  // A position past the end removes nothing and reports false.
  EXPECT_FALSE(bar.remove_entry(9));

  // Only an entry of the same menu goes in; one already on it moves.
  EXPECT_FALSE(bar.insert_entry(0, *game->sub_menu(3)));
  EXPECT_FALSE(bar.insert_entry(0, *bar.item(1001)));
  // -1 appends; Game is already on the bar, so it moves to the end rather than showing twice.
  EXPECT_TRUE(bar.insert_entry(-1, *game));
  EXPECT_EQ(f.menu_titles(), (std::vector<WString>{"&File", "F&acing", "&Help", "&Game"}));

  // The user reaches what came back, and its handlers run.
  f.menu_item(1042).click();
  f.menu_item(1026).click();
  EXPECT_EQ(clicks_only(log), (Log{"1042:Click", "1026:Click"}));

  // The recent games: taken off and appended again, with their handlers; a new id is a new item.
  WMenu& file = *bar.sub_menu(kFileMenu);
  const int before = file.count();
  EXPECT_TRUE(file.remove_item(1010));
  EXPECT_TRUE(file.remove_item(1011));
  // A second removal of the same id finds nothing and reports false.
  EXPECT_FALSE(file.remove_item(1011));
  EXPECT_EQ(file.count(), before - 2);
  // Appending an id that was taken off returns the same item object, so the handlers connected
  // earlier still run.
  WMenuItem* first = file.append_item(1010, "/games/newest.ops");
  EXPECT_EQ(first, bar.item(1010));
  EXPECT_EQ(file.item_at(file.count() - 1), first);
  WMenuItem* third = file.append_item(1012, "/games/third.ops");
  EXPECT_EQ(third->menu(), &file);
  // Appending an id already on the menu adds nothing: the item moves to the end with the new text,
  // so the count is before - 2 + 2.
  EXPECT_EQ(file.append_item(1010, "/games/again.ops"), first) << "no second item for one id";
  EXPECT_EQ(file.count(), before);
  EXPECT_EQ(file.item_at(file.count() - 1)->text(), "/games/again.ops");
  log.clear();
  f.menu_item(1010).click();
  EXPECT_EQ(clicks_only(log), Log{"1010:Click"});
}

// ---- opening the bar and choosing items -----------------------------------------------------

TEST_F(Menus, InitMenuEventRunsOnceEachTimeTheUserOpensTheBarBeforeAMenuDrops) {
  menu_probe form;
  form.create_form();
  WMenu& bar = *form.main_menu;
  WMenu& file = *bar.sub_menu(kFileMenu);
  FormDriver f(form);

  // As the program's refresh does: the recent games rebuilt from a list at each opening.
  std::vector<WString> recent = {"/games/a.ops"};
  int inits = 0;
  bool dropped_before = false;
  // The refresh removes 1010 to 1014 and appends one item per recent entry, entry k as id 1010 +
  // k; it also records whether any menu was visible when it ran.
  bar.connect(InitMenuEvent, {}, [&](WObject&, WEventData&) {
    ++inits;
    dropped_before = dropped_before || open_menus(form) > 0;
    // remove_item on an absent id just reports false, so the loop needs no check of what is there.
    for (int id = 1010; id <= 1014; ++id) file.remove_item(id);
    for (std::size_t k = 0; k < recent.size(); ++k) file.append_item(1010 + static_cast<int>(k), recent[k]);
    return false;
  });
  Log picked;
  // Item 1011 exists from the resource at this point; the refresh later takes it off and puts it
  // back with this handler.
  for (int id = 1010; id <= 1011; ++id)
    bar.item(id)->connect(ClickEvent, {}, [&picked, id](WObject&, WEventData&) {
      picked.push_back(std::to_string(id));
      return false;
    });

  // Opening File runs the refresh once; with one recent entry, 1011 is gone before the menu shows.
  f.open_menu(kFileMenu);
  EXPECT_EQ(inits, 1);
  EXPECT_FALSE(f.menu_item(1011).shown()) << "the refresh ran before the menu showed";
  // Moving to other menus while the bar is open is the same opening, so the count stays 1, and
  // closing adds nothing.
  f.open_menu(kGameMenu);  // across the open bar
  f.open_menu(kHelpMenu);
  EXPECT_EQ(inits, 1);
  f.close_menus();
  EXPECT_EQ(open_menus(form), 0);
  EXPECT_EQ(inits, 1);

  recent = {"/games/b.ops", "/games/a.ops"};
  f.open_menu(kHelpMenu);
  // A new opening after the bar was closed runs the refresh again, now with two entries.
  EXPECT_EQ(inits, 2);
  f.close_menus();
  // Clicking an item opens the bar, which is a third opening; the rebuilt 1011 keeps its handler,
  // so "1011" is logged.
  f.menu_item(1011).click();  // there since the last opening; this opening keeps it
  EXPECT_EQ(inits, 3);
  // Reaching 1042 three menus deep is still one opening, the fourth.
  f.menu_item(1042).click();
  EXPECT_EQ(inits, 4);
  EXPECT_EQ(picked, Log{"1011"});
  EXPECT_EQ(bar.item(1011)->text(), "/games/a.ops");
  // The refresh never ran while a menu was dropped.
  EXPECT_FALSE(dropped_before);
}

TEST_F(Menus, TheUsersChoiceRunsTheItemAndAGreyedItemTakesNoClick) {
  menu_probe form;
  form.create_form();
  Log log;
  log_menu_events(*form.main_menu, log);
  FormDriver f(form);

  // Items at every depth, and one on the bar itself.
  for (int id : {1001, 1042, 1056, 1026, 1162}) {
    log.clear();
    f.menu_item(id).click();
    EXPECT_EQ(clicks_only(log), Log{std::to_string(id) + ":Click"}) << id;
    EXPECT_EQ(open_menus(form), 0) << id;
  }
  // The program keeps a check mark where it is when the user chooses the item.
  log.clear();
  // Choosing a checked item leaves the mark alone; only code sets or clears it.
  f.menu_item(1069).click();
  EXPECT_EQ(clicks_only(log), Log{"1069:Click"});
  EXPECT_TRUE(f.menu_item(1069).checked());
  EXPECT_TRUE(form.main_menu->item(1069)->checked());

  // A greyed item, and an item in a greyed menu: the driver says so, and nothing runs.
  struct Greyed {
    int id;
    const char* why;
  };
  // 1005 is greyed itself; 1090 is enabled but lies in the greyed Locked menu. The driver must
  // report the failure with this text.
  for (const Greyed& g : {Greyed{1005, "\"&Save\" is greyed"}, Greyed{1090, "\"Locked\" is greyed"}}) {
    log.clear();
    EXPECT_NONFATAL_FAILURE(f.menu_item(g.id).click(), g.why);
    EXPECT_EQ(clicks_only(log), Log{}) << g.id;
    EXPECT_EQ(open_menus(form), 0) << g.id;
  }
  form.main_menu->enable_entry(kHelpMenu, false);
  // A greyed entry of the bar does not open, and the driver fails the test saying so.
  EXPECT_NONFATAL_FAILURE(f.open_menu(kHelpMenu), "did not open: it is greyed");
  // An id that no menu of the bar holds fails with the form's name in the message.
  EXPECT_NONFATAL_FAILURE(f.menu_item(4711).click(), "menu item 4711 of form 'menu_probe': it is not on the menu bar");
}

TEST_F(Menus, AHandlerMayDeleteTheMenuBarItCameFrom) {
  menu_probe form;
  form.create_form();
  const WSize client = form.client_size();
  QWidget* host = qt_widget(form);
  // The handler destroys both bars while their own click is being delivered, and reports it
  // handled.
  form.main_menu->item(1008)->connect(ClickEvent, {}, [&form](WObject&, WEventData&) {
    form.main_menu.reset();
    form.status_bar.reset();
    return true;
  });
  FormDriver(form).menu_item(1008).click();
  // Runs the deletions Qt postes with deleteLater before the checks.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(form.form_menu_bar(), nullptr);
  EXPECT_EQ(form.form_status_bar(), nullptr);
  // The window gives the bars' room back; the client area stays as it was.
  EXPECT_EQ(form.client_size(), client);
  // With both bars gone, the window is exactly as high as the client area.
  EXPECT_EQ(host->height(), client.height);
}

// ---- accelerators -------------------------------------------------------------------------

TEST_F(Menus, AcceleratorsRunTheirItemAndNeverReachTheKeyHandlers) {
  menu_probe form;
  form.create_form();
  Log log;
  log_menu_events(*form.main_menu, log);
  form.connect(KeyDownEvent, {}, [&log](WObject&, WEventData& ev) {
    // Shift and Ctrl go down by themselves first, as on any keyboard.
    if (ev.key == VK_SHIFT || ev.key == VK_CONTROL) return true;
    // For 'C' with Control this logs "KeyDown:C+Ctrl".
    log.push_back(std::string("KeyDown:") + static_cast<char>(ev.key) + (ev.flags & ControlFlag ? "+Ctrl" : "") +
                  (ev.flags & ShiftFlag ? "+Shift" : ""));
    return true;
  });
  FormDriver f(form);

  struct Case {
    int key;
    unsigned flags;
    Log expected;
  };
  // Ctrl+S is taken while Save is greyed, yet runs nothing; Ctrl+Shift+N matches no entry, since
  // the table holds Control alone for N.
  const std::vector<Case> cases = {
      {'N', ControlFlag, {"1001:Click"}},
      {'O', ControlFlag, {"1003:Click"}},
      {'S', ControlFlag, {}},  // Save is greyed: the key is taken, and nothing runs
      {'C', ControlFlag, {"KeyDown:C+Ctrl"}},
      {'N', 0, {"KeyDown:N"}},
      {'N', ControlFlag | ShiftFlag, {"KeyDown:N+Ctrl+Shift"}},
  };
  for (const Case& c : cases) {
    log.clear();
    f.press_key(c.key, c.flags);
    EXPECT_EQ(log, c.expected) << static_cast<char>(c.key) << " with flags " << c.flags;
  }
  // Enabled, Save answers its key; after a trip through the menus the keys go where they did.
  form.main_menu->item(1005)->enable();
  f.menu_item(1162).click();
  log.clear();
  f.press_key('S', ControlFlag);
  f.press_key('C');
  EXPECT_EQ(log, (Log{"1005:Click", "KeyDown:C"}));

  // The menu shows the key beside the item's text, which stays the program's.
  EXPECT_EQ(qt_action(*form.main_menu->item(1001))->text(), "&New Game...\tCtrl+N");
  EXPECT_EQ(f.menu_item(1001).text(), "&New Game...");
  EXPECT_EQ(form.main_menu->item(1001)->text(), "&New Game...");
}

// ---- the status bar and the hints -----------------------------------------------------------

TEST_F(Menus, StatusBarPartsStandAtTheirRightEdgesAndKeepTheirTexts) {
  for (bool grip : {true, false}) {
    SCOPED_TRACE(grip ? "with a size grip" : "without");
    menu_probe form(menu_probe::AfterControls, grip);
    form.create_form();
    WStatusBar& status = *form.status_bar;
    QWidget* widget = qt_widget(status);
    const int width = widget->width();
    // The second layout has an edge at 450, so the bar must be wider than that.
    ASSERT_GT(width, 450);
    EXPECT_EQ(status.part_count(), 1);
    // Before set_parts the bar holds one part that covers it whole.
    EXPECT_EQ(status.part_rect(0), (WRect{0, 0, width, widget->height()}));

    struct Layout {
      std::vector<int> edges;
      std::vector<std::pair<int, int>> parts;  // left, right
    };
    // Edges are right edges: {175, 450, -1} gives 0-175, 175-450 and 450 to the width; {100, 200}
    // ends at 200 with no part filling the rest; {} gives one part over the whole width.
    for (const Layout& l : {Layout{{175, 450, -1}, {{0, 175}, {175, 450}, {450, width}}},
                            Layout{{100, 200}, {{0, 100}, {100, 200}}},
                            Layout{{}, {{0, width}}}}) {
      status.set_parts(l.edges);
      ASSERT_EQ(status.part_count(), static_cast<int>(l.parts.size()));
      for (std::size_t i = 0; i < l.parts.size(); ++i) {
        WRect r = status.part_rect(static_cast<int>(i));
        EXPECT_EQ(r.left, l.parts[i].first) << i;
        EXPECT_EQ(r.right(), l.parts[i].second) << i;
      }
    }
    // After the empty layout only part 0 exists, and part 1 reads as an empty rect.
    EXPECT_EQ(status.part_rect(1), WRect{});

    // Three parts with their texts; back to one, the first keeps its text.
    status.set_parts({175, 450, -1});
    status.set_text(1, "Game:  DEMO");
    status.set_text(2, "Turn:  3  ");
    status.set_text(0, "Normal Mode  (Visitor/No Player)");
    // Part 3 does not exist with three parts, so this text is dropped and never shows.
    status.set_text(3, "no such part");
    std::vector<std::string> shown;
    for (QLabel* label : widget->findChildren<QLabel*>())
      if (label->objectName() != "hint" && label->isVisible()) shown.push_back(label->text().toStdString());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"Game:  DEMO", "Normal Mode  (Visitor/No Player)", "Turn:  3  "}));
    // Going down to one part keeps part 0's text; parts that went away come back empty.
    status.set_parts({-1});
    EXPECT_EQ(status.text(0), "Normal Mode  (Visitor/No Player)");
    EXPECT_EQ(status.text(1), "");
    status.set_parts({175, 450, -1});
    EXPECT_EQ(status.text(2), "") << "a part that went lost its text";

    QSizeGrip* size_grip = widget->findChild<QSizeGrip*>();
    EXPECT_EQ(size_grip != nullptr, grip);
    if (size_grip) {
      EXPECT_TRUE(size_grip->isVisible());
      // QRect's right() and bottom() are the last pixel inside, so a grip in the corner ends at
      // width - 1 and height - 1.
      EXPECT_EQ(size_grip->geometry().right(), width - 1);
      EXPECT_EQ(size_grip->geometry().bottom(), widget->height() - 1);
    }
  }
}

TEST_F(Menus, TheHintOfTheItemUnderThePointerShowsInTheStatusBarWhileTheMenusAreOpen) {
  menu_probe form;
  form.create_form();
  WStatusBar& status = *form.status_bar;
  status.set_parts({175, -1});
  status.set_text(0, "Normal Mode");
  Log log;
  log_menu_events(*form.main_menu, log);
  FormDriver f(form);
  QWidget* widget = qt_widget(status);
  QLabel* hint_label = widget->findChild<QLabel*>("hint");
  ASSERT_NE(hint_label, nullptr);
  // Counts the visible part labels, leaving out the hint label.
  auto parts_shown = [&] {
    int shown = 0;
    for (QLabel* label : widget->findChildren<QLabel*>()) shown += label != hint_label && label->isVisible();
    return shown;
  };
  ASSERT_EQ(parts_shown(), 2);

  auto times = [&log](const std::string& entry) { return std::count(log.begin(), log.end(), entry); };
  // Hovering opens the menus; while a hint shows, all parts hide, so none are counted.
  f.menu_item(1042).hover();
  EXPECT_TRUE(status.showing_hint());
  EXPECT_EQ(status.hint(), "Draw stack symbol on top of pieces");
  EXPECT_TRUE(hint_label->isVisible());
  EXPECT_EQ(hint_label->text(), "Draw stack symbol on top of pieces");
  EXPECT_EQ(parts_shown(), 0);
  // One move onto an item is one SelectEvent, however often Qt reports it.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "1042:Select");
  EXPECT_EQ(times("1042:Select"), 1);

  // An item without a hint shows none.
  f.menu_item(1038).hover();
  EXPECT_TRUE(status.showing_hint());
  EXPECT_EQ(status.hint(), "");
  EXPECT_EQ(log.back(), "1038:Select");
  f.menu_item(1056).hover();
  EXPECT_EQ(status.hint(), "The grid symbol is set in the Map/Board Editor");
  EXPECT_EQ(log.back(), "1056:Select");
  // Hovering across three items is one opening of the bar, and no click was made.
  EXPECT_EQ(times("Init"), 1);
  EXPECT_EQ(clicks_only(log), Log{});

  // Closing the menus ends hint mode and shows the parts again with their texts unchanged.
  f.close_menus();
  EXPECT_FALSE(status.showing_hint());
  EXPECT_FALSE(hint_label->isVisible());
  EXPECT_EQ(parts_shown(), 2);
  EXPECT_EQ(status.text(0), "Normal Mode");
}

// ---- pop-up menus -------------------------------------------------------------------------

const wres::Menu ID_probe_popup{"ID_probe_popup", {
    {10000, "&Flip"},
    wres::Separator,
    {10002, "Return To &Deck"},
    {10003, "Change For All Pieces"},
    {10005, "&Move on Board"},
}};

// A pop-up menu whose InitPopupMenuEvent relabels, greys and checks items, as the
// program's card menu does before it shows.
struct PopupProbe {
  WPopupMenu menu;
  int inits = 0;
  bool all_pieces = false;
  Log log;

  PopupProbe() {
    menu.load(ID_probe_popup);
    // Each showing runs this first: it relabels 10000, greys 10005 and sets 10003's mark from
    // all_pieces as it then stands.
    menu.connect(InitPopupMenuEvent, {}, [this](WObject&, WEventData&) {
      ++inits;
      menu.item(10000)->set_text("&Flip Top Card");
      menu.item(10005)->disable();
      menu.item(10003)->set_checked(all_pieces);
      return false;
    });
    for (int id : {10000, 10002, 10003, 10005})
      for (WEventId event : {ClickEvent, SelectEvent})
        menu.item(id)->connect(event, {}, [this, id, event](WObject&, WEventData&) {
          // Click handlers return false and Select handlers true.
          log.push_back(std::to_string(id) + (event == ClickEvent ? ":Click" : ":Select"));
          // A hover handler that reports handled stops nothing.
          return event == SelectEvent;
        });
  }
};

TEST_F(Menus, APopUpMenuIsRecordedAsItShowsAfterItsInitAndRunsTheChosenItem) {
  menu_probe form;
  form.create_form();
  PopupProbe popup;

  // The seam answers the next show with 10002, which show returns; a dismissal makes show return
  // 0.
  seam.choose(10002);
  EXPECT_EQ(popup.menu.show(form), 10002);
  seam.dismiss();
  EXPECT_EQ(popup.menu.show(form, WPoint{12, 34}), 0);

  EXPECT_EQ(popup.inits, 2);
  // A chosen item logs Select then Click; the dismissed showing logs nothing.
  EXPECT_EQ(popup.log, (Log{"10002:Select", "10002:Click"}));
  ASSERT_EQ(seam.menus().size(), 2u);
  const PopupMenuRecord& first = seam.menus()[0];
  EXPECT_EQ(first.name, "ID_probe_popup");
  EXPECT_EQ(first.owner, "menu_probe");
  // Shown without a point, the record's point is empty; the second showing records {12, 34}.
  EXPECT_FALSE(first.point.has_value());
  EXPECT_EQ(first.chosen, 10002);
  struct Seen {
    int id;
    const char* text;
    bool enabled, checked;
  };
  // Entries are recorded after the init ran: Flip relabelled, Move greyed, and the separator as id
  // 0 with empty text, enabled.
  const std::vector<Seen> expected = {{10000, "&Flip Top Card", true, false}, {0, "", true, false},
                                      {10002, "Return To &Deck", true, false},
                                      {10003, "Change For All Pieces", true, false},
                                      {10005, "&Move on Board", false, false}};
  ASSERT_EQ(first.entries.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& e = first.entries[i];
    EXPECT_EQ(e.id, expected[i].id) << i;
    EXPECT_EQ(e.text, expected[i].text) << i;
    EXPECT_EQ(e.enabled, expected[i].enabled) << i;
    EXPECT_EQ(e.checked, expected[i].checked) << i;
  }
  const PopupMenuRecord& second = seam.menus()[1];
  EXPECT_EQ(second.point, (std::optional<WPoint>{WPoint{12, 34}}));
  EXPECT_EQ(second.chosen, 0);
}

TEST_F(Menus, AnItemMayShowItsMenuAgainFromItsOwnClick) {
  menu_probe form;
  form.create_form();
  PopupProbe popup;
  // Choosing 10003 flips all_pieces and shows the menu again from inside its own click.
  popup.menu.item(10003)->connect(ClickEvent, {}, [&](WObject&, WEventData&) {
    popup.all_pieces = !popup.all_pieces;
    popup.menu.show(form);
    return true;
  });
  seam.choose(10003);
  seam.choose(10003);
  seam.dismiss();
  // Traced: the first choice sets all_pieces true and shows again; the second sets it false and
  // shows a third time; the dismissal ends it; the outer show still returns 10003.
  EXPECT_EQ(popup.menu.show(form), 10003);
  ASSERT_EQ(seam.menus().size(), 3u);
  // Each showing ran its init first and shows the mark as it then stood.
  EXPECT_EQ(popup.inits, 3);
  EXPECT_FALSE(seam.menus()[0].item(10003)->checked);
  EXPECT_TRUE(seam.menus()[1].item(10003)->checked);
  EXPECT_FALSE(seam.menus()[2].item(10003)->checked);
  EXPECT_FALSE(popup.all_pieces);
}

TEST_F(Menus, AGreyedOrForeignChoiceAndAnUnscriptedPopUpFailTheTestAndRunNothing) {
  menu_probe form;
  form.create_form();
  PopupProbe popup;
  int result = -1;
  auto show = [&] { result = popup.menu.show(form); };

  seam.choose(10005);
  // A scripted choice of the greyed item fails the test; show returns 0 and no handler runs.
  EXPECT_NONFATAL_FAILURE(show(), "scripted choice 10005 (\"&Move on Board\") of pop-up menu 'ID_probe_popup' is greyed");
  EXPECT_EQ(result, 0);
  seam.choose(4711);
  // An id that is no item of the menu fails likewise.
  EXPECT_NONFATAL_FAILURE(show(), "scripted choice 4711 is not an item of pop-up menu 'ID_probe_popup'");
  EXPECT_EQ(result, 0);
  // With no script left, showing fails the test and returns 0.
  EXPECT_NONFATAL_FAILURE(show(), "pop-up menu 'ID_probe_popup' shown with no scripted choice");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(popup.log, Log{});
  // Each showing still ran its init and was recorded, though no handler ran, not even Select.
  EXPECT_EQ(popup.inits, 3);
  EXPECT_EQ(seam.menus().size(), 3u);
}

}  // namespace
