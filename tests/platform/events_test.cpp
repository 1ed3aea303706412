// Event dispatch, the notification rule and posted user events.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/native.h"
#include "platform/wapp.h"
#include "platform/wcontrols.h"
#include "platform/wevents.h"
#include "tests/platform/event_helpers.h"
#include "tests/support/ui_test.h"

namespace {

using Log = std::vector<std::string>;

// A bare WObject, so dispatch can be tested without any widget.
class Source : public WObject {};

// A handler that logs its tag and reports the event handled or not.
void connect_logged(WObject& source, WEventId id, Log& log, const std::string& tag, bool handled) {
  // The handler captures log by reference and tag by value, so log must outlive any raise on
  // source.
  source.connect(id, WObject::Key{}, [&log, tag, handled](WObject&, WEventData&) {
    log.push_back(tag);
    return handled;
  });
}

// Joins entries with ", " to show the log in failure messages.
std::string joined(const Log& log) {
  std::string out;
  for (const auto& entry : log) out += (out.empty() ? "" : ", ") + entry;
  return out;
}

// ---- dispatch ----------------------------------------------------------------------

TEST(EventDispatch, HandlersRunNewestFirstUntilOneReportsHandled) {
  // handled[i] is what handler i reports. Handlers run newest first and stop at the first that
  // reports handled. Trace of {false, true, false}: "2" runs and declines, "1" handles, and "0" is
  // skipped, so the result is true. With {true, false, false}, only the oldest handles, so all
  // three run.
  struct Case {
    std::vector<bool> handled;  // per handler, in the order connected
    Log expected;
    bool result;
  };
  const Case cases[] = {
      {{}, {}, false},
      {{false, false, false}, {"2", "1", "0"}, false},
      {{false, true, false}, {"2", "1"}, true},
      {{true, false, true}, {"2"}, true},
      {{true, false, false}, {"2", "1", "0"}, true},
  };
  for (const auto& c : cases) {
    Source source;
    Log log;
    for (std::size_t i = 0; i < c.handled.size(); ++i) connect_logged(source, ClickEvent, log, std::to_string(i), c.handled[i]);
    // A ChangeEvent handler must not run on ClickEvent.
    connect_logged(source, ChangeEvent, log, "other event", false);
    EXPECT_EQ(source.raise(ClickEvent), c.result) << joined(log);
    EXPECT_EQ(log, c.expected);
  }
}

// Its member handlers are connected through wire_handler. first marks change events and appends
// the source's name when the source has one.
struct Listener {
  Log* log;
  std::string tag;
  bool first(Listener&, WObject& source, WEventData& event) {
    log->push_back(tag + ".first" + (event.id == ChangeEvent ? "(change)" : "") + (source.name().empty() ? "" : "@" + source.name().to_utf8()));
    return false;
  }
  bool second(Listener&, WObject&, WEventData&) {
    log->push_back(tag + ".second");
    return false;
  }
};

// wire_handler's second argument connects (true) or disconnects (false). Disconnecting a.first on
// Click must leave a.second, b.first, and a.first on Change.
TEST(EventDispatch, DisconnectRemovesTheHandlerOfThatObjectMemberAndEventOnly) {
  Log log;
  Listener a{&log, "a"}, b{&log, "b"};
  Source source;
  source.set_name("src");
  wire_handler(a, true, source, ClickEvent, &Listener::first);
  wire_handler(a, true, source, ClickEvent, &Listener::second);
  wire_handler(b, true, source, ClickEvent, &Listener::first);
  wire_handler(a, true, source, ChangeEvent, &Listener::first);

  wire_handler(a, false, source, ClickEvent, &Listener::first);
  source.raise(ClickEvent);
  source.raise(ChangeEvent);
  // Click runs b.first, the newest, then a.second; Change then runs a.first.
  EXPECT_EQ(take(log), (Log{"b.first@src", "a.second", "a.first(change)@src"}));

  // A handler connected twice runs twice and needs two disconnects; a third is harmless.
  wire_handler(a, true, source, ClickEvent, &Listener::second);
  source.raise(ClickEvent);
  EXPECT_EQ(take(log), (Log{"a.second", "b.first@src", "a.second"}));
  wire_handler(a, false, source, ClickEvent, &Listener::second);
  source.raise(ClickEvent);
  EXPECT_EQ(take(log), (Log{"b.first@src", "a.second"}));
  // The first call removes the last copy; the second finds nothing and must do no harm.
  wire_handler(a, false, source, ClickEvent, &Listener::second);
  wire_handler(a, false, source, ClickEvent, &Listener::second);
  source.raise(ClickEvent);
  EXPECT_EQ(take(log), (Log{"b.first@src"}));
  // With b.first gone, no Click handler is left, while the Change handler stays.
  wire_handler(b, false, source, ClickEvent, &Listener::first);
  EXPECT_FALSE(source.has_handler(ClickEvent));
  EXPECT_TRUE(source.has_handler(ChangeEvent));
}

TEST(EventDispatch, AHandlerMayDestroyItsSourceOrChangeTheChainWhileItRuns) {
  // Destroys the source: the older handler must not run on a dead object.
  {
    Log log;
    // Allocated with new and never deleted here, because the handler deletes it during the raise.
    auto* source = new Source;
    connect_logged(*source, ClickEvent, log, "older", false);
    source->connect(ClickEvent, {}, [&log](WObject& self, WEventData&) {
      log.push_back("destroyer");
      delete &self;
      return false;
    });
    source->raise(ClickEvent);
    // The destroyer is newest and runs first; the older handler never runs on the freed source.
    EXPECT_EQ(log, Log{"destroyer"});
  }
  // Disconnects an older handler: it does not run, now or later.
  {
    Log log;
    Source source;
    Listener older{&log, "older"};
    wire_handler(older, true, source, ClickEvent, &Listener::second);
    connect_logged(source, ClickEvent, log, "oldest", false);
    // The cutter is newest. It disconnects older mid-dispatch, so only oldest runs after it, now
    // and on the next raise.
    source.connect(ClickEvent, {}, [&](WObject& self, WEventData&) {
      log.push_back("cutter");
      wire_handler(older, false, self, ClickEvent, &Listener::second);
      return false;
    });
    source.raise(ClickEvent);
    EXPECT_EQ(take(log), (Log{"cutter", "oldest"}));
    source.raise(ClickEvent);
    EXPECT_EQ(take(log), (Log{"cutter", "oldest"}));
  }
  // Disconnects everything, itself included.
  {
    Log log;
    Source source;
    connect_logged(source, ClickEvent, log, "older", false);
    source.connect(ClickEvent, {}, [&log](WObject& self, WEventData&) {
      log.push_back("clearer");
      self.disconnect_all();
      return false;
    });
    // The first raise is false because the clearer reports unhandled; the second is false because
    // no handler is left.
    EXPECT_FALSE(source.raise(ClickEvent));
    EXPECT_FALSE(source.raise(ClickEvent));
    EXPECT_EQ(log, Log{"clearer"});
  }
  // Connects another handler: it runs from the next dispatch on, newest first.
  {
    Log log;
    Source source;
    source.connect(ClickEvent, {}, [&log](WObject& self, WEventData&) {
      log.push_back("adder");
      // The size test adds only on the first run. The added handler does not join the dispatch
      // that added it.
      if (log.size() == 1) connect_logged(self, ClickEvent, log, "added", false);
      return false;
    });
    source.raise(ClickEvent);
    EXPECT_EQ(take(log), Log{"adder"});
    source.raise(ClickEvent);
    EXPECT_EQ(take(log), (Log{"added", "adder"}));
  }
}

// ---- a form to drive ----------------------------------------------------------------

const wres::Dialog ID_event_probe{
    "ID_event_probe", "Event Probe", "8.MS Sans Serif", 0, 0, 200, 124,
    wres::Caption | wres::SysMenu,
    {
        {101, wres::CommandButton, "Go", 140, 5, 50, 14, wres::TabStop},
        {102, wres::TextBox, "", 5, 5, 120, 12, wres::TabStop | wres::Border},
        {103, wres::ListBox, "", 5, 22, 120, 60, wres::TabStop | wres::Border},
        {104, wres::Label, "Label", 5, 90, 120, 10, 0},
        {105, wres::ProgressBar, "", 5, 104, 120, 10, 0},
        {106, wres::ListBox, "", 140, 22, 50, 60, wres::TabStop | wres::Border},
    }};

// A modeless form whose controls record_events watches. Its tab order sends focus from go_button
// to side_list.
class event_probe : public WModelessDialog {
 public:
  event_probe() {
    connect_form_events();
    bind_controls({{go_button, 101, "go_button"},
                   {textbox, 102, "textbox"},
                   {list, 103, "list"},
                   {label, 104, "label"},
                   {bar, 105, "bar"},
                   {side_list, 106, "side_list"}});
  }
  ~event_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_event_probe, owner); }

  WCommandButton* go_button = nullptr;
  WTextBox* textbox = nullptr;
  WListBox* list = nullptr;
  WLabel* label = nullptr;
  WProgressBar* bar = nullptr;
  WListBox* side_list = nullptr;

 protected:
  // Tab moves textbox, list, go_button, side_list; TabbingIntoAListDoesNotPickARow relies on
  // go_button being followed by side_list.
  void set_tab_order() override { tab_order({textbox, list, go_button, side_list}); }
};

// Logs "<control>:<event>" for each event of interest that a control of the form raises.
void record_events(WFormWindow& form, Log& log) {
  // Static table of the events watched; each name is copied into the lambda as a std::string.
  static const std::pair<WEventId, const char*> kEvents[] = {
      {ClickEvent, "Click"}, {SelectEvent, "Select"}, {DoubleClickEvent, "DoubleClick"},
      {ChangeEvent, "Change"}, {UpdateEvent, "Update"}};
  // Every control gets one handler per event. All of them return false, so no other handler is cut
  // off, and log must outlive the form's events.
  for (WControl* c : form.controls())
    for (auto [id, name] : kEvents)
      c->connect(id, {}, [&log, name = std::string(name)](WObject& source, WEventData&) {
        log.push_back(source.name().to_utf8() + ":" + name);
        return false;
      });
}

class NotificationRule : public UiTest {};

// Every call from list.add through set_caret changes a control by code, and none may raise a
// recorded event. The selection made by code still sticks, and focusing side_list selects nothing.
TEST_F(NotificationRule, ChangesMadeByCodeRaiseNoEventButATextBoxTextRaisesChange) {
  event_probe form;
  form.create_form(nullptr);
  Log log;
  record_events(form, log);

  WListBox& list = *form.list;
  list.add("one");
  list.insert(0, "zero");
  list.add("two");
  list.select(1);
  list.select(-1);
  list.select(2);
  list.remove(2);
  list.set_top_row(1);
  list.clear();
  list.add("again");
  list.add("more");
  list.select(1);
  list.set_focus();
  form.side_list->add("first row");
  form.side_list->set_focus();
  form.label->set_text("New\n\rlabel");
  form.go_button->set_text("Stop");
  form.go_button->disable();
  form.go_button->enable();
  form.go_button->set_focus();
  form.bar->set_range(0, 50);
  form.bar->set_position(20);
  form.bar->advance();
  form.bar->advance(5);
  form.bar->set_show_percent(true);
  form.textbox->set_max_length(3);
  form.textbox->set_read_only(true);
  form.textbox->set_read_only(false);
  form.textbox->set_caret(0);
  EXPECT_EQ(take(log), Log{}) << joined(log);
  EXPECT_EQ(list.selected(), 1);
  EXPECT_EQ(form.side_list->selected(), -1);

  form.textbox->set_text("set by code");
  EXPECT_EQ(take(log), Log{"textbox:Change"});
  // Setting an identical text still raises Change.
  form.textbox->set_text("set by code");  // the same text again is still a change of text
  EXPECT_EQ(take(log), Log{"textbox:Change"});
}

TEST_F(NotificationRule, UserActionsRaiseTheirEvents) {
  event_probe form;
  form.create_form(nullptr);
  for (const char* row : {"alpha", "beta", "gamma"}) form.list->add(row);
  Log log;
  record_events(form, log);
  FormDriver f(form);

  // Each typed character raises Update, then Change.
  f["textbox"].type("ab");
  EXPECT_EQ(take(log), (Log{"textbox:Update", "textbox:Change", "textbox:Update", "textbox:Change"}));
  f["textbox"].press_key(VK_BACK);
  EXPECT_EQ(take(log), (Log{"textbox:Update", "textbox:Change"}));

  f["list"].select_row(1);
  EXPECT_EQ(take(log), Log{"list:Select"});
  EXPECT_EQ(form.list->selected(), 1);
  // Picking the row that is already selected is still the user's pick.
  f["list"].select_row(1);
  EXPECT_EQ(take(log), Log{"list:Select"});
  // select by code raises nothing; the user's pick of the same row raises Select.
  form.list->select(2);
  f["list"].select_row(2);
  EXPECT_EQ(take(log), Log{"list:Select"});

  // The Up key moves the selection from 2 to 1 and raises Select.
  f["list"].press_key(VK_UP);
  EXPECT_EQ(take(log), Log{"list:Select"});
  EXPECT_EQ(form.list->selected(), 1);

  f["list"].double_click_row(0);
  // The first click picks the row, the second makes it a double click.
  EXPECT_EQ(take(log), (Log{"list:Select", "list:DoubleClick"}));
  EXPECT_EQ(form.list->selected(), 0);

  f["go_button"].click();
  EXPECT_EQ(take(log), Log{"go_button:Click"});
}

// After record_events, moving focus by Tab into side_list must raise nothing and leave it
// unselected at -1.
TEST_F(NotificationRule, TabbingIntoAListDoesNotPickARow) {
  event_probe form;
  form.create_form(nullptr);
  form.side_list->add("only row");
  Log log;
  record_events(form, log);
  form.go_button->set_focus();
  FormDriver(form).press_key(VK_TAB);
  ASSERT_TRUE(form.side_list->has_focus());
  EXPECT_EQ(take(log), Log{}) << joined(log);
  EXPECT_EQ(form.side_list->selected(), -1);
}

// The key and modifiers of each key press a widget gets.
class KeyRecorder : public QObject {
 public:
  std::vector<std::pair<int, Qt::KeyboardModifiers>> presses;
  // Returns false so the textbox still receives the key and types it.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      presses.emplace_back(key->key(), key->modifiers());
    }
    return false;
  }
};

// Each case gives the virtual key sent, the Qt key and modifiers the textbox receives, and the
// text it ends with. The keypad keys carry KeypadModifier.
TEST_F(NotificationRule, TheDriversVirtualKeysArriveAsTheKeyboardSendsThem) {
  event_probe form;
  form.create_form(nullptr);
  KeyRecorder recorder;
  qt_widget(*form.textbox)->installEventFilter(&recorder);
  FormDriver f(form);
  struct Case {
    int virtual_key;
    int qt_key;
    Qt::KeyboardModifiers modifiers;
    const char* typed;
  };
  // A number-pad digit is the digit key from the number pad; both type the digit.
  const Case cases[] = {{'4', Qt::Key_4, Qt::NoModifier, "4"},
                        {VK_NUMPAD4, Qt::Key_4, Qt::KeypadModifier, "4"},
                        {'Q', Qt::Key_Q, Qt::NoModifier, "q"},
                        {VK_SPACE, Qt::Key_Space, Qt::NoModifier, " "},
                        {VK_SUBTRACT, Qt::Key_Minus, Qt::KeypadModifier, "-"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("virtual key " + std::to_string(c.virtual_key));
    // Emptying the text and the recorder keeps each case's key and typed text apart from the last.
    form.textbox->set_text("");
    recorder.presses.clear();
    f["textbox"].press_key(c.virtual_key);
    ASSERT_EQ(recorder.presses.size(), 1u);
    EXPECT_EQ(recorder.presses[0].first, c.qt_key);
    EXPECT_EQ(recorder.presses[0].second, c.modifiers);
    EXPECT_EQ(form.textbox->text(), c.typed);
  }
  // A code no key sends fails the test instead of sending something else.
  EXPECT_NONFATAL_FAILURE(f["textbox"].press_key(0x40), "no key sends virtual key 64");
}

// The newest handler deletes the form during its own button's click. The older handler must not
// run afterwards.
TEST_F(NotificationRule, AFormDestroyedByItsOwnButtonHandlerIsGoneSafely) {
  auto* form = new event_probe;
  form->create_form(nullptr);
  Log log;
  connect_logged(*form->go_button, ClickEvent, log, "older", false);
  form->go_button->connect(ClickEvent, {}, [&](WObject&, WEventData&) {
    log.push_back("deleter");
    delete form;
    return false;
  });
  FormDriver(*form)["go_button"].click();
  // Runs deferred deletions queued during the click, so they happen inside the test.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(log, Log{"deleter"});
}

// ---- posted user events ----------------------------------------------------------------

TEST(PostedUserEvents, RunAfterThePostersHandlerInOrderWithTheirCodes) {
  // post_user_event queues events rather than running them. deliver_posted_events runs them in
  // posting order with their codes, after the raise has returned. A second call finds the queue
  // empty.
  Log log;
  Source poster, target;
  target.connect(UserEvent, {}, [&log](WObject&, WEventData& event) {
    log.push_back("user " + std::to_string(event.code));
    return true;
  });
  poster.connect(ClickEvent, {}, [&](WObject&, WEventData&) {
    post_user_event(target, 5);
    post_user_event(target, 2);
    log.push_back("handler done");
    return true;
  });
  poster.raise(ClickEvent);
  log.push_back("raised");
  deliver_posted_events();
  EXPECT_EQ(log, (Log{"handler done", "raised", "user 5", "user 2"}));
  deliver_posted_events();
  EXPECT_EQ(log.size(), 4u);
}

// doomed dies before delivery, so code 1 is dropped, and successor does not receive it. survivor's
// newest handler runs first on code 2 and destroys later_victim, so code 3 is dropped too.
// survivor still logs codes 2 and 4.
TEST(PostedUserEvents, DroppedWhenTheTargetIsDestroyedBeforeDelivery) {
  Log log;
  auto log_user = [&log](WObject& target, const std::string& tag) {
    target.connect(UserEvent, {}, [&log, tag](WObject&, WEventData& event) {
      log.push_back(tag + " " + std::to_string(event.code));
      return true;
    });
  };
  auto doomed = std::make_unique<Source>();
  auto later_victim = std::make_unique<Source>();
  Source survivor;
  log_user(*doomed, "doomed");
  log_user(*later_victim, "victim");
  log_user(survivor, "survivor");
  // The first delivered event's handler destroys the target of a later one.
  survivor.connect(UserEvent, {}, [&](WObject&, WEventData& event) {
    if (event.code == 2) later_victim.reset();
    return false;
  });
  post_user_event(*doomed, 1);
  post_user_event(survivor, 2);
  post_user_event(*later_victim, 3);
  post_user_event(survivor, 4);
  doomed.reset();
  auto successor = std::make_unique<Source>();  // may well take the freed address
  log_user(*successor, "successor");
  deliver_posted_events();
  EXPECT_EQ(log, (Log{"survivor 2", "survivor 4"}));
}

// A modal form that closes itself when its own posted code arrives.
const wres::Dialog ID_post_probe{
    "ID_post_probe", "Post Probe", "8.MS Sans Serif", 0, 0, 100, 40, wres::Caption | wres::SysMenu,
    {{101, wres::CommandButton, "Close later", 5, 5, 60, 14, wres::TabStop}}};

// A modal form; run_from returns only once the form has closed.
class post_probe : public WDialog {
 public:
  explicit post_probe(Log& log) : log_(log) {
    connect_form_events();
    bind_controls({{close_later_button, 101, "close_later_button"}});
  }
  ~post_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return run_from(ID_post_probe, owner); }
  WCommandButton* close_later_button = nullptr;

  // Posts code 9 to the form itself and returns at once, so the form stays open until the event is
  // delivered.
  bool close_later_click(WWindow&, WObject&, WEventData&) {
    post_user_event(*this, 9);
    log_.push_back("clicked");
    return true;
  }
  // Closing here ends the modal run, so create_form returns.
  bool user_event(WWindow&, WObject&, WEventData& event) {
    log_.push_back("user " + std::to_string(event.code));
    close_window();
    return true;
  }

 protected:
  // Wires the button's click and the form's own user event to members, both connecting and
  // disconnecting.
  void connect_control_events(bool connect) override {
    wire(connect, *close_later_button, ClickEvent, &post_probe::close_later_click);
    wire(connect, *this, UserEvent, &post_probe::user_event);
  }

 private:
  // Held by reference, so the log must outlive the form.
  Log& log_;
};

class PostedToForms : public UiTest {};

// The script clicks inside the modal form. Code 9 is delivered only after the script returns, so
// the form is still open after the click, and it is closed when create_form returns.
TEST_F(PostedToForms, AnEventPostedInAModalFormArrivesWhenItsScriptHasReturned) {
  Log log;
  seam.on_form("post_probe", [&log](FormDriver& f) {
    f["close_later_button"].click();
    log.push_back(f.form().is_open() ? "open after click" : "closed inside click");
  });
  post_probe form(log);
  form.create_form(nullptr);
  EXPECT_FALSE(form.is_open());
  EXPECT_EQ(log, (Log{"clicked", "open after click", "user 9"}));
}

}  // namespace
