// Menus on Qt's menu bar, menus and actions. Every entry is an action: an item's own, a
// separator, or a sub-menu's entry action; taking an entry off a menu removes the action
// from the menu without deleting it, so it can come back with its handlers.
#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include "platform/driver.h"
#include "platform/qt/native.h"
#include "platform/wmenu.h"
#include "platform/wstatusbar.h"

namespace {

// Deletes a menu's Qt object once the event that may be running on it has returned: a
// handler of the user's choice may delete the menu it came from.
// The menus' font, as the window system gives its menus, whatever the form's font.
QFont menu_font() { return qt_font("8.MS Sans Serif"); }

void discard(QObject* object) {
  if (!object) return;
  object->disconnect();
  if (auto* w = qobject_cast<QWidget*>(object)) w->hide();
  object->deleteLater();
}

QAction* action_at(QWidget* container, int position) {
  if (!container || position < 0) return nullptr;
  const QList<QAction*> actions = container->actions();
  return position < actions.size() ? actions[position] : nullptr;
}

}  // namespace

QAction* qt_action(const WMenuItem& item) { return item.native()->action.data(); }

QMenuBar* qt_menu_bar(const WMenu& menu) { return qobject_cast<QMenuBar*>(menu.native()->container.data()); }

QMenu* qt_menu(const WMenu& menu) { return qobject_cast<QMenu*>(menu.native()->container.data()); }

// ---- WMenuItem -------------------------------------------------------------------

WMenuItem::WMenuItem(WMenu* menu, int id, const WString& text)
    : menu_(menu), id_(id), text_(text), native_(std::make_unique<Native>()) {
  auto* action = new QAction(menu->native()->container.data());
  action->setData(id);
  native_->action = action;
  show_text();
  // A pop-up menu reports its choice when it closes (WPopupMenu::show).
  if (menu->root()->kind_ == WMenu::Kind::Popup) return;
  QObject::connect(action, &QAction::triggered, action, [this] {
    // Qt turns a checked item's mark off when the user chooses it; the program decides.
    if (QAction* a = qt_action(*this); a && a->isChecked() != checked_) {
      QSignalBlocker block(a);
      a->setChecked(checked_);
    }
    chosen();
  });
}

WMenuItem::~WMenuItem() { discard(native_->action.data()); }

void WMenuItem::show_text() {
  QAction* action = qt_action(*this);
  if (!action) return;
  QString shown = display_text(text_);
  // The menu shows an item's accelerator in a column of its own, after a tab.
  if (!key_name_.empty()) shown += '\t' + to_qstring(key_name_);
  action->setText(shown);
}

void WMenuItem::set_text(const WString& text) {
  text_ = text;
  show_text();
}

void WMenuItem::set_checked(bool on) {
  checked_ = on;
  QAction* action = qt_action(*this);
  if (!action) return;
  QSignalBlocker block(action);
  // Only a checked item is checkable, so an unchecked one shows no empty box.
  action->setCheckable(on);
  action->setChecked(on);
}

void WMenuItem::enable(bool on) {
  enabled_ = on;
  if (QAction* action = qt_action(*this)) action->setEnabled(on);
}

bool WMenuItem::on_menu() const {
  QAction* action = qt_action(*this);
  QWidget* container = menu_->native()->container.data();
  return action && container && container->actions().contains(action);
}

void WMenuItem::chosen() {
  if (enabled_) raise(ClickEvent);
}

// ---- WMenu -----------------------------------------------------------------------

WMenu::WMenu() : WMenu(Kind::Bar) {}

WMenu::WMenu(Kind kind) : kind_(kind), native_(std::make_unique<Native>()) {}

WMenu::~WMenu() {
  if (WFormWindow* f = parent_ ? nullptr : form()) {
    if (f->menu_bar_ == this) f->menu_bar_ = nullptr;
    unhost_form_bar(*f, native_->container.data());
  }
  for (auto& key : native_->keys) discard(key.data());
  items_.clear();
  sub_menus_.clear();
  discard(native_->container.data());
}

WMenu* WMenu::root() {
  WMenu* menu = this;
  while (menu->parent_) menu = menu->parent_;
  return menu;
}

bool WMenu::load(const wres::Menu& res) {
  if (native_->container) return false;
  if (kind_ == Kind::Bar) {
    auto* bar = new QMenuBar;
    // In the window, also on desktops that would move it to the top of the screen.
    bar->setNativeMenuBar(false);
    bar->setFont(menu_font());
    native_->container = bar;
    QObject::connect(bar, &QMenuBar::hovered, bar, [this](QAction* action) {
      if (open_) hovered(action);
    });
  } else {
    auto* menu = new QMenu;
    menu->setFont(menu_font());
    native_->container = menu;
    QObject::connect(menu, &QMenu::hovered, menu, [this](QAction* action) { hovered(action); });
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { last_hovered_ = nullptr; });
  }
  set_name(res.name);
  build(res.items);
  return true;
}

void WMenu::build(const std::vector<wres::MenuItem>& entries) {
  QWidget* container = native_->container.data();
  for (const wres::MenuItem& entry : entries) {
    if (entry.separator()) {
      auto* line = new QAction(container);
      line->setSeparator(true);
      container->addAction(line);
    } else if (entry.sub_menu) {
      std::unique_ptr<WMenu> sub(new WMenu(Kind::Sub));
      sub->parent_ = this;
      sub->text_ = entry.text;
      auto* menu = new QMenu(display_text(sub->text_), container);
      menu->setFont(menu_font());
      sub->native_->container = menu;
      menu->menuAction()->setEnabled(!(entry.style & wres::MenuGrayed));
      container->addAction(menu->menuAction());
      watch(*sub);
      sub->build(entry.items);
      sub_menus_.push_back(std::move(sub));
    } else {
      WMenuItem* item = make_item(entry.id, entry.text);
      if (entry.style & wres::MenuChecked) item->set_checked(true);
      if (entry.style & wres::MenuGrayed) item->enable(false);
      if (entry.hint) item->set_hint(entry.hint);
      container->addAction(qt_action(*item));
    }
  }
}

void WMenu::watch(WMenu& sub) {
  QMenu* menu = qt_menu(sub);
  QObject::connect(menu, &QMenu::hovered, menu, [s = &sub](QAction* action) { s->hovered(action); });
  if (kind_ != Kind::Bar) return;
  // The bar's own menus tell when the user opens the bar and when it may have closed.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { menu_opened(); });
  QObject::connect(menu, &QMenu::aboutToHide, menu, [this] { menu_closed(); });
}

WMenuItem* WMenu::make_item(int id, const WString& text) {
  items_.push_back(std::unique_ptr<WMenuItem>(new WMenuItem(this, id, text)));
  return items_.back().get();
}

WMenuItem* WMenu::own_item(const void* action) const {
  for (const auto& item : items_)
    if (action && qt_action(*item) == action) return item.get();
  return nullptr;
}

void WMenu::menu_opened() {
  if (open_) return;
  open_ = true;
  last_hovered_ = nullptr;
  // While the menus are open, the status bar shows hints; an entry without one shows none.
  show_hint(nullptr);
  raise(InitMenuEvent);
}

void WMenu::menu_closed() {
  // Moving from one menu of the bar to the next closes one before the other opens: the
  // bar is closed only when no menu of it is open once that move is over.
  QWidget* bar = native_->container.data();
  if (!bar) return;
  QMetaObject::invokeMethod(bar, [this, alive = lifetime()] {
    if (!alive.expired()) check_closed();
  }, Qt::QueuedConnection);
}

void WMenu::check_closed() {
  if (!open_) return;
  for (const auto& sub : sub_menus_)
    if (QMenu* menu = qt_menu(*sub); menu && menu->isVisible()) return;
  open_ = false;
  last_hovered_ = nullptr;
  if (WFormWindow* f = form(); f && f->form_status_bar()) f->form_status_bar()->end_hint();
}

void WMenu::hovered(const void* action) {
  WMenu* top = root();
  if (top->last_hovered_ == action) return;  // Qt reports one move onto an entry more than once
  top->last_hovered_ = action;
  WMenuItem* item = own_item(action);
  top->show_hint(item);
  if (item) item->raise(SelectEvent);
}

void WMenu::show_hint(const WMenuItem* item) {
  WFormWindow* f = form();
  if (f && f->form_status_bar()) f->form_status_bar()->show_hint(item ? item->hint() : WString());
}

void WMenu::load_accelerators(const wres::Accelerators& res) {
  accelerators_ = res.keys;
  install_accelerators();
}

void WMenu::install_accelerators() {
  for (auto& key : native_->keys) discard(key.data());
  native_->keys.clear();
  WFormWindow* f = form();
  QWidget* host = f ? qt_widget(*f) : nullptr;
  if (!host) return;
  for (const wres::Accelerator& accelerator : accelerators_) {
    QtKeyStroke stroke = qt_key_stroke(accelerator.key);
    if (stroke.key == Qt::Key_unknown) continue;
    Qt::KeyboardModifiers modifiers = stroke.modifiers;
    if (accelerator.modifiers & ShiftFlag) modifiers |= Qt::ShiftModifier;
    if (accelerator.modifiers & ControlFlag) modifiers |= Qt::ControlModifier;
    if (accelerator.modifiers & AltFlag) modifiers |= Qt::AltModifier;
    const QKeySequence keys(QKeyCombination(modifiers, stroke.key));
    // A shortcut of the window takes its key before the window or any control in it sees
    // the key, wherever the focus is.
    auto* shortcut = new QShortcut(keys, host);
    shortcut->setContext(Qt::WindowShortcut);
    const int id = accelerator.id;
    QObject::connect(shortcut, &QShortcut::activated, shortcut, [this, id] { run_accelerator(id); });
    native_->keys.push_back(shortcut);
    if (WMenuItem* target = item(id)) {
      target->key_name_ = from_qstring(keys.toString(QKeySequence::NativeText));
      target->show_text();
    }
  }
}

void WMenu::run_accelerator(int id) {
  // A greyed item takes its key all the same, and does nothing with it.
  if (WMenuItem* target = item(id)) target->chosen();
}

bool WMenu::attach(WFormWindow& form) {
  QMenuBar* bar = qt_menu_bar(*this);
  if (!bar || this->form() || form.form_menu_bar() || !qt_widget(form)) return false;
  native_->form = &form;
  native_->form_alive = form.lifetime();
  form.menu_bar_ = this;
  host_form_bar(form, bar, true);
  install_accelerators();
  return true;
}

WFormWindow* WMenu::form() const {
  const WMenu* top = this;
  while (top->parent_) top = top->parent_;
  return top->native_->form_alive.expired() ? nullptr : top->native_->form;
}

WMenuItem* WMenu::item(int id) const {
  for (const auto& item : items_)
    if (item->id() == id) return item.get();
  for (const auto& sub : sub_menus_)
    if (WMenuItem* found = sub->item(id)) return found;
  return nullptr;
}

int WMenu::count() const {
  QWidget* container = native_->container.data();
  return container ? static_cast<int>(container->actions().size()) : 0;
}

WMenuItem* WMenu::item_at(int position) const {
  QAction* action = action_at(native_->container.data(), position);
  return action ? own_item(action) : nullptr;
}

WMenu* WMenu::sub_menu(int position) const {
  QAction* action = action_at(native_->container.data(), position);
  if (!action) return nullptr;
  for (const auto& sub : sub_menus_)
    if (QMenu* menu = qt_menu(*sub); menu && menu->menuAction() == action) return sub.get();
  return nullptr;
}

bool WMenu::separator_at(int position) const {
  QAction* action = action_at(native_->container.data(), position);
  return action && action->isSeparator();
}

WString WMenu::text() const { return text_; }

void WMenu::set_text(const WString& text) {
  text_ = text;
  if (QMenu* menu = qt_menu(*this)) menu->setTitle(display_text(text));
}

void WMenu::enable_entry(int position, bool on) {
  QAction* action = action_at(native_->container.data(), position);
  if (!action) return;
  if (WMenuItem* own = own_item(action)) own->enable(on);
  else action->setEnabled(on);
}

bool WMenu::entry_enabled(int position) const {
  QAction* action = action_at(native_->container.data(), position);
  return action && action->isEnabled();
}

bool WMenu::remove_entry(int position) {
  QAction* action = action_at(native_->container.data(), position);
  if (!action) return false;
  native_->container->removeAction(action);
  return true;
}

namespace {

void put_back(QWidget* container, int position, QAction* action) {
  if (!container || !action) return;
  container->removeAction(action);
  container->insertAction(action_at(container, position), action);
}

}  // namespace

bool WMenu::insert_entry(int position, WMenuItem& item) {
  if (item.menu() != this) return false;
  put_back(native_->container.data(), position, qt_action(item));
  return true;
}

bool WMenu::insert_entry(int position, WMenu& sub) {
  QMenu* menu = qt_menu(sub);
  if (sub.parent() != this || !menu) return false;
  put_back(native_->container.data(), position, menu->menuAction());
  return true;
}

bool WMenu::remove_item(int id) {
  for (const auto& item : items_)
    if (item->id() == id && item->on_menu()) {
      native_->container->removeAction(qt_action(*item));
      return true;
    }
  return false;
}

WMenuItem* WMenu::append_item(int id, const WString& text) {
  if (!native_->container) return nullptr;
  WMenuItem* target = nullptr;
  for (const auto& item : items_)
    if (item->id() == id) target = item.get();
  if (target) target->set_text(text);
  else target = make_item(id, text);
  put_back(native_->container.data(), -1, qt_action(*target));
  return target;
}

void WMenu::redraw() {
  if (QWidget* container = native_->container.data()) container->update();
}

// ---- WPopupMenu ------------------------------------------------------------------

WPopupMenu::WPopupMenu() : WMenu(Kind::Popup) {}

int WPopupMenu::show(WWindow& owner) { return show_at(owner, std::nullopt); }

int WPopupMenu::show(WWindow& owner, WPoint point) { return show_at(owner, point); }

int WPopupMenu::show_at(WWindow& owner, std::optional<WPoint> point) {
  if (!qt_menu(*this)) return 0;
  std::weak_ptr<void> alive = lifetime();
  raise(InitPopupMenuEvent);
  if (alive.expired()) return 0;
  const int id = ui_driver().popup_menu(*this, &owner, point);
  if (alive.expired() || id == 0) return id;
  WMenuItem* target = item(id);
  if (!target || !target->enabled()) return 0;
  target->raise(ClickEvent);
  return id;
}

int UiDriver::popup_menu(WPopupMenu& menu, WWindow* owner, std::optional<WPoint> point) {
  QMenu* qmenu = qt_menu(menu);
  if (!qmenu) return 0;
  const WPoint pointer = pointer_pos();
  QPoint at(pointer.x, pointer.y);
  if (point) {
    QWidget* area = owner ? client_area(qt_widget(*owner)) : nullptr;
    at = area ? area->mapToGlobal(QPoint(point->x, point->y)) : QPoint(point->x, point->y);
  }
  QAction* chosen = qmenu->exec(at);
  return chosen && !chosen->isSeparator() && !chosen->menu() ? chosen->data().toInt() : 0;
}
