// Virtual keys to Qt's keys and back.
#include <span>

#include "platform/qt/native.h"
#include "platform/wkeys.h"

namespace {

struct KeyPair {
  int virtual_key;
  Qt::Key key;
  bool keypad;  // only on the number pad: the key needs Qt::KeypadModifier
};

// The keys that are not digits, letters or function keys. A key of the number pad with
// Num Lock off (its arrows, Home, Clear...) is the same virtual key as the key it stands for.
constexpr KeyPair named_keys[] = {
    {VK_BACK, Qt::Key_Backspace, false},  {VK_TAB, Qt::Key_Tab, false},
    {VK_CLEAR, Qt::Key_Clear, false},     {VK_RETURN, Qt::Key_Return, false},
    {VK_SHIFT, Qt::Key_Shift, false},     {VK_CONTROL, Qt::Key_Control, false},
    {VK_MENU, Qt::Key_Alt, false},        {VK_PAUSE, Qt::Key_Pause, false},
    {VK_CAPITAL, Qt::Key_CapsLock, false}, {VK_ESCAPE, Qt::Key_Escape, false},
    {VK_SPACE, Qt::Key_Space, false},     {VK_PRIOR, Qt::Key_PageUp, false},
    {VK_NEXT, Qt::Key_PageDown, false},   {VK_END, Qt::Key_End, false},
    {VK_HOME, Qt::Key_Home, false},       {VK_LEFT, Qt::Key_Left, false},
    {VK_UP, Qt::Key_Up, false},           {VK_RIGHT, Qt::Key_Right, false},
    {VK_DOWN, Qt::Key_Down, false},       {VK_INSERT, Qt::Key_Insert, false},
    {VK_DELETE, Qt::Key_Delete, false},   {VK_HELP, Qt::Key_Help, false},
    {VK_MULTIPLY, Qt::Key_Asterisk, true}, {VK_ADD, Qt::Key_Plus, true},
    {VK_SUBTRACT, Qt::Key_Minus, true},   {VK_DECIMAL, Qt::Key_Period, true},
    {VK_DIVIDE, Qt::Key_Slash, true},     {VK_NUMLOCK, Qt::Key_NumLock, false},
    {VK_SCROLL, Qt::Key_ScrollLock, false},
};

// Other Qt keys for the same virtual keys: read from key events, never sent. Shift+Tab
// comes as Backtab, the number pad's Enter as Enter, and some layouts put a comma on the
// number pad's point.
constexpr KeyPair other_names[] = {
    {VK_TAB, Qt::Key_Backtab, false},
    {VK_RETURN, Qt::Key_Enter, false},
    {VK_DECIMAL, Qt::Key_Comma, true},
};

}  // namespace

QtKeyStroke qt_key_stroke(int virtual_key) {
  auto key = [](int qt) { return static_cast<Qt::Key>(qt); };
  if (virtual_key >= '0' && virtual_key <= '9') return {key(Qt::Key_0 + virtual_key - '0'), Qt::NoModifier};
  if (virtual_key >= 'A' && virtual_key <= 'Z') return {key(Qt::Key_A + virtual_key - 'A'), Qt::NoModifier};
  if (virtual_key >= VK_NUMPAD0 && virtual_key <= VK_NUMPAD9)
    return {key(Qt::Key_0 + virtual_key - VK_NUMPAD0), Qt::KeypadModifier};
  if (virtual_key >= VK_F1 && virtual_key <= VK_F12) return {key(Qt::Key_F1 + virtual_key - VK_F1), Qt::NoModifier};
  for (const KeyPair& pair : named_keys)
    if (pair.virtual_key == virtual_key) return {pair.key, pair.keypad ? Qt::KeypadModifier : Qt::NoModifier};
  return {};
}

int virtual_key(int qt_key, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return (keypad ? VK_NUMPAD0 : '0') + qt_key - Qt::Key_0;
  if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return 'A' + qt_key - Qt::Key_A;
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) return VK_F1 + qt_key - Qt::Key_F1;
  for (const auto& table : {std::span<const KeyPair>(named_keys), std::span<const KeyPair>(other_names)})
    for (const KeyPair& pair : table)
      if (pair.key == qt_key && (keypad || !pair.keypad)) return pair.virtual_key;
  return 0;
}
