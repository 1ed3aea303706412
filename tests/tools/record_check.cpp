// record-check SOURCE_DIR ROOM...: the check that which record an index names is asked of
// the records' own questions (data/game_data.h, and data/pools.h for a pool's count). In
// the sources of every room but data/, it fails on a use of the piece count
// (piece_count, ::piece_count), on the size of the piece or class array
// (piece_array.size(), std::size(piece_array), std::ssize(class_array), ...) and on a pool
// record's count reached through the record (pool_array[i].piece_count,
// pool_array.at(i).piece_count, pool.piece_count, pool->piece_count), naming each line with
// what to ask instead. The code is read as tokens, with its comments and literals left out:
// spacing, line breaks and what a comment or a string says change nothing. A name of
// another scope (move::piece_count) and a longer name (hex_piece_counts) are no use.
// The uses that stay are listed below, each with why; one no longer written fails too.
// CTest runs it on the tree, and on a copy with planted lines
// (cmake/record_check_planted.cmake).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/tools/tool_usage.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* usage =
    "usage: record-check SOURCE_DIR ROOM...\n"
    "  Checks the sources of each ROOM folder of SOURCE_DIR but data/: which record an index\n"
    "  names is asked of the records' own questions, never of piece_count, of the piece or\n"
    "  class array's size, or of a pool record's piece_count. Ends with 1 naming each line\n"
    "  that asks otherwise.\n";

// ---- the uses looked for ----------------------------------------------------------------------

enum class use { piece_count, piece_array_size, class_array_size, pool_count };

// What to ask instead of each use.
const char* answer(use u) {
  switch (u) {
    case use::piece_count:
      return "ask counted_piece_records or before_piece_end, set it by count_pieces_to_array_end or "
             "count_pieces_to_end_record";
    case use::piece_array_size: return "ask in_piece_array, piece_record or piece_records_before_end";
    case use::class_array_size: return "ask in_class_array, class_record or class_records";
    case use::pool_count:
      return "ask data/pools.h: pool_piece_count, raise_pool_count, lower_pool_count, set_pool_count, "
             "open_pool_slot, mark_pool_end";
  }
  return "";
}

// The uses that stay, each with why. `text` is code, read as tokens as the sources are: a
// use is allowed where it falls inside that text written in that file. Every entry must
// still be needed.
struct allowed_use {
  const char* file;
  const char* text;
  const char* why;
};
constexpr allowed_use allowed_uses[] = {
    {"board/stack_def_forms.cpp", "class_list_rows.assign(class_array.size(), -1)", "a row for every class record"},
    {"history/replay.cpp", "last_deletion(class_array.size(), 0)", "a deletion for every class record"},
    {"pieces/class_editor_form.cpp", "size_before_pending = class_array.size()",
     "the size a cancelled class goes back to"},
    // The saved game's reader and writer turn pool records into the file's bytes and back:
    // the end record and the free slots are counts there like any other.
    {"files/saved_game_reader.cpp", ".piece_count",
     "the pool records read from a file, their free slots and end record made from the counts it holds"},
    {"files/saved_game_writer.cpp", ".piece_count",
     "the pool records written as counts, the end record found and written by its count"},
};

// ---- the code as tokens -------------------------------------------------------------------------

struct token {
  std::string text;  // a literal is "" or '', whatever it holds
  int line;
};

bool identifier_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool identifier_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool is_identifier(const std::string& s) { return !s.empty() && identifier_start(s[0]); }

// The words before "::" that name no scope: "return ::piece_count" and "int ::piece_count"
// name the global one.
bool is_keyword(const std::string& s) {
  static const std::set<std::string> keywords = {
      "alignof", "auto", "bool", "case", "char", "char8_t", "char16_t", "char32_t", "co_await", "co_return",
      "co_yield", "const", "constexpr", "constinit", "decltype", "delete", "do", "double", "else", "extern",
      "float", "friend", "inline", "int", "long", "mutable", "new", "noexcept", "register", "return", "short",
      "signed", "sizeof", "static", "thread_local", "throw", "typedef", "typename", "unsigned", "using", "void",
      "volatile", "wchar_t"};
  return keywords.count(s) != 0;
}

// The tokens of C++ source text. Comments and whitespace are left out, string and character
// literals (raw ones too) become one token each, and a backslash at a line's end joins the
// lines as the compiler does. Every token keeps the line it starts on.
std::vector<token> tokens_of(const std::string& source) {
  // Lines joined first, each character keeping its line.
  std::string code;
  std::vector<int> line_of;
  int line = 1;
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (source[i] == '\\' && (source.compare(i + 1, 1, "\n") == 0 || source.compare(i + 1, 2, "\r\n") == 0)) {
      i += source[i + 1] == '\r' ? 2 : 1;
      ++line;
      continue;
    }
    code += source[i];
    line_of.push_back(line);
    if (source[i] == '\n') ++line;
  }

  std::vector<token> tokens;
  const std::size_t n = code.size();
  std::size_t i = 0;
  // Passes a quoted literal that opens at `i` (on its quote), escapes and all; one left open
  // ends at its line's end.
  const auto skip_quoted = [&](char quote) {
    for (++i; i < n && code[i] != quote && code[i] != '\n'; ++i)
      if (code[i] == '\\') ++i;
    if (i < n && code[i] == quote) ++i;
  };
  while (i < n) {
    const char c = code[i];
    const int at = line_of[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (code.compare(i, 2, "//") == 0) {
      while (i < n && code[i] != '\n') ++i;
    } else if (code.compare(i, 2, "/*") == 0) {
      const std::size_t end = code.find("*/", i + 2);
      i = end == std::string::npos ? n : end + 2;
    } else if (identifier_start(c)) {
      std::size_t end = i;
      while (end < n && identifier_char(code[end])) ++end;
      const std::string word = code.substr(i, end - i);
      const char next = end < n ? code[end] : '\0';
      if (next == '"' && (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR")) {
        // R"delimiter( ... )delimiter"
        const std::size_t open = code.find('(', end);
        const std::string close = ")" + (open == std::string::npos ? "" : code.substr(end + 1, open - end - 1)) + "\"";
        const std::size_t stop = open == std::string::npos ? std::string::npos : code.find(close, open);
        i = stop == std::string::npos ? n : stop + close.size();
        tokens.push_back({"\"\"", at});
      } else if ((next == '"' || next == '\'') && (word == "u8" || word == "u" || word == "U" || word == "L")) {
        i = end;
        skip_quoted(next);
        tokens.push_back({next == '"' ? "\"\"" : "''", at});
      } else {
        tokens.push_back({word, at});
        i = end;
      }
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(code[i + 1])))) {
      // A number, with its digit separators (1'000) and exponents (1e-3).
      std::size_t end = i + 1;
      while (end < n) {
        const char d = code[end];
        if ((d == '+' || d == '-') && std::strchr("eEpP", code[end - 1])) ++end;
        else if (identifier_char(d) || d == '.' || (d == '\'' && end + 1 < n && identifier_char(code[end + 1]))) ++end;
        else break;
      }
      tokens.push_back({code.substr(i, end - i), at});
      i = end;
    } else if (c == '"' || c == '\'') {
      skip_quoted(c);
      tokens.push_back({c == '"' ? "\"\"" : "''", at});
    } else if (code.compare(i, 2, "::") == 0 || code.compare(i, 2, "->") == 0) {
      tokens.push_back({code.substr(i, 2), at});
      i += 2;
    } else {
      tokens.push_back({std::string(1, c), at});
      ++i;
    }
  }
  return tokens;
}

// ---- the uses in a source -----------------------------------------------------------------------

std::string text_at(const std::vector<token>& tokens, std::size_t i) {
  return i < tokens.size() ? tokens[i].text : std::string();
}

// The use the token at `i` makes, if any.
std::optional<use> use_at(const std::vector<token>& tokens, std::size_t i) {
  const std::string& t = tokens[i].text;
  const std::string before = i > 0 ? tokens[i - 1].text : std::string();
  if (t == "piece_count") {
    // A member reached through a record is a pool record's count: no other record has one.
    if (before == "." || before == "->") return use::pool_count;
    if (before == "::") {
      const std::string scope = i > 1 ? tokens[i - 2].text : std::string();
      if (scope == "pool_struct") return use::pool_count;
      // move::piece_count, or a template's (foo<int>::piece_count): another scope's name
      if ((is_identifier(scope) && !is_keyword(scope)) || scope == ">") return std::nullopt;
      return use::piece_count;  // ::piece_count, the global one
    }
    return use::piece_count;
  }
  if (t != "piece_array" && t != "class_array") return std::nullopt;
  const use size_use = t == "piece_array" ? use::piece_array_size : use::class_array_size;
  const auto is_size = [](const std::string& s) { return s == "size" || s == "ssize"; };
  // piece_array.size(), piece_array . size ( )
  if (text_at(tokens, i + 1) == "." && is_size(text_at(tokens, i + 2)) && text_at(tokens, i + 3) == "(")
    return size_use;
  // size(piece_array), std::ssize(::class_array), std::ranges::size(piece_array)
  const std::size_t open = before == "::" ? i - 1 : i;
  if (open >= 2 && text_at(tokens, i + 1) == ")" && tokens[open - 1].text == "(" && is_size(tokens[open - 2].text))
    return size_use;
  return std::nullopt;
}

bool read_file(const fs::path& path, std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  content = bytes.str();
  return !in.bad();
}

std::string trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

// The source's line `number` (from 1), trimmed.
std::string source_line(const std::string& content, int number) {
  std::size_t start = 0;
  for (int l = 1; l < number && start != std::string::npos; ++l) {
    start = content.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return std::string();
  const std::size_t end = content.find('\n', start);
  return trimmed(std::string_view(content).substr(start, end == std::string::npos ? std::string::npos : end - start));
}

// The token ranges [first, last) of `tokens` that spell `wanted`.
std::vector<std::pair<std::size_t, std::size_t>> spans_of(const std::vector<token>& tokens,
                                                          const std::vector<token>& wanted) {
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  if (wanted.empty() || wanted.size() > tokens.size()) return spans;
  for (std::size_t i = 0; i + wanted.size() <= tokens.size(); ++i) {
    bool same = true;
    for (std::size_t k = 0; k < wanted.size() && same; ++k) same = tokens[i + k].text == wanted[k].text;
    if (same) spans.emplace_back(i, i + wanted.size());
  }
  return spans;
}

// Checks one source, `name` as the failures name it; marks the allowed entries it needs.
void check_source(const std::string& name, const std::string& content, std::vector<bool>& entry_used,
                  std::vector<std::string>& failures) {
  const std::vector<token> tokens = tokens_of(content);
  std::vector<std::pair<std::size_t, std::size_t>> allowed_spans;
  std::vector<std::size_t> span_entry;
  for (std::size_t e = 0; e < std::size(allowed_uses); ++e) {
    if (name != allowed_uses[e].file) continue;
    for (const auto& span : spans_of(tokens, tokens_of(allowed_uses[e].text))) {
      allowed_spans.push_back(span);
      span_entry.push_back(e);
    }
  }
  int last_named_line = 0;  // one line is named once
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::optional<use> found = use_at(tokens, i);
    if (!found) continue;
    bool allowed = false;
    for (std::size_t s = 0; s < allowed_spans.size(); ++s)
      if (i >= allowed_spans[s].first && i < allowed_spans[s].second) {
        allowed = true;
        entry_used[span_entry[s]] = true;
      }
    const int line = tokens[i].line;
    if (allowed || line == last_named_line) continue;
    last_named_line = line;
    failures.push_back(name + ":" + std::to_string(line) + ": " + source_line(content, line) + " (" + answer(*found) +
                       ")");
  }
}

// Whether the source may hold a use: it names one of the words, or joins lines, which may
// split a word.
bool mentions_a_use(const std::string& content) {
  for (const char* word : {"piece_count", "piece_array", "class_array", "\\\n", "\\\r\n"})
    if (content.find(word) != std::string::npos) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (tool_help_asked(argc, argv)) return tool_usage(usage, true);
  if (argc < 3 || tool_dash_argument(argc, argv, 1)) return tool_usage(usage, false);
  const fs::path root = argv[1];
  std::vector<std::string> failures;
  std::vector<bool> entry_used(std::size(allowed_uses), false);
  for (int r = 2; r < argc; ++r) {
    const std::string room = argv[r];
    if (room == "data") continue;  // the records' own room answers the questions
    std::error_code error;
    if (!fs::is_directory(root / room, error)) {
      failures.push_back("the room " + room + "/ is not a folder of " + root.string());
      continue;
    }
    std::vector<fs::path> sources;
    for (fs::recursive_directory_iterator it(root / room, error), end; !error && it != end; it.increment(error))
      if (it->is_regular_file() && (it->path().extension() == ".cpp" || it->path().extension() == ".h"))
        sources.push_back(it->path());
    if (error) failures.push_back("the room " + room + "/ could not be read: " + error.message());
    std::sort(sources.begin(), sources.end());
    for (const fs::path& source : sources) {
      const std::string name = source.lexically_relative(root).generic_string();
      std::string content;
      if (!read_file(source, content)) {
        failures.push_back(name + " could not be read");
        continue;
      }
      if (mentions_a_use(content)) check_source(name, content, entry_used, failures);
    }
  }
  for (std::size_t e = 0; e < std::size(allowed_uses); ++e)
    if (!entry_used[e])
      failures.push_back("the allowed line \"" + std::string(allowed_uses[e].file) + ": " + allowed_uses[e].text +
                         ": " + allowed_uses[e].why + "\" is no longer written: take it out of the list");
  if (!failures.empty()) {
    std::fputs("Records asked of an array's size or piece_count outside data/:\n", stderr);
    for (const std::string& line : failures) std::fprintf(stderr, "  %s\n", line.c_str());
    return 1;
  }
  std::puts("Every record outside data/ is asked of the records' own questions.");
  return 0;
}
