#pragma once
// The buttons a test answers a message box with, as the seam names them.

#include "platform/wmessagebox.h"

inline constexpr int OK = WMessageBox::IdOK, Cancel = WMessageBox::IdCancel, Yes = WMessageBox::IdYes,
                     No = WMessageBox::IdNo;
