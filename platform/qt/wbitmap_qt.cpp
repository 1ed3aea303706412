// Bitmaps on QImage (32 bits a pixel), with our own .BMP writer: Qt writes 16-bit
// pictures as 24-bit files and cannot take a given colour table.
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <limits>
#include <mutex>
#include <unordered_map>

#include "platform/files.h"
#include "platform/qt/native_gui.h"
#include "platform/wbitmap.h"

namespace {

// Bytes a bitmap may take, at 4 bytes a pixel: 512 MB unless set_size_limit changes it; create and
// load_bounded check against it.
std::size_t bitmap_limit = std::size_t(512) << 20;

// Refuses a zero or negative side; 6000 by 6000 needs 144,000,000 bytes and passes the default
// 536,870,912.
bool within_limit(long long width, long long height) {
  return width > 0 && height > 0 && static_cast<unsigned long long>(width * height) * 4 <= bitmap_limit;
}

// Little-endian, as .BMP headers are stored: 0x1234 is written as 0x34, then 0x12.
void put16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

// Low half first, so 0x00000036 becomes 36 00 00 00.
void put32(std::string& out, unsigned v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// Smallest squared RGB distance over all 256 entries; on a tie the lower index stays, since only a
// strictly smaller distance replaces it, and an exact match ends the search.
int nearest_entry(QRgb c, const WColor* palette) {
  int best = 0;
  long best_distance = -1;
  for (int i = 0; i < 256; ++i) {
    long dr = qRed(c) - palette[i].red, dg = qGreen(c) - palette[i].green, db = qBlue(c) - palette[i].blue;
    long d = dr * dr + dg * dg + db * db;
    if (best_distance < 0 || d < best_distance) {
      best_distance = d;
      best = i;
      if (d == 0) break;
    }
  }
  return best;
}

}  // namespace

// Holds the QImage; copying a WBitmap copies this, and the copied QImage shares its pixels until
// one of them is written.
struct WBitmap::Native {
  QImage image;
};

QImage& qt_image(WBitmap& bitmap) { return bitmap.native()->image; }
const QImage& qt_image(const WBitmap& bitmap) { return bitmap.native()->image; }

WBitmap::WBitmap() : native_(std::make_unique<Native>()) {}
WBitmap::~WBitmap() = default;
WBitmap::WBitmap(const WBitmap& other) : native_(std::make_unique<Native>(*other.native_)) {}
WBitmap& WBitmap::operator=(const WBitmap& other) {
  *native_ = *other.native_;
  return *this;
}
// The moved-from bitmap takes the fresh null image through the swap and so is left empty.
WBitmap::WBitmap(WBitmap&& other) noexcept : native_(std::make_unique<Native>()) { native_->image.swap(other.native_->image); }
WBitmap& WBitmap::operator=(WBitmap&& other) noexcept {
  native_->image.swap(other.native_->image);
  // Without this the moved-from bitmap would keep this bitmap's old picture.
  other.native_->image = QImage();
  return *this;
}

// The old picture is dropped first, so any failure leaves the bitmap empty rather than unchanged.
bool WBitmap::create(int width, int height) {
  native_->image = QImage();
  if (!within_limit(width, height)) return false;
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return false;
  image.fill(Qt::white);
  native_->image = std::move(image);
  return true;
}

bool WBitmap::load(const WFilePath& file, bool monochrome) {
  return load_bounded(file, 0, monochrome) == Load::loaded;
}

WBitmap::Load WBitmap::load_bounded(const WFilePath& file, std::uint64_t max_pixels, bool monochrome) {
  return load_bounded(file, [max_pixels](WSize) { return std::optional<std::uint64_t>(max_pixels); }, monochrome);
}

// bound_for sees the declared size before anything is decoded: nullopt refuses the picture, and 0
// means no bound beyond bitmap_limit.
WBitmap::Load WBitmap::load_bounded(const WFilePath& file,
                                    const std::function<std::optional<std::uint64_t>(WSize)>& bound_for, bool monochrome) {
  native_->image = QImage();
  QImageReader reader(qt_path(file), "bmp");
  const QSize size = reader.size();
  // Only the file's header is read here; a missing or non-BMP file gives an invalid size.
  if (!size.isValid() || size.isEmpty()) return Load::unreadable;
  const std::optional<std::uint64_t> max_pixels = bound_for({size.width(), size.height()});
  if (!max_pixels) return Load::too_large;
  const std::uint64_t pixels = std::uint64_t(size.width()) * std::uint64_t(size.height());
  if (!within_limit(size.width(), size.height()) || (*max_pixels != 0 && pixels > *max_pixels)) return Load::too_large;
  // The decoder has an allocation limit of its own (128 MB by default) that would refuse
  // pictures our limit lets through, a whole-board picture of 6000 by 6000 among them.
  // It counts whole megabytes; one more keeps rounding from refusing a picture at our limit.
  const auto megabytes = static_cast<int>(std::min<std::uint64_t>((bitmap_limit >> 20) + 1, std::numeric_limits<int>::max()));
  {
    // The limit is the decoder's, for every thread: a read ahead decodes pictures on its own.
    static std::mutex limit_change;
    const std::lock_guard<std::mutex> one_at_a_time(limit_change);
    // With the default limit the decoder gets 513 MB; it is set only when it differs, under the
    // lock, so concurrent loads do not race on it.
    if (QImageReader::allocationLimit() != megabytes) QImageReader::setAllocationLimit(megabytes);
  }
  QImage image = reader.read();
  if (image.isNull()) return Load::unreadable;
  // Every other path reads and writes pixels as one QRgb each, which holds only in this format.
  if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) return Load::unreadable;
  if (monochrome) {
    // Dark pixels black, the rest white, as a mask is drawn.
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      // Gray below 128 is black; 128 and above is white.
      for (int x = 0; x < image.width(); ++x) line[x] = qGray(line[x]) < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
  }
  native_->image = std::move(image);
  return Load::loaded;
}

// Reads the header only; {0, 0} when no usable size is declared.
WSize WBitmap::declared_size(const WFilePath& file) {
  QImageReader reader(qt_path(file), "bmp");
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) return {0, 0};
  return {size.width(), size.height()};
}

// Only 1, 8, 16 and 24 bits are written, and 8 bits needs a 256-entry palette.
bool WBitmap::save(const WFilePath& file, int bits_per_pixel, const WColor* palette256) const {
  const QImage& image = native_->image;
  if (image.isNull()) return false;
  if (bits_per_pixel != 1 && bits_per_pixel != 8 && bits_per_pixel != 16 && bits_per_pixel != 24) return false;
  if (bits_per_pixel == 8 && !palette256) return false;
  const int w = image.width(), h = image.height();
  const int colours = bits_per_pixel == 1 ? 2 : bits_per_pixel == 8 ? 256 : 0;
  // Rows are padded to 4 bytes: 10 pixels at 24 bits give (240 + 31) / 32 = 8 words, 32 bytes.
  const unsigned row_bytes = ((static_cast<unsigned>(w) * bits_per_pixel + 31) / 32) * 4;
  // File header, info header, then 4 bytes per table entry: 8 bits gives 14 + 40 + 1024 = 1078.
  const unsigned header = 14 + 40 + colours * 4;

  std::string out;
  out.reserve(header + row_bytes * h);
  out += "BM";
  // Whole file size; the next field is reserved.
  put32(out, header + row_bytes * h);
  put32(out, 0);
  put32(out, header);
  put32(out, 40);
  put32(out, w);
  put32(out, h);
  put16(out, 1);
  put16(out, bits_per_pixel);
  put32(out, 0);  // no compression
  // Pixel data size, padding included.
  put32(out, row_bytes * h);
  put32(out, 3780);  // 96 dots per inch
  put32(out, 3780);
  put32(out, colours);
  put32(out, 0);
  if (bits_per_pixel == 1) {
    // put32 of 0xRRGGBB writes blue, green, red, then a zero byte, the table's entry order.
    put32(out, 0x000000);
    put32(out, 0xFFFFFF);
  } else if (bits_per_pixel == 8) {
    for (int i = 0; i < 256; ++i) put32(out, (palette256[i].red << 16) | (palette256[i].green << 8) | palette256[i].blue);
  }

  std::unordered_map<QRgb, int> entry_of;  // a picture has few colours: look each up once
  std::string row(row_bytes, '\0');
  // A positive height in the header means rows are stored bottom to top.
  for (int y = h - 1; y >= 0; --y) {  // bottom row first
    std::fill(row.begin(), row.end(), '\0');
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      QRgb c = line[x];
      switch (bits_per_pixel) {
        case 1:
          // Light pixels take entry 1 (white); the leftmost pixel is the high bit, so x = 9 sets
          // 0x40 in byte 1.
          if (qGray(c) >= 128) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
          break;
        case 8:
          {
            // Each distinct colour is looked up in the palette once; later pixels of that colour
            // reuse the entry.
            auto [at, fresh] = entry_of.try_emplace(c, 0);
            if (fresh) at->second = nearest_entry(c, palette256);
            row[x] = static_cast<char>(at->second);
          }
          break;
        case 16: {
          // Five bits per channel with the top bit zero: pure red gives 31 << 10 = 0x7C00.
          unsigned v = ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3);
          row[2 * x] = static_cast<char>(v & 0xFF);
          row[2 * x + 1] = static_cast<char>(v >> 8);
          break;
        }
        default:
          // 24-bit pixels are stored blue, green, red.
          row[3 * x] = static_cast<char>(qBlue(c));
          row[3 * x + 1] = static_cast<char>(qGreen(c));
          row[3 * x + 2] = static_cast<char>(qRed(c));
      }
    }
    out += row;
  }
  // The whole file is built in memory first and written in one call.
  return wfile::save_safely(file, out);
}

void WBitmap::clear() { native_->image = QImage(); }
bool WBitmap::empty() const { return native_->image.isNull(); }
// Qt renews an image's cache key on every write access to its pixels.
std::int64_t WBitmap::revision() const { return native_->image.cacheKey(); }
int WBitmap::width() const { return native_->image.width(); }
int WBitmap::height() const { return native_->image.height(); }

WColor WBitmap::pixel(int x, int y) const {
  const QImage& image = native_->image;
  // Out-of-range or empty reads give black.
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return WColor(0, 0, 0);
  QRgb c = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
  return WColor(qRed(c), qGreen(c), qBlue(c));
}

void WBitmap::set_pixel(int x, int y, WColor color) {
  QImage& image = native_->image;
  // Writes outside the picture, or to an empty bitmap, are ignored.
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
  reinterpret_cast<QRgb*>(image.scanLine(y))[x] = qRgb(color.red, color.green, color.blue);
}

void WBitmap::fill(WColor color) {
  // An empty bitmap stays empty; fill does not create one.
  if (!empty()) native_->image.fill(qt_color(color));
}

void WBitmap::fill_rect(const WRect& rect, WColor color) {
  if (empty()) return;
  // QPainter clips to the image, so a rectangle reaching outside fills only the part inside.
  QPainter painter(&native_->image);
  painter.fillRect(QRect(rect.left, rect.top, rect.width, rect.height), qt_color(color));
}

// Only later create and load calls see the new limit; pictures already held are kept.
void WBitmap::set_size_limit(std::size_t bytes) { bitmap_limit = bytes; }
std::size_t WBitmap::size_limit() { return bitmap_limit; }
