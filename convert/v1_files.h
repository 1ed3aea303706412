#pragma once
// What the three kinds of version-1 file (games, boards, symbol sets) share: their
// two-byte numbers, the walk through their bytes, the table of their colour numbers, and
// the names a conversion proposes for the converted file.
//
// Version-1 files are read whole from memory and checked against their own lengths: a
// file cut short or damaged gives its reader's error, never a read past its end.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "files/binary_encoding.h"
#include "platform/wstring.h"

// A box a conversion shows, in the order met: a notice (show_message), an error of the
// file's kind (a game, board or symbol file error), a memory error, or an error box of
// its own caption.
struct v1_notice {
  enum kind_t { message, file_error, memory_error, error_box } kind = message;
  WString text;
  WString caption;  // of an error_box
  friend bool operator==(const v1_notice&, const v1_notice&) = default;
};

// What a version-1 decoder gathers into what it returns (a game, board or symbol set read:
// its notices, and whether it was read whole).
template <class Read>
class v1_decoder_base {
 protected:
  // Ends the read as failed with the notice; what was read so far is returned.
  Read stop(v1_notice::kind_t kind, const WString& text) {
    read_.notices.push_back({kind, text, {}});
    read_.ok = false;
    return std::move(read_);
  }
  Read stop_file(const WString& text) { return stop(v1_notice::file_error, text); }
  // Adds the notice; false, for the step that failed.
  bool fail(v1_notice::kind_t kind, const WString& text) {
    read_.notices.push_back({kind, text, {}});
    return false;
  }
  void notice(const WString& text) { read_.notices.push_back({v1_notice::message, text, {}}); }

  Read read_;
};

// A number of the version-1 files: first byte times 200 plus second (0 to 51,255).
constexpr int v1_number(int first, int second) { return first * 200 + second; }

// The palette index of a version-1 colour number (numbers 15 and above are one colour).
std::uint8_t v1_color_index(int color_number);

// The longest name a conversion proposes.
inline constexpr std::size_t v1_proposed_name_limit = 47;
// The longest name the rename form gives back.
inline constexpr std::size_t v1_entered_name_limit = 50;

// Whether a board's title or a set's name may keep the character in the proposed name:
// digits, letters, '@' and ( ) + - = [ ] ^ _ ` { | }. A board's title drops '{' as well
// (it ends the title).
bool v1_name_char(char c, bool board_title);

// The index of the first byte at or after `from` equal to `mark`, or bytes.size().
std::size_t v1_find(std::string_view bytes, std::size_t from, unsigned char mark);

// A walk through the bytes of a version-1 file; a read past the end fails the walk, which
// stays failed: every later read gives 0 or nothing.
class v1_reader {
 public:
  explicit v1_reader(std::string_view bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  std::size_t at() const { return at_; }
  bool at_end() const { return at_ >= bytes_.size(); }
  int peek() const { return at_end() ? -1 : static_cast<unsigned char>(bytes_[at_]); }
  int byte() {
    if (at_end()) return fail();
    return static_cast<unsigned char>(bytes_[at_++]);
  }
  int number() {
    const int first = byte();
    const int second = byte();
    return ok_ ? v1_number(first, second) : 0;
  }
  std::string_view take(std::size_t n) {
    if (n > bytes_.size() - std::min(at_, bytes_.size())) {
      fail();
      return {};
    }
    const std::string_view field = bytes_.substr(at_, n);
    at_ += n;
    return field;
  }
  // The bytes before the next 254 (to the end of the file when there is none).
  std::size_t to_section_end() const { return v1_find(bytes_, at_, section_end) - std::min(at_, bytes_.size()); }
  // The bytes before the next `mark`, and the walk past it; false when there is none (the
  // walk is then at the end).
  bool take_to(unsigned char mark, std::string_view& before) {
    const std::size_t from = std::min(at_, bytes_.size());
    at_ = v1_find(bytes_, at_, mark);
    if (at_ >= bytes_.size()) return false;
    before = bytes_.substr(from, at_ - from);
    ++at_;
    return true;
  }
  // Past the next `mark`; false when there is none (the walk is then at the end).
  bool skip_past(unsigned char mark) {
    std::string_view before;
    return take_to(mark, before);
  }
  bool skip_past_section_end() { return skip_past(section_end); }
  // The next byte is 254, and is read.
  bool section_end_follows() {
    if (peek() != section_end) return false;
    ++at_;
    return true;
  }

 private:
  int fail() {
    ok_ = false;
    at_ = bytes_.size();
    return 0;
  }
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// A fixed field of a version-1 record as text: its bytes up to the first zero, or all of
// them.
WString v1_field_text(std::string_view field);
