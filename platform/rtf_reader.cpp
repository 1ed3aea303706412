/*
 * Turns RTF bytes into an rtf_document made of paragraphs, each a list of runs that share one set
 * of bold, italic, underline, size and colour settings. A reader walks the bytes once. An opening
 * brace saves the current state on a stack and the matching closing brace restores it, so
 * formatting set inside a group ends with that group. Control words either change that state,
 * collect the colour table that \cf later indexes, or emit text through put, which joins text onto
 * the last run when its formatting matches. The text helpers then flatten runs and paragraphs back
 * into one string.
 */
#include "platform/rtf_reader.h"

#include <cctype>
#include <string>

namespace {

// Groups nest no deeper than this; deeper ones are read as their parent's text, so a
// hostile file cannot exhaust the reader's memory with open braces.
constexpr std::size_t deepest_group = 64;

// Everything a group can change. A copy is pushed at '{' and restored at '}', so a \b inside {...}
// does not outlast the brace.
struct state {
  bool bold = false, italic = false, underline = false;
  int half_points = 0;
  std::optional<WColor> color;
  bool skip = false;          // inside a destination that is not shown
  bool colour_table = false;  // inside \colortbl
  int unicode_skip = 1;       // characters that stand in for a \uN
};

// Only ASCII letters end or extend a control word, regardless of locale.
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The -1 for a non-hex character lets the \' handler reject a malformed escape without consuming
// it.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A code point as Windows-1252 ("?" where that has none).
WString from_code_point(long code) {
  if (code < 0) code += 65536;  // \uN writes points above 32767 as negative numbers
  if (code <= 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return WString("?");
  std::string utf8;
  const auto c = static_cast<unsigned long>(code);
  // Plain UTF-8 encoding. For example, 233 gives 0xC3 (0xC0 | 3) followed by 0xA9 (0x80 | 41).
  if (c < 0x80) {
    utf8 += static_cast<char>(c);
  } else if (c < 0x800) {
    utf8 += static_cast<char>(0xC0 | (c >> 6));
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    utf8 += static_cast<char>(0xE0 | (c >> 12));
    utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    utf8 += static_cast<char>(0xF0 | (c >> 18));
    utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
  }
  return WString::from_utf8(utf8);
}

class reader {
 public:
  // One empty paragraph is seeded so that doc_.paragraphs.back() is valid in put, on_word and
  // new_paragraph before any \par.
  explicit reader(std::string_view bytes) : in_(bytes) { doc_.paragraphs.emplace_back(); }

  rtf_document read() {
    std::vector<state> stack;
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      if (c == '{') {
        // Past the depth limit the brace saves no state, and its text joins the enclosing group.
        if (stack.size() < deepest_group) {
          stack.push_back(now_);
          // Marks that the next control word is the first in this group, which is how on_word
          // recognises destinations such as {\fonttbl.
          destination_next_ = true;
        }
      } else if (c == '}') {
        // Surplus closing braces are ignored instead of emptying the stack.
        if (!stack.empty()) {
          now_ = stack.back();
          stack.pop_back();
        }
      } else if (c == '\\') {
        control();
      } else if (c == '\r' || c == '\n') {
        // Line ends in the file are no text.
      } else {
        if (now_.colour_table) {
          if (c == ';') colour_entry();
        } else {
          put(WString(std::string(1, c)));
        }
        // Any text character means a later control word no longer opens this group.
        destination_next_ = false;
      }
    }
    // A last paragraph left empty by a closing \par is no paragraph of its own.
    if (doc_.paragraphs.size() > 1 && doc_.paragraphs.back().runs.empty()) doc_.paragraphs.pop_back();
    return std::move(doc_);
  }

 private:
  // Called with pos_ just past a backslash. The input is either a one-character control symbol or
  // a letter word with an optional signed number.
  void control() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (!is_letter(c)) {
      ++pos_;
      symbol(c);
      destination_next_ = false;
      return;
    }
    std::string word;
    while (pos_ < in_.size() && is_letter(in_[pos_]) && word.size() < 32) word += in_[pos_++];
    while (pos_ < in_.size() && is_letter(in_[pos_])) ++pos_;  // a word too long to be one we know
    bool has_number = false, negative = false;
    long number = 0;
    if (pos_ < in_.size() && in_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
      has_number = true;
      // Digits past the cap are consumed but not added, so the long cannot overflow. Eight nines
      // read as 9999999.
      if (number < 1000000) number = number * 10 + (in_[pos_] - '0');
      ++pos_;
    }
    if (negative) number = -number;
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the word's delimiter
    const bool first_in_group = destination_next_;
    destination_next_ = false;
    // Without digits the number is passed as -1. has_number is what tells a real -1 apart.
    on_word(word, has_number ? number : -1, has_number, first_in_group);
  }

  void symbol(char c) {
    switch (c) {
      case '\\': case '{': case '}': put(WString(std::string(1, c))); break;
      case '~': put(WString("\xA0")); break;
      case '-': break;  // an optional hyphen
      case '_': put(WString("-")); break;
      // Marks the whole enclosing group as hidden, because the state is restored at its '}'.
      case '*': now_.skip = true; break;  // a destination the reader may not know
      case '\'': {
        // \' needs two hex digits. If either is missing, nothing is consumed and nothing is
        // emitted.
        const int high = pos_ < in_.size() ? hex_digit(in_[pos_]) : -1;
        const int low = pos_ + 1 < in_.size() ? hex_digit(in_[pos_ + 1]) : -1;
        if (high < 0 || low < 0) break;
        pos_ += 2;
        if (pending_skip_ > 0) {
          --pending_skip_;
          break;
        }
        // For example, \'e9 gives the byte 14*16+9 = 233.
        put(WString(std::string(1, static_cast<char>(high * 16 + low))));
        break;
      }
      case '\r': case '\n': new_paragraph(); break;  // a backslash at a line's end is \par
      default: break;
    }
  }

  void on_word(const std::string& w, long n, bool has_number, bool first_in_group) {
    // These words hide their group only when they open it. Elsewhere they fall through and have no
    // effect.
    if (first_in_group && (w == "fonttbl" || w == "stylesheet" || w == "info" || w == "pict" || w == "header" ||
                           w == "footer" || w == "filetbl" || w == "listtable" || w == "listoverridetable" ||
                           w == "revtbl" || w == "rsidtbl" || w == "generator" || w == "xmlnstbl" || w == "object")) {
      now_.skip = true;
      return;
    }
    if (w == "colortbl") {
      now_.colour_table = true;
      // A new table replaces any earlier one, so \cf indices refer to the latest table.
      colours_.clear();
      red_ = green_ = blue_ = 0;
      return;
    }
    if (now_.colour_table) {
      int* part = w == "red" ? &red_ : w == "green" ? &green_ : w == "blue" ? &blue_ : nullptr;
      if (part && has_number) {
        *part = static_cast<int>(n);
        colour_given_ = true;
      }
      return;
    }
    // A bare word or a non-zero number turns a toggle on. \b and \b1 set bold, and \b0 clears it.
    const bool on = !has_number || n != 0;
    // \fs outside 1..1000 and \cf with an index outside the table both fall back to the default, 0
    // or no colour.
    if (w == "par" || w == "sect") new_paragraph();
    else if (w == "line") put(WString("\n"));
    else if (w == "tab") put(WString("\t"));
    else if (w == "b") now_.bold = on;
    else if (w == "i") now_.italic = on;
    else if (w == "ul") now_.underline = on;
    else if (w == "ulnone") now_.underline = false;
    else if (w == "fs") now_.half_points = has_number && n > 0 && n <= 1000 ? static_cast<int>(n) : 0;
    else if (w == "cf") now_.color = has_number && n >= 0 && n < static_cast<long>(colours_.size())
                                         ? colours_[static_cast<std::size_t>(n)]
                                         : std::nullopt;
    else if (w == "plain") {
      now_.bold = now_.italic = now_.underline = false;
      now_.half_points = 0;
      now_.color.reset();
    } else if (w == "pard") doc_.paragraphs.back().align = rtf_paragraph::Left;
    else if (w == "qc") doc_.paragraphs.back().align = rtf_paragraph::Center;
    else if (w == "qr") doc_.paragraphs.back().align = rtf_paragraph::Right;
    else if (w == "ql" || w == "qj") doc_.paragraphs.back().align = rtf_paragraph::Left;
    else if (w == "uc") now_.unicode_skip = has_number && n >= 0 && n <= 8 ? static_cast<int>(n) : 1;
    else if (w == "u" && has_number) {
      put(from_code_point(n));
      pending_skip_ = now_.unicode_skip;
    } else if (w == "emdash") put(WString("\x97"));
    else if (w == "endash") put(WString("\x96"));
    else if (w == "bullet") put(WString("\x95"));
    else if (w == "lquote") put(WString("\x91"));
    else if (w == "rquote") put(WString("\x92"));
    else if (w == "ldblquote") put(WString("\x93"));
    else if (w == "rdblquote") put(WString("\x94"));
  }

  // Entry N of the table is \cfN; an entry without a colour (the table's usual first,
  // empty one) stands for the box's own colour.
  void colour_entry() {
    // The cap bounds memory. Entries past 4096 are dropped, so higher \cf indices get no colour.
    if (colours_.size() < 4096)
      colours_.push_back(colour_given_ ? std::optional<WColor>(WColor(red_ & 255, green_ & 255, blue_ & 255))
                                       : std::nullopt);
    // Each ';' closes one entry, so components never carry over into the next colour.
    red_ = green_ = blue_ = 0;
    colour_given_ = false;
  }

  // Adds text to the current paragraph, either by extending the last run or by starting a new one.
  void put(const WString& text) {
    if (now_.skip || now_.colour_table) return;
    if (pending_skip_ > 0) {
      // The stand-in characters after a \uN.
      --pending_skip_;
      return;
    }
    rtf_paragraph& paragraph = doc_.paragraphs.back();
    // Consecutive characters with equal formatting form one run. "ab" typed as two puts becomes a
    // single run "ab".
    if (!paragraph.runs.empty()) {
      rtf_run& last = paragraph.runs.back();
      if (last.bold == now_.bold && last.italic == now_.italic && last.underline == now_.underline &&
          last.half_points == now_.half_points && last.color == now_.color) {
        last.text.str() += text.str();
        return;
      }
    }
    paragraph.runs.push_back({text, now_.bold, now_.italic, now_.underline, now_.half_points, now_.color});
  }

  // The new paragraph keeps the previous alignment until \pard or \ql/\qc/\qr/\qj changes it.
  void new_paragraph() {
    if (now_.skip || now_.colour_table) return;
    const rtf_paragraph::Align align = doc_.paragraphs.back().align;
    doc_.paragraphs.emplace_back();
    doc_.paragraphs.back().align = align;
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  state now_;
  bool destination_next_ = false;
  int pending_skip_ = 0;
  // Entry index equals the \cf number. nullopt means the default colour.
  std::vector<std::optional<WColor>> colours_;
  int red_ = 0, green_ = 0, blue_ = 0;
  // Distinguishes an entry with explicit components from an empty one like the leading ";".
  bool colour_given_ = false;
  rtf_document doc_;
};

}  // namespace

// Joins the run texts in order, dropping their formatting.
WString rtf_paragraph::text() const {
  std::string out;
  for (const rtf_run& run : runs) out += run.text.str();
  return WString(std::move(out));
}

// Paragraphs are separated by '\n'. A \line inside a paragraph also shows up as '\n'.
WString rtf_document::text() const {
  std::string out;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    if (i) out += '\n';
    out += paragraphs[i].text().str();
  }
  return WString(std::move(out));
}

// A fresh reader per call, so no state is shared between documents.
rtf_document read_rtf(std::string_view bytes) { return reader(bytes).read(); }
