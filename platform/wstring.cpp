/*
 * Converts and compares WString's Windows-1252 bytes. A 32-entry table gives the Unicode of the
 * bytes 0x80..0x9F; code_point_of and byte_of translate one character each way, and to_utf8 and
 * from_utf8 run them over whole texts. upper_1252 and lower_1252 fold case for upper, lower,
 * equals_ignore_case and compare_ignore_case. order_of_lowered sorts keys that order_ignoring_case
 * has already lowered with the same folding, so a sorted list and compare_ignore_case rank texts
 * alike.
 */
#include "platform/wstring.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ostream>
#include <utility>

namespace {

// Unicode code points of the bytes 0x80..0x9F of Windows-1252 (0 where the byte is unused).
// The other bytes map to the code point of the same number.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t code_point_of(unsigned char c) {
  if (c >= 0x80 && c <= 0x9F) {
    char16_t u = kHighControls[c - 0x80];
    return u ? u : c;  // unused bytes pass through as C1 controls, so they survive a round trip
  }
  return c;
}

// The inverse of code_point_of, with -1 when the code point has no byte. It searches the table
// linearly; a slot holding 0 matches its own C1 code point, so such bytes come back as themselves.
int byte_of(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == u || (kHighControls[i] == 0 && u == char32_t(0x80 + i))) return 0x80 + i;
  return -1;
}

// At most three bytes are written, because code_point_of never yields more than 0xFFFF. For
// example, 0xE9 gives 0xC3 (0xC0 | 3) and then 0xA9 (0x80 | 0x29).
void append_utf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

// Runs two passes. The first measures on a copy, because vsnprintf uses up a va_list. The buffer
// gets one extra byte for the terminator, and the resize afterwards drops it. A result of 0 or a
// negative one (an error) gives an empty text.
WString WString::format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  va_copy(copy, args);
  int needed = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string out;
  if (needed > 0) {
    out.resize(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(static_cast<std::size_t>(needed));
  }
  va_end(args);
  return WString(std::move(out));
}

// The lead byte sets the sequence length and its payload bits. A byte that cannot start a
// sequence, such as a stray continuation byte, becomes one '?', and decoding goes on at the next
// byte. Four-byte sequences decode fully, but byte_of rejects them, so they become '?'.
WString WString::from_utf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    char32_t u;
    std::size_t len;
    if (c < 0x80) { u = c; len = 1; }
    else if ((c & 0xE0) == 0xC0) { u = c & 0x1F; len = 2; }
    else if ((c & 0xF0) == 0xE0) { u = c & 0x0F; len = 3; }
    else if ((c & 0xF8) == 0xF0) { u = c & 0x07; len = 4; }
    else { out += '?'; ++i; continue; }
    // A sequence cut off by the end of the input gives a single '?' and ends the loop.
    if (i + len > utf8.size()) { out += '?'; break; }
    bool ok = true;
    for (std::size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      u = (u << 6) | (cc & 0x3F);
    }
    // Decoding resumes one byte after the lead, so the bytes that follow are read again on their
    // own.
    if (!ok) { out += '?'; ++i; continue; }
    int b = byte_of(u);
    out += b < 0 ? '?' : static_cast<char>(b);
    i += len;
  }
  return WString(std::move(out));
}

std::string WString::to_utf8() const {
  std::string out;
  out.reserve(bytes_.size());
  for (char c : bytes_) append_utf8(out, code_point_of(static_cast<unsigned char>(c)));
  return out;
}

// A pos at or past the end gives an empty text, where std::string::substr would throw for a pos
// past the end.
WString WString::substr(std::size_t pos, std::size_t count) const {
  if (pos >= bytes_.size()) return WString();
  return WString(bytes_.substr(pos, count));
}

unsigned char upper_1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c >= 0xE0 && c != 0xF7 && c != 0xFF) return static_cast<unsigned char>(c - 32);
  if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<unsigned char>(c - 16);
  if (c == 0xFF) return 0x9F;
  return c;
}

unsigned char lower_1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
  if (c == 0x9F) return 0xFF;
  return c;
}

// stable_sort keeps equal keys in their given order. For example, ("b",0), ("a",1), ("b",2) yields
// 1, 0, 2.
std::vector<std::size_t> order_of_lowered(std::vector<std::pair<std::string, std::size_t>> keys) {
  // Strings compare their bytes unsigned, as compare_ignore_case does.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::size_t> order;
  order.reserve(keys.size());
  for (const auto& key : keys) order.push_back(key.second);
  return order;
}

WString WString::upper() const {
  std::string out = bytes_;
  for (char& c : out) c = static_cast<char>(upper_1252(static_cast<unsigned char>(c)));
  return WString(std::move(out));
}

WString WString::lower() const {
  std::string out = bytes_;
  for (char& c : out) c = static_cast<char>(lower_1252(static_cast<unsigned char>(c)));
  return WString(std::move(out));
}

bool WString::equals_ignore_case(const WString& other) const {
  if (bytes_.size() != other.bytes_.size()) return false;
  for (std::size_t i = 0; i < bytes_.size(); ++i)
    if (lower_1252(static_cast<unsigned char>(bytes_[i])) !=
        lower_1252(static_cast<unsigned char>(other.bytes_[i])))
      return false;
  return true;
}

std::ostream& operator<<(std::ostream& out, const WString& text) { return out << text.to_utf8(); }

// Bytes compare unsigned after folding, so folded bytes from 0x80 up rank after 'z'. When one text
// is a prefix of the other, the shorter ranks first: "ab" before "abc".
int compare_ignore_case(const WString& a, const WString& b) {
  std::size_t n = std::min(a.length(), b.length());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = lower_1252(static_cast<unsigned char>(a[i]));
    unsigned char y = lower_1252(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.length() == b.length() ? 0 : (a.length() < b.length() ? -1 : 1);
}
