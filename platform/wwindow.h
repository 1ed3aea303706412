#pragma once
// Windows: the forms the program opens and the controls on them.
//
// A form follows the generated-base pattern: a base class `__X_Base` creates the
// window from its dialog resource, builds and names the controls and connects their
// events; the form class `X` derives from it and holds the handlers.
//
// A generated base says, once, which of its members holds which control of the table
// (bind_controls); the layer then makes, names and places the controls, applies what
// the table says, and runs the base's and the form's hooks in a fixed order.

#include <initializer_list>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/wcolor.h"
#include "platform/wevents.h"
#include "platform/wres.h"
#include "platform/wstring.h"

class WFormWindow;
class WCommandButton;
class WMenu;
class WStatusBar;

class WWindow : public WObject {
 public:
  ~WWindow() override;

  // The caption of a form, the text of a control.
  virtual WString text() const;
  virtual void set_text(const WString& text);

  // Position and size: a form's outer rectangle on the screen, a control's rectangle
  // in its form's client area, in pixels.
  void move(int left, int top, int width, int height);
  void move(const WRect& place) { move(place.left, place.top, place.width, place.height); }
  void move_to(int left, int top);
  void resize(int width, int height);
  WRect rect() const;
  int left() const { return rect().left; }
  int top() const { return rect().top; }
  int width() const { return rect().width; }
  int height() const { return rect().height; }
  WSize client_size() const;
  // Sizes a form's client area (a control: the control), its outer rectangle's corner
  // staying where it is.
  void resize_client(int width, int height);

  // A control hidden or greyed while it has the focus passes it to the next control of the
  // tab order that is no button (to the form when there is none), never to a button the
  // user did not choose.
  void show();
  void hide();
  bool visible() const;
  void enable(bool on = true);
  void disable() { enable(false); }
  bool enabled() const;

  void set_font(const WString& descriptor);
  const WString& font() const { return font_; }
  void set_fore_color(WColor color);
  void set_back_color(WColor color);
  WColor fore_color() const { return fore_color_; }
  WColor back_color() const { return back_color_; }
  void set_tool_tip(const WString& tip);
  WString tool_tip() const;

  void set_focus();
  bool has_focus() const;
  void repaint_window();
  // Brings a form to the top of the other windows, back from an icon when it was
  // minimised, and makes it the active one (the window manager may refuse).
  void bring_to_top();

  // Whether the window exists (a form between its creation and its close).
  bool has_window() const;

  // The platform side of the window; only the layer and its tests look inside.
  struct Native;
  Native* native() const { return native_.get(); }

 protected:
  WWindow();
  std::unique_ptr<Native> native_;
  WString text_;
  WString font_;
  WColor fore_color_, back_color_;
};

// A control on a form, created from the form's resource table. Each control class names
// the kind of table entry it is made from (`table_kind`).
class WControl : public WWindow {
 public:
  int id() const { return id_; }
  WFormWindow* form() const { return form_; }

 protected:
  friend class WFormWindow;
  // Creates the platform control from its resource entry, as a child of the form.
  virtual void create_native(const wres::Control& res) = 0;
  int id_ = 0;
  WFormWindow* form_ = nullptr;
};

class WFormWindow : public WWindow {
 public:
  enum class Mode { Modal, Modeless, Plain };

  ~WFormWindow() override;

  // Created and not yet closed.
  bool is_open() const { return open_; }
  Mode mode() const { return mode_; }
  WWindow* owner() const { return owner_; }
  const wres::Dialog* resource() const { return resource_; }

  WControl* find_control(const WString& name) const;
  std::vector<WControl*> controls() const;

  // A modal form that runs hidden: its creation does not show it, and its run goes on
  // unseen (its timers tick, forms open over it) until it closes or shows itself. While
  // it runs hidden the other windows take no input, as behind any modal form.
  void set_hidden_run(bool on) { hidden_run_ = on; }
  bool hidden_run() const { return hidden_run_; }

  // Closes the window: it disappears, DestroyEvent runs (the generated base disconnects
  // the handlers and deletes the controls), a modal run returns. The object stays until
  // its opener destroys it. Closing the application's main window quits the application.
  void close_window();

  void set_icon(int resource_id);
  // The button Enter presses when no button has the focus: a command button or a picture
  // button (any other control, or none, leaves the form without a default).
  void set_default_button(WControl* button);
  WControl* default_button() const { return default_button_; }
  void set_cancel_button(WCommandButton* button);
  WCommandButton* cancel_button() const { return cancel_button_; }
  // Escape in a dialog form clicks its cancel button, or without one asks the form to
  // close (CloseEvent). A window that is no dialog to the user, such as the program's main
  // window, turns the asking off: Escape there closes nothing. On by default.
  void set_escape_closes(bool on) { escape_closes_ = on; }
  bool escape_closes() const { return escape_closes_; }
  // Where the focus goes when the control that has it is greyed or hidden: the control of
  // the form the keys belong to (the main window's map view), while it can take them. By
  // default (none) the focus goes on to the next control of the tab order that is no
  // button, or to the form itself.
  void set_focus_rest(WControl* control) { focus_rest_ = control; }
  WControl* focus_rest() const;

  // Dialog units of the resource's font to pixels.
  WRect dialog_to_pixels(int x, int y, int width, int height) const;

  // The outer width that shows the caption whole in the window's caption bar, in the
  // caption font and the frame the window has (or is likely to get).
  int caption_width(const WString& caption) const;
  // Widens the form, never narrows it, so that its caption bar shows the caption whole;
  // its middle stays where it is, and so do its controls relative to it (those that keep
  // their place as the form grows move into the middle with it). Whether it grew.
  bool fit_caption(const WString& caption);

  // The platform reports a change of the client size: the controls follow their resize
  // rules, then ResizeEvent runs with the old and the new client rectangle.
  void apply_resize(int old_width, int old_height, int new_width, int new_height);

  // The form's menu bar (WMenu::attach) and status bar (WStatusBar::create), if it has
  // them; the client area lies between them.
  WMenu* form_menu_bar() const { return menu_bar_; }
  WStatusBar* form_status_bar() const { return status_bar_; }

 protected:
  WFormWindow();

  // One control of a generated base: the member that holds it, its resource id and its
  // name (kept as given: a literal). The member's type says which kind of entry the table
  // must have for the id.
  class Binding {
   public:
    template <class T>
    Binding(T*& member, int id, const char* name)
        : id_(id), name_(name), kind_(T::table_kind), slot_(&member), make_(&make_as<T>), store_(&store_as<T>) {
      static_assert(std::is_base_of_v<WControl, T>, "a binding holds a control");
    }

   private:
    friend class WFormWindow;
    template <class T>
    static std::unique_ptr<WControl> make_as() { return std::make_unique<T>(); }
    template <class T>
    static void store_as(void* slot, WControl* control) { *static_cast<T**>(slot) = static_cast<T*>(control); }

    int id_;
    const char* name_;
    wres::Kind kind_;
    void* slot_;
    std::unique_ptr<WControl> (*make_)();
    void (*store_)(void* slot, WControl* control);
  };

  // The generated base's controls, given once in its constructor. They are made in this
  // order, so a control bound earlier is drawn beneath one bound later (a grey frame before
  // the lines shown on it); the default tab order follows it too. Frames and group boxes
  // that only decorate take no clicks, so the order never hides a control from the mouse.
  void bind_controls(std::initializer_list<Binding> bindings);

  // The generated constructor: CreateEvent -> create_controls, CloseEvent -> close_form,
  // DestroyEvent -> destroy_controls.
  void connect_form_events();

  // Makes every bound control from its table entry, names it and stores it in its member;
  // the table's Default button becomes the default button. Then: the form's name (the
  // resource name without "ID_"), set_properties, connect_control_events(true),
  // set_tab_order, form_created, show. A binding to an id the table lacks, to an entry of
  // another kind than its member's, or to an id already bound is a programming error: it
  // names the form, the id and the member, and aborts.
  virtual bool create_controls(WWindow& form, WObject& source, WEventData& event);
  virtual bool close_form(WWindow& form, WObject& source, WEventData& event);
  // connect_control_events(false), then the controls go and every bound member is null.
  virtual bool destroy_controls(WWindow& form, WObject& source, WEventData& event);

  // The hooks of create_controls, in the order it runs them.
  // What the table cannot hold: fonts, colours, ranges, limits (the generated base's).
  virtual void set_properties() {}
  // Connects (true) or disconnects (false) the form's handlers (the form class's).
  virtual void connect_control_events(bool connect) { (void)connect; }
  // The order the controls were made in (the bindings'), unless the base gives another.
  virtual void set_tab_order();
  // The form's own set-up, after the controls exist and before the form shows.
  virtual void form_created() {}

  // Creates the window from the resource and raises CreateEvent; false when the window
  // could not be created. A modal form then runs until it closes.
  bool create_window(const wres::Dialog& res, WWindow* owner, Mode mode);

  // Creates one control with the resource id, names it and places it, with the checks of
  // a binding: for forms that make their controls one by one.
  template <class T>
  T* control(int id, const char* name) {
    return static_cast<T*>(attach_control(std::make_unique<T>(), T::table_kind, id, name));
  }
  // Deletes the controls and nulls every bound member.
  void delete_controls();
  void tab_order(const std::vector<WWindow*>& order);

  // Connects (true) or disconnects (false) a handler of this form to a control's event.
  template <class F>
  void wire(bool connect, WObject& source, WEventId id,
            bool (F::*member)(WWindow&, WObject&, WEventData&)) {
    wire_handler(*static_cast<F*>(this), connect, source, id, member);
  }

 private:
  friend struct WWindow::Native;
  WControl* attach_control(std::unique_ptr<WControl> control, wres::Kind kind, int id, const char* name);

  std::vector<Binding> bindings_;

  const wres::Dialog* resource_ = nullptr;
  WWindow* owner_ = nullptr;
  Mode mode_ = Mode::Modal;
  bool open_ = false;
  bool hidden_run_ = false;
  std::vector<std::unique_ptr<WControl>> controls_;
  WControl* default_button_ = nullptr;
  WCommandButton* cancel_button_ = nullptr;
  bool escape_closes_ = true;
  WControl* focus_rest_ = nullptr;
  WSize base_units_{};
  // The client size the resource gives, and the one the controls are laid out for now.
  WSize base_client_{}, laid_out_{};

  friend class WMenu;
  friend class WStatusBar;
  WMenu* menu_bar_ = nullptr;
  WStatusBar* status_bar_ = nullptr;
};

// A modal dialog form: its create_form returns when the form has closed.
class WDialog : public WFormWindow {
 protected:
  bool run_from(const wres::Dialog& res, WWindow* owner) { return create_window(res, owner, Mode::Modal); }
};

// A modeless dialog form: it stays open while the program goes on.
class WModelessDialog : public WFormWindow {
 protected:
  bool open_from(const wres::Dialog& res, WWindow* owner) { return create_window(res, owner, Mode::Modeless); }
};

// A plain modeless form (no dialog behaviour: no default or cancel keys).
class WForm : public WFormWindow {
 protected:
  bool open_from(const wres::Dialog& res, WWindow* owner) { return create_window(res, owner, Mode::Plain); }
};
