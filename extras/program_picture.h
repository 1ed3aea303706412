#pragma once
// The program's picture, 100 by 79 pixels: the about box shows it, and an info page shows
// it until its own picture is loaded.

#include "platform/wbitmap.h"

WBitmap program_picture();
