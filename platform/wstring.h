#pragma once
// WString: the text type of the whole program. It holds Windows-1252 bytes, the
// encoding of every text in the game files; conversion to the screen's Unicode
// happens only inside the platform layer.

#include <compare>
#include <iosfwd>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class WString {
 public:
  WString() = default;
  WString(const char* text) : bytes_(text ? text : "") {}
  WString(std::string bytes) : bytes_(std::move(bytes)) {}
  WString(std::string_view bytes) : bytes_(bytes) {}
  WString(const char* data, std::size_t length) : bytes_(data, length) {}

  // printf-style formatting ("%i", "%ld", "%1.0f", "%3d%%").
  static WString format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

  // Unicode (UTF-8) to and from Windows-1252; a character 1252 cannot hold becomes '?'.
  static WString from_utf8(std::string_view utf8);
  std::string to_utf8() const;

  const std::string& str() const { return bytes_; }
  std::string& str() { return bytes_; }
  const char* c_str() const { return bytes_.c_str(); }
  std::size_t length() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }
  char operator[](std::size_t i) const { return bytes_[i]; }

  WString substr(std::size_t pos, std::size_t count = std::string::npos) const;
  WString upper() const;  // ASCII and the 1252 letters
  WString lower() const;
  bool equals_ignore_case(const WString& other) const;
  bool starts_with(std::string_view prefix) const { return bytes_.starts_with(prefix); }
  bool ends_with(std::string_view suffix) const { return bytes_.ends_with(suffix); }

  WString& operator+=(const WString& more) { bytes_ += more.bytes_; return *this; }
  WString& operator+=(char c) { bytes_ += c; return *this; }
  friend WString operator+(WString a, const WString& b) { return a += b; }
  friend WString operator+(WString a, const char* b) { return a += WString(b); }
  friend WString operator+(const char* a, const WString& b) { return WString(a) += b; }

  friend bool operator==(const WString& a, const WString& b) = default;
  friend std::strong_ordering operator<=>(const WString& a, const WString& b) = default;
  friend bool operator==(const WString& a, const char* b) { return a.bytes_ == (b ? b : ""); }

 private:
  std::string bytes_;
};

// Writes the text as UTF-8 (diagnostics and test output).
std::ostream& operator<<(std::ostream& out, const WString& text);

// The class library's growable array.
template <class T>
using WArray = std::vector<T>;

// Compares two texts as the program's sorted lists do, ignoring case: <0, 0 or >0.
int compare_ignore_case(const WString& a, const WString& b);

// The positions of `count` texts (text_of(i) gives the i-th) in the order
// compare_ignore_case ranks them, equal texts in the order given: as a sorted list that
// places each text behind its equals would hold them. Each text is lowered once, not at
// every comparison, for lists of thousands.
template <class TextOf>
std::vector<std::size_t> order_ignoring_case(std::size_t count, TextOf text_of);
inline std::vector<std::size_t> order_ignoring_case(const std::vector<WString>& texts) {
  return order_ignoring_case(texts.size(), [&texts](std::size_t i) -> const WString& { return texts[i]; });
}

// The positions of lowered texts (each with its position) in their order, equal ones as given.
std::vector<std::size_t> order_of_lowered(std::vector<std::pair<std::string, std::size_t>> keys);

template <class TextOf>
std::vector<std::size_t> order_ignoring_case(std::size_t count, TextOf text_of) {
  std::vector<std::pair<std::string, std::size_t>> keys;
  keys.reserve(count);
  for (std::size_t i = 0; i < count; ++i) keys.emplace_back(text_of(i).lower().str(), i);
  return order_of_lowered(std::move(keys));
}

// Upper and lower case of one Windows-1252 byte.
unsigned char upper_1252(unsigned char c);
unsigned char lower_1252(unsigned char c);
