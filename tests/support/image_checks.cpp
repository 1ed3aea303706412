/*
 * Pixel checks for tests on drawn pictures. region_equals and same_picture return gtest assertion
 * results that name the first mismatching pixel. The count functions tally pixels of a colour, and
 * differs_from is built on the rectangle count. Checks that need a whole rectangle test it with
 * covers before reading any pixel, while counting clips the rectangle with inside and counts
 * nothing for the part outside. Pictures are written as PNG through Qt images, either on a test's
 * failure or into a snapshot folder, and window_picture grabs a window's widget.
 */
#include "tests/support/image_checks.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <QString>
#include <cstdlib>
#include <iostream>

#include "platform/qt/native.h"
#include "platform/qt/native_gui.h"
#include "platform/wwindow.h"

namespace {

// The part of the rectangle inside the picture.
WRect inside(const WBitmap& bitmap, const WRect& rect) {
  // Clips to the picture, with right() as left plus width, as the pixel loops use it. For example,
  // {-5, 2, 20, 10} on a 10 by 10 picture gives left 0, top 2, right min(15, 10) = 10 and bottom
  // min(12, 10) = 10, so the result is {0, 2, 10, 8}.
  int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
  int right = std::min(rect.right(), bitmap.width()), bottom = std::min(rect.bottom(), bitmap.height());
  // The max with 0 keeps the size from going negative for a rectangle wholly outside. Left 20 on a
  // 10-wide picture gives right 10 and width 0, so the loops over the result run zero times.
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool covers(const WBitmap& bitmap, const WRect& rect) {
  // An empty rectangle placed inside the picture passes, and region_equals then succeeds without
  // reading a pixel.
  return rect.left >= 0 && rect.top >= 0 && rect.right() <= bitmap.width() && rect.bottom() <= bitmap.height();
}

std::string describe(const WRect& r) {
  return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.width) + ", " +
         std::to_string(r.height) + "}";
}

}  // namespace

std::string describe(WColor color) {
  return "(" + std::to_string(color.red) + ", " + std::to_string(color.green) + ", " + std::to_string(color.blue) + ")";
}

WColor pixel(const WBitmap& bitmap, int x, int y) { return bitmap.pixel(x, y); }

::testing::AssertionResult region_equals(const WBitmap& bitmap, const WRect& rect, WColor expected) {
  // Checked before the loops so that no pixel outside the picture is read.
  if (!covers(bitmap, rect))
    return ::testing::AssertionFailure() << "rectangle " << describe(rect) << " passes the picture's edge ("
                                         << bitmap.width() << " by " << bitmap.height() << ")";
  // Row by row, returning at the first mismatch, so the message names the top-most, then
  // left-most, differing pixel.
  for (int y = rect.top; y < rect.bottom(); ++y)
    for (int x = rect.left; x < rect.right(); ++x)
      if (bitmap.pixel(x, y) != expected)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << describe(bitmap.pixel(x, y))
                                             << ", expected " << describe(expected) << " over " << describe(rect);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult region_equals(const WBitmap& bitmap, const WRect& rect, const WBitmap& other,
                                         WPoint other_at) {
  // The other picture's rectangle has this one's size and starts at other_at. Both rectangles must
  // lie inside their own pictures.
  WRect there{other_at.x, other_at.y, rect.width, rect.height};
  if (!covers(bitmap, rect) || !covers(other, there))
    return ::testing::AssertionFailure() << "rectangle " << describe(rect) << " or " << describe(there)
                                         << " passes a picture's edge";
  for (int y = 0; y < rect.height; ++y)
    for (int x = 0; x < rect.width; ++x) {
      WColor got = bitmap.pixel(rect.left + x, rect.top + y), want = other.pixel(other_at.x + x, other_at.y + y);
      if (got != want)
        return ::testing::AssertionFailure() << "pixel (" << rect.left + x << ", " << rect.top + y << ") is "
                                             << describe(got) << ", the other picture's (" << other_at.x + x << ", "
                                             << other_at.y + y << ") " << describe(want);
    }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult same_picture(const WBitmap& shown, const WBitmap& expected) {
  if (shown.width() != expected.width() || shown.height() != expected.height())
    return ::testing::AssertionFailure() << "the picture is " << shown.width() << " by " << shown.height()
                                         << ", the other " << expected.width() << " by " << expected.height();
  // The sizes are equal here, so the full rectangle of shown also fits expected at {0, 0}.
  return region_equals(shown, {0, 0, shown.width(), shown.height()}, expected, {0, 0});
}

// The rectangle is the whole picture, so the clipping inside count changes nothing.
int count(const WBitmap& bitmap, WColor color) { return count(bitmap, {0, 0, bitmap.width(), bitmap.height()}, color); }

int count_near(const WBitmap& bitmap, WColor color, int tolerance) {
  int n = 0;
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x) {
      const WColor p = bitmap.pixel(x, y);
      // Each channel is tested on its own, with the tolerance inclusive. For colour (100, 100,
      // 100) and tolerance 10, pixel (110, 95, 100) counts but (111, 100, 100) does not. A
      // tolerance of 0 means an exact match.
      if (std::abs(p.red - color.red) <= tolerance && std::abs(p.green - color.green) <= tolerance &&
          std::abs(p.blue - color.blue) <= tolerance)
        ++n;
    }
  return n;
}

int count(const WBitmap& bitmap, const WRect& rect, WColor color) {
  WRect r = inside(bitmap, rect);
  int n = 0;
  for (int y = r.top; y < r.bottom(); ++y)
    for (int x = r.left; x < r.right(); ++x)
      if (bitmap.pixel(x, y) == color) ++n;
  return n;
}

bool differs_from(const WBitmap& bitmap, const WRect& rect, WColor background) {
  WRect r = inside(bitmap, rect);
  // True when fewer pixels than the clipped area match the background. A rectangle wholly outside
  // has area 0 and count 0, so it gives false.
  return count(bitmap, r, background) < r.width * r.height;
}

std::filesystem::path test_output_folder() {
  const char* set = std::getenv("VEXILLO_TEST_OUTPUT");
  // An empty value counts as unset.
  std::filesystem::path folder = set && *set ? std::filesystem::path(set)
                                             : std::filesystem::temp_directory_path() / "vexillo-test-output";
  std::error_code ec;
  // The error_code form does not throw. When creation fails, the folder is still returned and a
  // later save_png returns an empty path.
  std::filesystem::create_directories(folder, ec);
  return folder;
}

std::filesystem::path save_png(const WBitmap& bitmap, const std::filesystem::path& file) {
  // An empty path tells the caller nothing was written, both for an empty picture and for a failed
  // save.
  if (bitmap.empty()) return {};
  if (!qt_image(bitmap).save(QString::fromStdString(file.string()), "PNG")) return {};
  return file;
}

std::filesystem::path dump_on_failure(const WBitmap& bitmap, const std::string& name) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // Writes only when the running test has already failed. Outside a test there is no test info, so
  // nothing is written.
  if (!test || !test->result()->Failed()) return {};
  std::string file = std::string(test->test_suite_name()) + "." + test->name() + "-" + name + ".png";
  // gtest's parameterised names contain '/', which the path would otherwise treat as a folder.
  for (char& c : file)
    if (c == '/') c = '_';
  std::filesystem::path written = save_png(bitmap, test_output_folder() / file);
  if (!written.empty()) std::cout << "picture of the failure: " << written.string() << "\n";
  return written;
}

WBitmap window_picture(const WWindow& window) {
  WBitmap shot;
  // A window without a widget leaves the picture empty. A grabbed picture is converted to one
  // 32-bit format whatever format the grab gives.
  if (QWidget* w = qt_widget(window)) qt_image(shot) = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  return shot;
}

void save_form_picture(WFormWindow& form, const std::string& name) {
  const char* folder = std::getenv("VEXILLO_SNAPSHOT_DIR");
  // Nothing is saved unless the snapshot variable is set and non-empty and the form has a widget.
  // Save failures are ignored.
  if (!folder || !*folder || !qt_widget(form)) return;
  save_png(window_picture(form), std::filesystem::path(folder) / (name + ".png"));
}
