#pragma once
// Checks on drawn pictures. Fixtures draw in flat colours, so expected pixels follow
// from the geometry; text is only checked for being there, as glyphs depend on fonts.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/wbitmap.h"

class WFormWindow;
class WWindow;

WColor pixel(const WBitmap& bitmap, int x, int y);

// Every pixel of the rectangle has the colour; a failure names the first pixel that has not.
::testing::AssertionResult region_equals(const WBitmap& bitmap, const WRect& rect, WColor expected);
// The rectangle equals the same-sized rectangle of another picture starting at `other_at`.
::testing::AssertionResult region_equals(const WBitmap& bitmap, const WRect& rect, const WBitmap& other,
                                         WPoint other_at);

// The two pictures have the same size and the same pixels.
::testing::AssertionResult same_picture(const WBitmap& shown, const WBitmap& expected);

// How many pixels of the rectangle have the colour (the part inside the picture).
int count(const WBitmap& bitmap, const WRect& rect, WColor color);
// How many pixels of the whole picture have the colour.
int count(const WBitmap& bitmap, WColor color);
// How many pixels of the whole picture differ from the colour by at most `tolerance` in
// each of red, green and blue: smoothed text shows its colour only near it.
int count_near(const WBitmap& bitmap, WColor color, int tolerance);
// Whether any pixel of the rectangle differs from the background: something was drawn there.
bool differs_from(const WBitmap& bitmap, const WRect& rect, WColor background);

// The folder pictures of tests are written to: $VEXILLO_TEST_OUTPUT, else
// "vexillo-test-output" in the system's temporary folder.
std::filesystem::path test_output_folder();
// Writes the picture as a PNG file; the path written, empty when it could not be.
std::filesystem::path save_png(const WBitmap& bitmap, const std::filesystem::path& file);

// The form or control as it is drawn now (an empty picture for a window without one).
WBitmap window_picture(const WWindow& window);

// With VEXILLO_SNAPSHOT_DIR set, the form as the test left it is saved there as
// "<name>.png", so a developer can look at it (the seam saves each form as it opens).
void save_form_picture(WFormWindow& form, const std::string& name);
// When the running test has failed, writes the picture to the test output folder as
// "<test>-<name>.png", so the failure can be looked at; returns the path (empty if none).
std::filesystem::path dump_on_failure(const WBitmap& bitmap, const std::string& name);

std::string describe(WColor color);  // "(r, g, b)"
