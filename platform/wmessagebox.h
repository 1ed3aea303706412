#pragma once
// The class library's modal message box. Style flags combine one button set, one
// icon and optionally the second button as default; the result is the button pressed.

#include "platform/wstring.h"

class WWindow;

namespace WMessageBox {

// Button sets.
inline constexpr unsigned OK = 0x0, OKCancel = 0x1, YesNoCancel = 0x3, YesNo = 0x4, RetryCancel = 0x5,
                          ButtonMask = 0xF;
// Icons.
inline constexpr unsigned NoIcon = 0x00, Stop = 0x10, Question = 0x20, Exclamation = 0x30, Information = 0x40,
                          IconMask = 0xF0;
// The button that Enter presses.
inline constexpr unsigned DefaultButton1 = 0x000, DefaultButton2 = 0x100;
// Results.
inline constexpr int IdOK = 1, IdCancel = 2, IdRetry = 4, IdYes = 6, IdNo = 7;

// Shows the box and waits until the user closes it. The owner is used only while
// it is visible and enabled; otherwise the box has no owner.
int show(WWindow* owner, const WString& text, const WString& caption, unsigned style);

}  // namespace WMessageBox
