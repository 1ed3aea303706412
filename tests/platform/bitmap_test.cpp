/*
 * These tests check WBitmap's file round trips and its guards. Pictures are saved at 1, 8, 16 and
 * 24 bits and loaded back, and monochrome loads are thresholded to black and white. Missing,
 * damaged or oversized pictures are refused, either by the size limit passed to the static
 * set_size_limit or by a pixel bound given to load_bounded. A save replaces an existing file only
 * when the whole new file is written. Each test runs in a fresh folder that the fixture creates in
 * SetUp and removes in TearDown.
 */
#include "platform/wbitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/files/giant_bmp.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/test_folder.h"

namespace {

class BitmapTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = fresh_test_folder("vexillo-bitmap-"); }
  void TearDown() override {
    // Tests lower the limit through a static call, so it outlives each bitmap; putting back 512 <<
    // 20 bytes here keeps one test's limit out of the next.
    WBitmap::set_size_limit(std::size_t(512) << 20);
    std::filesystem::remove_all(folder_);
  }
  WFilePath path(const char* name) const { return WFilePath((folder_ / name).string()); }
  std::string bytes(const char* name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    // Reads the file as raw bytes, so header fields and palette indexes can be checked at fixed
    // offsets.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path folder_;
};

// A 5 by 3 picture of four flat colours, each a multiple of 8 so 16-bit files keep it exactly.
WBitmap sample() {
  WBitmap b;
  EXPECT_TRUE(b.create(5, 3));
  b.fill(WColor(248, 0, 0));
  b.fill_rect({0, 0, 2, 3}, WColor(0, 0, 248));
  b.set_pixel(4, 2, WColor(0, 0, 0));
  b.set_pixel(3, 0, WColor(255, 255, 255));
  return b;
}

}  // namespace

TEST_F(BitmapTest, SavedFilesOfEachDepthReadBack) {
  WColor palette[256];
  for (int i = 0; i < 256; ++i) palette[i] = WColor(i, 0, 255 - i);
  palette[7] = WColor(248, 0, 0);
  palette[9] = WColor(0, 0, 248);
  palette[1] = WColor(0, 0, 0);
  palette[2] = WColor(255, 255, 255);
  const WBitmap picture = sample();
  // Every depth writes the same name, so each save also has to replace the file left by the one
  // before.
  for (int bits : {8, 16, 24}) {
    SCOPED_TRACE(bits);
    ASSERT_TRUE(picture.save(path("p.bmp"), bits, palette));
    // Offset 28 is the 14-byte file header plus 14 bytes into the 40-byte info header.
    EXPECT_EQ(static_cast<unsigned char>(bytes("p.bmp")[28]), bits);  // the depth field of the header
    WBitmap back;
    ASSERT_TRUE(back.load(path("p.bmp")));
    ASSERT_EQ(back.size(), (WSize{5, 3}));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        const WColor want = picture.pixel(x, y);
        WColor got = back.pixel(x, y);
        // Sixteen-bit files hold five bits a channel and drop the low three, so a read-back value
        // may be up to 7 off; 248 survives exactly.
        EXPECT_NEAR(got.red, want.red, bits == 16 ? 7 : 0) << x << "," << y;
        EXPECT_NEAR(got.blue, want.blue, bits == 16 ? 7 : 0) << x << "," << y;
      }
  }
  // An 8-bit file stores the palette entries: blue is entry 9, red entry 7 (bottom row first).
  picture.save(path("p8.bmp"), 8, palette);
  std::string file = bytes("p8.bmp");
  // 14 + 40 + 1024 = 1078, where the pixel rows start.
  std::size_t pixels = 14 + 40 + 256 * 4;
  // Each row is 5 one-byte indexes padded to a multiple of 4, so 8 bytes; 3 rows make 1078 + 24 =
  // 1102.
  EXPECT_EQ(file.size(), pixels + 3 * 8);  // rows of 5 bytes padded to 8
  // The last byte is entry 1 because pixel (4, 2) was set to black.
  EXPECT_EQ(std::string(file.data() + pixels, 5), std::string("\x09\x09\x07\x07\x01", 5));
}

TEST_F(BitmapTest, OneBitFilesAreBlackAndWhiteAndMonochromeLoadsThreshold) {
  WBitmap grey;
  ASSERT_TRUE(grey.create(9, 2));
  grey.fill(WColor(200, 200, 200));
  grey.fill_rect({0, 0, 4, 2}, WColor(40, 40, 40));
  // The 1-bit save puts the dark 40-grey columns as black and the 200-grey ones as white.
  ASSERT_TRUE(grey.save(path("m.bmp"), 1));
  WBitmap mono;
  ASSERT_TRUE(mono.load(path("m.bmp")));
  EXPECT_EQ(mono.pixel(0, 0), WColor(0, 0, 0));
  EXPECT_EQ(mono.pixel(8, 1), WColor(255, 255, 255));

  ASSERT_TRUE(grey.save(path("g.bmp"), 24));
  // The true flag thresholds a 24-bit file on load; column 3 is the last of the four dark columns,
  // column 4 the first light one.
  ASSERT_TRUE(mono.load(path("g.bmp"), true));
  EXPECT_EQ(mono.pixel(3, 1), WColor(0, 0, 0));
  EXPECT_EQ(mono.pixel(4, 1), WColor(255, 255, 255));
}

TEST_F(BitmapTest, MissingDamagedAndOversizedPicturesLeaveItEmpty) {
  WBitmap b;
  EXPECT_FALSE(b.load(path("none.bmp")));
  EXPECT_TRUE(b.empty());
  std::ofstream(folder_ / "bad.bmp") << "BM not a picture";
  EXPECT_FALSE(b.load(path("bad.bmp")));
  EXPECT_TRUE(b.empty());

  EXPECT_FALSE(b.create(0, 10));
  // At four bytes a pixel, 100 x 100 is exactly 40000 bytes and fits; 101 x 100 needs 40400 and is
  // refused.
  WBitmap::set_size_limit(100 * 100 * 4);
  EXPECT_TRUE(b.create(100, 100));
  EXPECT_FALSE(b.create(101, 100));
  EXPECT_TRUE(b.empty());
  WBitmap::set_size_limit(std::size_t(512) << 20);
  ASSERT_TRUE(b.create(200, 200));
  ASSERT_TRUE(b.save(path("big.bmp"), 24));
  WBitmap::set_size_limit(100 * 100 * 4);
  // 200 x 200 x 4 = 160000 bytes is past the 40000 limit, so the load fails.
  EXPECT_FALSE(b.load(path("big.bmp")));  // too large to load on this "machine"
  // The failed load left b empty, so saving it fails as well.
  EXPECT_FALSE(b.save(path("empty.bmp"), 24));
}

TEST_F(BitmapTest, AWholeBoardPictureOf6000By6000Loads) {
  // 108 MB as a 24-bit file, 144 MB decoded: past the decoder's own default limit of
  // 128 MB, well within the bitmap limit. The pixels are zero (black) but for a red
  // first pixel of the bottom row, the first row of the file; the file is sparse.
  constexpr int side = 6000;
  // 6000 x 3 = 18000 bytes a row, already a multiple of 4, so rows need no padding; 54 = 14 + 40
  // header bytes.
  const std::uint32_t row = side * 3, pixels_at = 54;
  std::string head;
  auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) head += static_cast<char>((v >> (8 * i)) & 0xFF); };
  head += "BM";
  // The file size field is 54 + 18000 x 6000 = 108000054.
  u32(pixels_at + row * side);
  u32(0);
  u32(pixels_at);
  u32(40);
  u32(side);
  u32(side);
  head += std::string("\1\0\x18\0", 4);  // one plane, 24 bits
  // Six zero fields: compression, image size, two resolutions, colours used and colours important.
  for (int i = 0; i < 6; ++i) u32(0);
  head += std::string("\0\0\xFF", 3);  // blue, green, red of the first pixel
  {
    std::ofstream out(folder_ / "whole.bmp", std::ios::binary);
    out << head;
    // Writing the last byte gives the file its full length, and the gap before it stays unwritten.
    out.seekp(pixels_at + row * side - 1);
    out.put('\0');
    ASSERT_TRUE(out);
  }
  WBitmap b;
  ASSERT_EQ(b.load_bounded(path("whole.bmp"), 0), WBitmap::Load::loaded);
  EXPECT_EQ(b.size(), (WSize{side, side}));
  // The file's first row is the picture's bottom row, y = side - 1.
  EXPECT_EQ(b.pixel(0, side - 1), WColor(255, 0, 0));
  EXPECT_EQ(b.pixel(side - 1, 0), WColor(0, 0, 0));
}

TEST_F(BitmapTest, APictureIsRefusedForItsDeclaredSizeBeforeItIsDecoded) {
  // 64 bytes that decode to 134 MB.
  ASSERT_TRUE(write_giant_bmp(folder_ / "giant.bmp", 5792, 5792));
  ASSERT_TRUE(write_giant_bmp(folder_ / "small.bmp", 30, 20));
  std::ofstream(folder_ / "bad.bmp") << "BM not a picture";
  EXPECT_EQ(WBitmap::declared_size(path("giant.bmp")), (WSize{5792, 5792}));
  EXPECT_EQ(WBitmap::declared_size(path("bad.bmp")), (WSize{0, 0}));
  EXPECT_EQ(WBitmap::declared_size(path("none.bmp")), (WSize{0, 0}));

  struct Case {
    const char* file;
    std::uint64_t max_pixels;
    std::size_t size_limit;
    WBitmap::Load expected;
  };
  const std::size_t normal = std::size_t(512) << 20;
  // small.bmp has 30 x 20 = 600 pixels, so a bound of 600 loads and 599 does not, and 2399 bytes
  // is one short of 600 x 4. giant.bmp needs 5792 x 5792 x 4 = 134189056 bytes, more than 100 <<
  // 20 = 104857600. A max_pixels of 0 sets no pixel bound.
  const Case cases[] = {
      {"small.bmp", 0, normal, WBitmap::Load::loaded},
      {"small.bmp", 600, normal, WBitmap::Load::loaded},  // exactly the bound
      {"small.bmp", 599, normal, WBitmap::Load::too_large},
      {"small.bmp", 0, 30 * 20 * 4 - 1, WBitmap::Load::too_large},
      {"giant.bmp", 1000 * 1000, normal, WBitmap::Load::too_large},
      {"giant.bmp", 0, std::size_t(100) << 20, WBitmap::Load::too_large},
      {"bad.bmp", 0, normal, WBitmap::Load::unreadable},
      {"none.bmp", 0, normal, WBitmap::Load::unreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.max_pixels) + " " + std::to_string(c.size_limit));
    WBitmap::set_size_limit(c.size_limit);
    WBitmap b;
    // Starting from a 3 x 3 picture shows that a refused load empties it instead of keeping the
    // old pixels.
    ASSERT_TRUE(b.create(3, 3));
    EXPECT_EQ(b.load_bounded(path(c.file), c.max_pixels), c.expected);
    EXPECT_EQ(b.empty(), c.expected != WBitmap::Load::loaded);
    if (c.expected == WBitmap::Load::loaded) {
      EXPECT_EQ(b.size(), (WSize{30, 20}));
    }
  }
}

TEST_F(BitmapTest, AFailedSaveLeavesTheOldFileAsItWasAndAGoodOneReplacesIt) {
  ASSERT_TRUE(sample().save(path("PIC.BMP"), 24));
  const std::string old_file = bytes("PIC.BMP");
  WBitmap larger;
  ASSERT_TRUE(larger.create(120, 80));
  larger.fill(WColor(0, 128, 0));
  auto entries = [this] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  };

  // The disk fills up part way through the new file.
  {
    // The new file needs 120 x 3 x 80 = 28800 bytes of pixels, far past the old file plus 500
    // bytes, so the write fails part way.
    FileSizeLimit limit(old_file.size() + 500);
    EXPECT_FALSE(larger.save(path("PIC.BMP"), 24));
  }
  EXPECT_EQ(bytes("PIC.BMP"), old_file);
  // The folder holds only the one file, so the failed save left no partial file behind.
  EXPECT_EQ(entries(), std::vector<std::string>{"PIC.BMP"});

  // The new file cannot be made at all: its folder is read-only.
  run_as_ordinary_user_and_here([&] {
    {
      ReadOnlyFolder read_only(folder_);
      EXPECT_FALSE(larger.save(path("PIC.BMP"), 24));
    }
    EXPECT_EQ(bytes("PIC.BMP"), old_file);
  }, {folder_});
  EXPECT_FALSE(larger.save(path("missing/PIC.BMP"), 24));
  EXPECT_EQ(entries(), std::vector<std::string>{"PIC.BMP"});

  ASSERT_TRUE(larger.save(path("PIC.BMP"), 24));
  EXPECT_EQ(entries(), std::vector<std::string>{"PIC.BMP"});
  WBitmap back;
  ASSERT_TRUE(back.load(path("PIC.BMP")));
  EXPECT_EQ(back.size(), (WSize{120, 80}));
  EXPECT_EQ(back.pixel(60, 40), WColor(0, 128, 0));
}
