// Virtual keys and Qt's keys, both ways.
#include <gtest/gtest.h>

#include "platform/qt/native.h"
#include "platform/wkeys.h"

namespace {

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kPad = Qt::KeypadModifier;

TEST(VirtualKeys, EachVirtualKeyIsOneQtKeyAndBack) {
  struct Case {
    int virtual_key;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const Case cases[] = {
      {8, Qt::Key_Backspace, kNone},      {9, Qt::Key_Tab, kNone},
      {13, Qt::Key_Return, kNone},        {27, Qt::Key_Escape, kNone},
      {VK_SHIFT, Qt::Key_Shift, kNone},   {VK_CONTROL, Qt::Key_Control, kNone},
      {VK_MENU, Qt::Key_Alt, kNone},      {VK_SPACE, Qt::Key_Space, kNone},
      {VK_PRIOR, Qt::Key_PageUp, kNone},  {VK_NEXT, Qt::Key_PageDown, kNone},
      {VK_END, Qt::Key_End, kNone},       {VK_HOME, Qt::Key_Home, kNone},
      {VK_LEFT, Qt::Key_Left, kNone},     {VK_UP, Qt::Key_Up, kNone},
      {VK_RIGHT, Qt::Key_Right, kNone},   {VK_DOWN, Qt::Key_Down, kNone},
      {VK_INSERT, Qt::Key_Insert, kNone}, {VK_DELETE, Qt::Key_Delete, kNone},
      {VK_CLEAR, Qt::Key_Clear, kNone},
      // The top row's digits are the digit characters; the number pad's have codes of their own.
      {'0', Qt::Key_0, kNone},            {48, Qt::Key_0, kNone},
      {'2', Qt::Key_2, kNone},            {'9', Qt::Key_9, kNone},
      {VK_NUMPAD0, Qt::Key_0, kPad},      {0x62, Qt::Key_2, kPad},
      {VK_NUMPAD4, Qt::Key_4, kPad},      {VK_NUMPAD6, Qt::Key_6, kPad},
      {VK_NUMPAD8, Qt::Key_8, kPad},      {0x69, Qt::Key_9, kPad},
      {VK_MULTIPLY, Qt::Key_Asterisk, kPad}, {VK_ADD, Qt::Key_Plus, kPad},
      {VK_SUBTRACT, Qt::Key_Minus, kPad}, {VK_DECIMAL, Qt::Key_Period, kPad},
      {VK_DIVIDE, Qt::Key_Slash, kPad},
      // Letters are the upper-case characters.
      {'A', Qt::Key_A, kNone},            {65, Qt::Key_A, kNone},
      {'C', Qt::Key_C, kNone},            {'Z', Qt::Key_Z, kNone},
      {90, Qt::Key_Z, kNone},
      {VK_F1, Qt::Key_F1, kNone},         {0x70, Qt::Key_F1, kNone},
      {VK_F10, Qt::Key_F10, kNone},       {0x7B, Qt::Key_F12, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("virtual key " + std::to_string(c.virtual_key));
    QtKeyStroke stroke = qt_key_stroke(c.virtual_key);
    EXPECT_EQ(stroke.key, c.key);
    EXPECT_EQ(stroke.modifiers, c.modifiers);
    EXPECT_EQ(virtual_key(c.key, c.modifiers), c.virtual_key);
  }
}

TEST(VirtualKeys, KeyEventsGiveTheirVirtualKeyWhateverTheOtherModifiers) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int virtual_key;  // 0: none
  };
  const Case cases[] = {
      // Shift, Ctrl and Alt travel in the event's flags, not in the key.
      {Qt::Key_A, Qt::ShiftModifier, 'A'},
      {Qt::Key_C, Qt::ControlModifier, 'C'},
      {Qt::Key_2, Qt::ShiftModifier, '2'},
      {Qt::Key_6, Qt::ControlModifier | Qt::KeypadModifier, VK_NUMPAD6},
      {Qt::Key_F4, Qt::AltModifier, VK_F4},
      // Other names of the same keys.
      {Qt::Key_Enter, Qt::KeypadModifier, VK_RETURN},
      {Qt::Key_Enter, kNone, VK_RETURN},
      {Qt::Key_Backtab, Qt::ShiftModifier, VK_TAB},
      {Qt::Key_Comma, Qt::KeypadModifier, VK_DECIMAL},
      // The number pad with Num Lock off is the keys it stands for.
      {Qt::Key_Up, Qt::KeypadModifier, VK_UP},
      {Qt::Key_PageDown, Qt::KeypadModifier, VK_NEXT},
      {Qt::Key_Clear, Qt::KeypadModifier, VK_CLEAR},
      {Qt::Key_Insert, Qt::KeypadModifier, VK_INSERT},
      // Operators off the number pad depend on the layout: no virtual key of their own.
      {Qt::Key_Asterisk, Qt::ShiftModifier, 0},
      {Qt::Key_Plus, kNone, 0},
      {Qt::Key_Minus, kNone, 0},
      {Qt::Key_Period, kNone, 0},
      {Qt::Key_Comma, kNone, 0},
      {Qt::Key_Exclam, Qt::ShiftModifier, 0},
      {Qt::Key_F13, kNone, 0},
      {Qt::Key_unknown, kNone, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(virtual_key(c.key, c.modifiers), c.virtual_key) << "Qt key 0x" << std::hex << int(c.key)
                                                              << " modifiers 0x" << c.modifiers.toInt();
}

TEST(VirtualKeys, EveryCodeWithAKeyComesBackFromIt) {
  int with_key = 0;
  for (int code = 0; code < 256; ++code) {
    QtKeyStroke stroke = qt_key_stroke(code);
    if (stroke.key == Qt::Key_unknown) continue;
    ++with_key;
    EXPECT_EQ(virtual_key(stroke.key, stroke.modifiers), code) << "virtual key " << code;
  }
  // 10 digits, 26 letters, 10 number-pad digits, 12 function keys and the named keys.
  EXPECT_EQ(with_key, 10 + 26 + 10 + 12 + 29);
  // Codes between the ranges have no key: the characters between digits and letters,
  // the number pad's separator, function keys past F12.
  for (int code : {0, 1, 0x3A, 0x40, 0x5B, 0x5F, 0x6C, 0x7C, 0xFF})
    EXPECT_EQ(qt_key_stroke(code).key, Qt::Key_unknown) << "virtual key " << code;
}

}  // namespace
