#pragma once
// Bitmaps: pictures in memory, read from and written to .BMP files.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/wcolor.h"
#include "platform/wevents.h"
#include "platform/wfilepath.h"

class WBitmap {
 public:
  WBitmap();
  ~WBitmap();
  WBitmap(const WBitmap& other);
  WBitmap& operator=(const WBitmap& other);
  WBitmap(WBitmap&& other) noexcept;
  WBitmap& operator=(WBitmap&& other) noexcept;

  // A new bitmap, filled white; false (and empty) when a side is 0 or less or the
  // bitmap would pass the size limit.
  bool create(int width, int height);
  // Reads a .BMP file; false, leaving the bitmap empty, when the file is missing, cannot
  // be decoded or declares a picture past the size limit. A monochrome load makes every
  // pixel black or white.
  bool load(const WFilePath& file, bool monochrome = false);

  enum class Load {
    loaded,
    unreadable,  // missing, or not a picture that can be decoded
    too_large,   // refused for its declared size, before any of it was decoded
  };
  // As load, saying why a picture was refused. A picture of more than max_pixels pixels
  // (no bound when 0) is refused like one past the size limit: a tiny run-length file can
  // declare a picture of hundreds of megabytes.
  Load load_bounded(const WFilePath& file, std::uint64_t max_pixels, bool monochrome = false);
  // As load_bounded, the bound coming from bound_for(the size the picture's head declares)
  // within the one reading of the file: the most pixels to decode (0, no bound), or nothing
  // to refuse the picture (too_large, nothing decoded). Not called when the head declares no
  // size (unreadable).
  Load load_bounded(const WFilePath& file, const std::function<std::optional<std::uint64_t>(WSize)>& bound_for,
                    bool monochrome = false);
  // The width and height a picture file declares in its head, read without decoding it;
  // 0 by 0 when it declares none.
  static WSize declared_size(const WFilePath& file);
  // Writes a .BMP file of 1, 8, 16 or 24 bits per pixel. An 8-bit file takes the given
  // 256-entry colour table, each pixel the nearest entry; a 1-bit file is black and white.
  // The file is saved safely: a failed save leaves the file that was there as it was.
  bool save(const WFilePath& file, int bits_per_pixel, const WColor* palette256 = nullptr) const;

  void clear();
  bool empty() const;
  int width() const;
  int height() const;
  WSize size() const { return {width(), height()}; }

  // A number that changes whenever the pixels may have changed: drawn on, filled, loaded,
  // created or assigned. The same number means the same pixels, so a picture made from
  // the bitmap can be kept as long as the number stays.
  std::int64_t revision() const;

  WColor pixel(int x, int y) const;  // black outside the bitmap
  void set_pixel(int x, int y, WColor color);
  void fill(WColor color);
  void fill_rect(const WRect& rect, WColor color);

  // The most bytes one bitmap may take (32 bits a pixel); creating or loading a larger
  // one fails, as it would on a machine without the memory. The picture decoder gets the
  // same limit, so that every picture within it can be loaded.
  static void set_size_limit(std::size_t bytes);
  static std::size_t size_limit();

  struct Native;
  Native* native() const { return native_.get(); }

 private:
  std::unique_ptr<Native> native_;
};
