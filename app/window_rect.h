#pragma once
// Keeping the main window's stored rectangle on the screen.

// Fits window_left, window_top, window_width and window_height (files/preferences.h)
// to the whole screen: at least 560 by 300, at most the screen's width and its height
// less 30, moved so that it lies on the screen. The minimums win over the screen, so
// on a screen narrower than 560 pixels the window is 560 wide at left 0.
void clamp_window_rect();
