#pragma once
// Pictures that files name (a symbol set's strips and base bitmaps, a board's overlays, a
// card set's pictures) loaded within a budget of memory, each bounded by the area it is
// drawn over and by what the pictures loaded before it left.

#include <cstdint>
#include <optional>
#include <vector>

#include "data/symbol_data.h"
#include "platform/wbitmap.h"
#include "platform/wfilepath.h"
#include "platform/wstring.h"

// The area of a board of `cells` (columns by rows) drawn in cells of a size, a cell more
// each way: what a whole-board picture or an overlay is drawn over. {0, 0}, no bound, when
// the board's size is not known.
WSize board_picture_area(WSize cells, std::int64_t cell_width, std::int64_t cell_height);
// The area a set's whole-board picture serves at a zoom level on a board of `cells`: no
// cell is larger than the set's square symbol, whatever the grid.
WSize base_bitmap_area(WSize cells, const symbol_set_state& set, int zoom);

// ---- the memory the pictures take --------------------------------------------------------

// What the pictures of one symbol set and one board's overlays may take together (32 bits a
// pixel). A BMP file of a few dozen bytes can declare a picture of 134 MB, and a set names
// twelve pictures and a base-map list thousands; the last 256 MB of the 2 GB the program
// allows itself stay for the program and for the picture being decoded.
inline constexpr std::uint64_t picture_budget = (std::uint64_t{2048} - 256) << 20;

// The budget every load goes by: picture_budget unless set otherwise, by a test or a
// benchmark that needs the refusals without the memory. Setting returns the budget it
// replaces, to be put back.
std::uint64_t picture_budget_in_force();
std::uint64_t set_picture_budget(std::uint64_t bytes);

// Pictures held aside while another game opens: those of the game open before that no file
// can give again (the others are let go, to be read again should the opening fail). They
// count against the budget as the loaded ones do, so the opening's loads get what they
// leave. Held for the life of the scope.
class pictures_held_aside {
 public:
  explicit pictures_held_aside(std::uint64_t bytes);
  ~pictures_held_aside();
  pictures_held_aside(const pictures_held_aside&) = delete;
  pictures_held_aside& operator=(const pictures_held_aside&) = delete;

 private:
  std::uint64_t outer_;
};
// What the pictures loaded from here on may take: the budget in force less the pictures
// held aside.
std::uint64_t picture_room();

// The most pixels a picture may have that is drawn over an area of the given size (a
// strip's symbols, a board): twice each side and a margin, for pictures made loosely. 0,
// no bound, when a side of the area is 0 or less.
std::uint64_t largest_picture_for(WSize serves);

std::uint64_t picture_bytes(const WBitmap& bitmap);
// The bytes of a symbol set's strips and base bitmaps.
std::uint64_t picture_bytes(const symbol_set_state& set);

// The bytes of the board's overlays: an entry naming the picture of another at a zoom level
// shares its pixels and is counted once.
std::uint64_t overlay_picture_bytes();
// The bytes of the card sets' pictures.
std::uint64_t card_picture_bytes();
// The bytes of every picture of the game in memory: its symbol set, overlays and card sets.
std::uint64_t game_picture_bytes();

// Why a picture was not loaded though its file was found and declares a size.
enum class picture_refusal { past_bitmap_limit, far_larger_than_served, past_budget };

struct refused_picture {
  WString file_name;
  WSize size;
  picture_refusal why;
};

// The file a picture was loaded from by a picture_loader, for as long as its pixels are
// still the file's (none once drawn on, or for a picture made in memory): a picture that has
// one may be let go and read again. The file by its whole path, with its size and last
// write as it was read.
struct picture_source {
  WFilePath file;
  bool monochrome = false;
  std::int64_t file_size = -1;
  std::optional<std::int64_t> written;
};
std::optional<picture_source> source_of(const WBitmap& bitmap);
// Forgets every source noted so far: the pictures they name are let go.
void forget_picture_sources();

// Loads the pictures of one load (a symbol set, a board's overlays) within a budget of
// bytes, noting the pictures refused for their size so that they are reported in one box.
class picture_loader {
 public:
  explicit picture_loader(std::uint64_t budget) : left_(budget) {}
  // Loads a .BMP into the bitmap; false, the bitmap empty, when the file is missing or
  // cannot be decoded, or when the picture is refused: larger than one bitmap may be, far
  // larger than the area it serves (see largest_picture_for), or larger than the budget left.
  bool load(const WFilePath& file, WBitmap& bitmap, WSize serves = {}, bool monochrome = false);
  std::uint64_t left() const { return left_; }
  const std::vector<refused_picture>& refused() const { return refused_; }
  // A "Memory Allocation Error" box naming the first picture refused, and how many more
  // were; nothing when none was.
  void report_refused() const;

 private:
  std::uint64_t left_;
  std::vector<refused_picture> refused_;
};
