#pragma once
// Numbered events and the objects that raise them.
//
// Every object keeps its handlers per event. Raising an event runs the handlers of
// that event newest first; the first one that reports the event handled ends the
// dispatch. Changes made by code raise no event (a text box's text is the one
// exception, see WTextBox), so handlers see only what the user did.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/wstring.h"

enum WEventId : int {
  CreateEvent = 1, DestroyEvent, CloseEvent, ClickEvent, PaintEvent,
  ResizeEvent, SizeChangingEvent, MoveEvent, ShowEvent, ActivateEvent,
  GotFocusEvent, LostFocusEvent, KeyDownEvent, KeyUpEvent, CharacterPressEvent, SystemKeyDownEvent,
  LeftButtonDownEvent, LeftButtonUpEvent, LeftButtonDoubleEvent, RightButtonDownEvent,
  MouseMoveEvent, GetCursorEvent, DoubleClickEvent, SelectEvent, ChangeEvent, UpdateEvent,
  ScrollEvent, PositionChangedEvent, DeltaPositionEvent, DragEndEvent, DragDropEvent,
  InitMenuEvent, InitPopupMenuEvent, UserEvent, TimerEvent, AnimationStopEvent,
  StartEvent, RunEvent, EndEvent, SystemCommandEvent,
  ShareViolationEvent,  // a file dialog's chosen file is in use by another program
  DropDownEvent,        // a combo box's list is about to drop down at the user's request
};

struct WPoint {
  int x = 0, y = 0;
  friend bool operator==(const WPoint&, const WPoint&) = default;
};

struct WSize {
  int width = 0, height = 0;
  friend bool operator==(const WSize&, const WSize&) = default;
};

struct WRect {
  int left = 0, top = 0, width = 0, height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
  friend bool operator==(const WRect&, const WRect&) = default;
};

// Modifier and button flags of key and mouse events: the keys held, and the mouse buttons
// held (left 8, middle 16, right 32).
enum WEventFlags : unsigned { ShiftFlag = 1, ControlFlag = 2, AltFlag = 4, LeftButtonFlag = 8, MiddleButtonFlag = 16, RightButtonFlag = 32 };

struct WEventData {
  WEventId id{};
  int code = 0;        // user-event code, scroll code
  int key = 0;         // virtual key of a key event
  unsigned flags = 0;  // WEventFlags
  WPoint point;        // mouse point, client coordinates of the source
  WRect old_rect;      // resize: before and after
  WRect new_rect;
  int position = 0;    // scroll, slider and up-down position
  int delta = 0;
};

class WObject {
 public:
  using Handler = std::function<bool(WObject& source, WEventData& event)>;

  // Identifies one connection (the object and the member function it calls), so
  // that the same handler can be disconnected again.
  struct Key {
    const void* target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> member{};
    friend bool operator==(const Key&, const Key&) = default;
  };

  WObject();
  virtual ~WObject();
  WObject(const WObject&) = delete;
  WObject& operator=(const WObject&) = delete;

  void connect(WEventId id, const Key& key, Handler handler);
  void disconnect(WEventId id, const Key& key);
  void disconnect_all();
  bool has_handler(WEventId id) const;

  // Runs the handlers of the event, newest first; true when one reported it handled.
  bool raise(WEventId id, WEventData& event);
  bool raise(WEventId id);

  const WString& name() const { return name_; }
  void set_name(const WString& name) { name_ = name; }

  // Expires when this object is destroyed: lets deferred work (posted events,
  // a dispatch in progress) notice that its target is gone.
  std::weak_ptr<void> lifetime() const { return alive_; }

  template <class T, class M>
  static Key key_of(const T* target, M member) {
    static_assert(sizeof(M) <= sizeof(Key::member), "member pointer too large for a key");
    Key key;
    key.target = target;
    std::memcpy(key.member.data(), &member, sizeof(M));
    return key;
  }

 protected:
  // After a handler was connected or disconnected: a window may take the mouse only while
  // something listens to it.
  virtual void handlers_changed() {}

 private:
  struct Connection {
    WEventId id;
    Key key;
    Handler handler;
    bool active = true;
  };
  std::vector<std::shared_ptr<Connection>> connections_;
  WString name_;
  std::shared_ptr<char> alive_;
};

// Connects (or disconnects) a member handler `bool (Self::*)(First&, WObject&, WEventData&)`
// of `self` to an event of `source`; the handler gets `self` as its first argument.
template <class Obj, class Self, class First>
void wire_handler(Obj& self, bool connect, WObject& source, WEventId id,
                  bool (Self::*member)(First&, WObject&, WEventData&)) {
  Self& target = self;
  WObject::Key key = WObject::key_of(&target, member);
  if (!connect) {
    source.disconnect(id, key);
    return;
  }
  source.connect(id, key, [&target, member](WObject& src, WEventData& ev) {
    return (target.*member)(target, src, ev);
  });
}
