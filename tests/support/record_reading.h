#pragma once
// History records read back in tests through the program's own record description
// (data/history_records.h): each record's code and place, and its fields by name, so a
// test says what was recorded (records::comment::text) rather than where its bytes lie.
// Tests that prove the bytes themselves spell them out with tests/support/record_bytes.h.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "data/history_buffer.h"
#include "data/history_records.h"
#include "data/history_walk.h"

namespace record_reading {

struct read_record {
  int code;
  std::size_t mark;
  record_reader fields;  // reads the stream it was read from: that must outlive it
};

// The records of a history whose mark lies at or after `from`, in order. The walk must
// reach the end mark: a history cut short or damaged fails the test.
inline std::vector<read_record> read_records(history_bytes stream, std::size_t from = 0) {
  std::vector<read_record> out;
  history_walker walk(stream);
  history_record record;
  while (walk.next(record))
    if (record.mark >= from) out.push_back({record.code, record.mark, record_reader(stream, record)});
  EXPECT_TRUE(walk.at_end()) << "the history's walk stopped at " << walk.position();
  return out;
}

// The program's own history.
inline std::vector<read_record> read_history(std::size_t from = 0) { return read_records(history_stream(), from); }

// A name's or a text's bytes as a string.
inline std::string field_text(const record_reader& in, record_field field) {
  const history_bytes b = in.bytes(field);
  return std::string(b.begin(), b.end());
}

}  // namespace record_reading
