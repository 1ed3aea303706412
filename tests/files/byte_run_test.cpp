// Records read in one checked run must read exactly as the cursor reads them field by
// field, wherever the data end.
#include "files/byte_cursor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// What one record of every field kind holds once read.
struct sample_record {
  int first = 0;
  int number = 0;
  std::int64_t long_number = 0;
  std::int32_t word = 0;
  char name[26] = {};
  char short_name[9] = {};
  std::string raw;
  bool operator==(const sample_record& o) const {
    return first == o.first && number == o.number && long_number == o.long_number && word == o.word &&
           std::memcmp(name, o.name, sizeof name) == 0 && std::memcmp(short_name, o.short_name, sizeof short_name) == 0 &&
           raw == o.raw;
  }
};

// The longest a sample record can be: 1 + 2 + 4 + 4 + 25 + 8 + 3.
constexpr std::size_t longest_sample = 47;

template <class In>
void read_sample(In& in, sample_record& r) {
  r.first = in.byte();
  r.number = in.num2();
  r.long_number = in.num4();
  r.word = in.word();
  in.template text_field<25>(r.name);
  in.template text_field<8>(r.short_name);
  r.raw = std::string(in.bytes(3));
}

std::string sample_bytes(const std::string& name, const std::string& short_name) {
  std::string out;
  put_byte(out, 201);
  put_number(out, 63001);
  put_long(out, 3'999'999'999);
  put_word(out, -7);
  put_text(out, name, 25);
  put_text(out, short_name, 8);
  out += "\x80\xFF\x01";
  return out;
}

// Reads the records one after the other, each through record(), and alone with the
// cursor's own checked reads; both give the records and where they stopped.
struct both_reads {
  std::vector<sample_record> by_record, by_cursor;
  std::size_t record_position = 0, cursor_position = 0;
  bool record_ok = false, cursor_ok = false;
};

both_reads read_both(const std::string& data, int records) {
  both_reads out;
  byte_cursor run_in(data), plain_in(data);
  for (int i = 0; i < records; ++i) {
    sample_record& r = out.by_record.emplace_back();
    run_in.record(longest_sample, [&r](auto& in) { read_sample(in, r); });
    read_sample(plain_in, out.by_cursor.emplace_back());
  }
  out.record_position = run_in.position();
  out.cursor_position = plain_in.position();
  out.record_ok = run_in.ok();
  out.cursor_ok = plain_in.ok();
  return out;
}

}  // namespace

TEST(ByteRun, RecordsReadAsTheCursorReadsThemWhereverTheDataEnd) {
  // Names with their zero at every place within and past the bounds, with bytes around
  // them that carry the high bit (0x80 and up) or are one, which a word-wide search for
  // the zero byte must not take for a zero.
  std::string data;
  int records = 0;
  for (std::size_t length = 0; length <= 27; ++length) {
    std::string name;
    for (std::size_t i = 0; i < length; ++i) name += static_cast<char>(i % 3 == 0 ? 0x80 : i % 3 == 1 ? 0xFF : 0x01);
    data += sample_bytes(name, name.substr(0, length % 10));
    ++records;
  }
  const both_reads whole = read_both(data, records);
  EXPECT_TRUE(whole.record_ok);
  EXPECT_EQ(whole.record_position, data.size());
  EXPECT_EQ(whole.by_record, whole.by_cursor);
  EXPECT_EQ(std::string(whole.by_record[5].name), std::string("\x80\xFF\x01\x80\xFF"));
  EXPECT_EQ(std::string(whole.by_record[27].name, 25), std::string(whole.by_cursor[27].name, 25));
  EXPECT_EQ(whole.by_record[27].name[25], 0);
  EXPECT_EQ(whole.by_record[3].number, 63001);
  EXPECT_EQ(whole.by_record[3].long_number, 3'999'999'999);
  EXPECT_EQ(whole.by_record[3].word, -7);
  EXPECT_EQ(whole.by_record[3].raw, "\x80\xFF\x01");

  // The same data cut at every length: the last records are read with the cursor's
  // checks, and a record cut short fails both reads at the same place.
  for (std::size_t cut = data.size() - 3 * longest_sample; cut <= data.size(); ++cut) {
    const std::string shorter = data.substr(0, cut);
    const both_reads part = read_both(shorter, records);
    EXPECT_EQ(part.record_ok, part.cursor_ok) << cut;
    EXPECT_EQ(part.record_ok, cut == data.size()) << cut;
    EXPECT_EQ(part.record_position, part.cursor_position) << cut;
    EXPECT_EQ(part.by_record, part.by_cursor) << cut;
  }
}

TEST(ByteRun, TextFieldMatchesTheCursorsTextForEveryBound) {
  // Bounds below, at and above a word of eight bytes, into fields shorter and longer.
  const std::string bytes = std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef") + std::string(1, '\0') + "tail";
  for (std::size_t zero = 0; zero <= 32; ++zero) {
    std::string data = bytes;
    data[zero] = '\0';
    data += std::string(40, 'z');
    auto check = [&](auto bound_tag, auto& run_field, auto& cursor_field) {
      constexpr int bound = decltype(bound_tag)::value;
      std::memset(run_field, 'x', sizeof run_field);
      std::memset(cursor_field, 'y', sizeof cursor_field);
      byte_cursor run_in(data), plain_in(data);
      run_in.record(bound, [&](auto& in) { in.template text_field<bound>(run_field); });
      plain_in.text_field<bound>(cursor_field);
      EXPECT_EQ(std::memcmp(run_field, cursor_field, sizeof run_field), 0) << bound << " zero at " << zero;
      EXPECT_EQ(run_in.position(), plain_in.position()) << bound << " zero at " << zero;
    };
    char a7[7], b7[7];
    check(std::integral_constant<int, 7>{}, a7, b7);
    char a8[9], b8[9];
    check(std::integral_constant<int, 8>{}, a8, b8);
    char a9[4], b9[4];
    check(std::integral_constant<int, 9>{}, a9, b9);
    char a16[16], b16[16];
    check(std::integral_constant<int, 16>{}, a16, b16);
    char a25[26], b25[26];
    check(std::integral_constant<int, 25>{}, a25, b25);
  }
}
