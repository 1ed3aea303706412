#pragma once
// Windows: the forms the program opens and the controls on them.
//
// A form follows the generated-base pattern: a base class `__X_Base` creates the
// window from its dialog resource, builds and names the controls and connects their
// events; the form class `X` derives from it and holds the handlers.

#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/wcolor.h"
#include "platform/wevents.h"
#include "platform/wres.h"
#include "platform/wstring.h"

class WFormWindow;
class WCommandButton;

class WWindow : public WObject {
 public:
  ~WWindow() override;

  // The caption of a form, the text of a control.
  virtual WString text() const;
  virtual void set_text(const WString& text);

  // Position and size: a form's outer rectangle on the screen, a control's rectangle
  // in its form's client area, in pixels.
  void move(int left, int top, int width, int height);
  void move_to(int left, int top);
  void resize(int width, int height);
  WRect rect() const;
  int left() const { return rect().left; }
  int top() const { return rect().top; }
  int width() const { return rect().width; }
  int height() const { return rect().height; }
  WSize client_size() const;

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

// A control on a form, created from the form's resource table.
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

  // Closes the window: it disappears, DestroyEvent runs (the generated base disconnects
  // the handlers and deletes the controls), a modal run returns. The object stays until
  // its opener destroys it. Closing the application's main window quits the application.
  void close_window();

  void set_icon(int resource_id);
  void set_default_button(WCommandButton* button);
  WCommandButton* default_button() const { return default_button_; }
  void set_cancel_button(WCommandButton* button);
  WCommandButton* cancel_button() const { return cancel_button_; }

  // Dialog units of the resource's font to pixels.
  WRect dialog_to_pixels(int x, int y, int width, int height) const;

  // The platform reports a change of the client size: the controls follow their resize
  // rules, then ResizeEvent runs with the old and the new client rectangle.
  void apply_resize(int old_width, int old_height, int new_width, int new_height);

 protected:
  WFormWindow();

  // The generated constructor: CreateEvent -> create_controls, CloseEvent -> close_form,
  // DestroyEvent -> destroy_controls.
  void connect_form_events();
  virtual bool create_controls(WWindow& form, WObject& source, WEventData& event);
  virtual bool close_form(WWindow& form, WObject& source, WEventData& event);
  virtual bool destroy_controls(WWindow& form, WObject& source, WEventData& event);

  // Creates the window from the resource and raises CreateEvent; false when the window
  // could not be created. A modal form then runs until it closes.
  bool create_window(const wres::Dialog& res, WWindow* owner, Mode mode);

  // Creates the control with the resource id, names it and places it.
  template <class T>
  T* control(int id, const char* name) {
    auto made = std::make_unique<T>();
    T* raw = made.get();
    attach_control(std::move(made), id, name);
    return raw;
  }
  void delete_controls();
  void tab_order(std::initializer_list<WWindow*> order);

  // Connects (true) or disconnects (false) a handler of this form to a control's event.
  template <class F>
  void wire(bool connect, WObject& source, WEventId id,
            bool (F::*member)(WWindow&, WObject&, WEventData&)) {
    wire_handler(*static_cast<F*>(this), connect, source, id, member);
  }

 private:
  friend struct WWindow::Native;
  void attach_control(std::unique_ptr<WControl> control, int id, const char* name);

  const wres::Dialog* resource_ = nullptr;
  WWindow* owner_ = nullptr;
  Mode mode_ = Mode::Modal;
  bool open_ = false;
  std::vector<std::unique_ptr<WControl>> controls_;
  WCommandButton* default_button_ = nullptr;
  WCommandButton* cancel_button_ = nullptr;
  WSize base_units_{};
  // The client size the resource gives, and the one the controls are laid out for now.
  WSize base_client_{}, laid_out_{};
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
