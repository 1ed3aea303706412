#pragma once
// The board view on a window image, for the drawing tests.

#include "platform/wbitmap.h"
#include "platform/wcanvas.h"

// Makes the view width by height, drawing on `window` (made with its frame of one pixel
// each side) through `canvas`; the view's buffers are made again at the next draw.
void open_test_view(WBitmap& window, WCanvas& canvas, int width, int height);
