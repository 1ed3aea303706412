// The action history: 100,000 records of mixed codes appended one by one as the actions
// of play append them, and then walked record by record, beside writing the same bytes
// into a plain growing buffer. The ratio shows what the append and the walk cost over
// the bytes themselves; an append that copied the whole stream would show it here.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "data/game_data.h"
#include "history/history_services.h"
#include "history/history_walk.h"

namespace {

constexpr int record_count = 100'000;

struct sample_record {
  int code;
  std::vector<std::uint8_t> payload;
};

std::vector<std::uint8_t> payload(std::initializer_list<int> bytes) {
  std::vector<std::uint8_t> out;
  for (int b : bytes) out.push_back(static_cast<std::uint8_t>(b));
  return out;
}

// A mix as a game's history holds it: moves and combats, placements with names, value
// changes, dice, comments, card actions and saves. Names and texts hold 253 and 254.
const std::vector<sample_record>& mix() {
  static const std::vector<sample_record> records = {
      {0, payload({0, 0, 3, 0, 4, 0, 10, 0, 1, 0, 2, 0, 3, 0, 2, 0, 2, 0, 3, 0, 3, 0, 3, 0, 3, 0, 11, 0, 12, 0, 13, 0, 14})},
      {1, payload({0, 1, 0, 1, 0, 1, 0, 2, 0, 3, 0, 11, 0, 4, 0, 5, 0, 6, 0, 12})},
      {3, payload({0, 0, 7, 0, 2, 0, 3, 0, 40, 0, 0, 'S', 'c', 'o', 'u', 't', 254, 0, 'F', 'o', 'o', 't', 0})},
      {5, payload({0, 'U', 2, 255, 255, 255, 254, 1, 0, 0, 1, 44, 1, 0, 7})},
      {6, payload({0, 2, 0, 6, 0, 3, 0, 5, 0})},
      {7, payload({255, 1, 0, 12, 'H', 'o', 'l', 'd', ' ', 't', 'h', 'e', ' ', 253, 254, '!'})},
      {13, payload({255, 0, 7, 2, 0})},
      {16, payload({1, 0, 3, 1, 0, 9, 'R', 2, 0, 2})},
      {17, payload({0, 0, 9, 3, 0, 21, 0, 2})},
      {22, {}},
  };
  return records;
}

void AppendAndWalkHistory(benchmark::State& state) {
  reset_game_data();
  const std::vector<sample_record>& records = mix();
  std::size_t stream_bytes = 0;
  for (auto _ : state) {
    start_history();
    for (int i = 0; i < record_count; ++i) {
      const sample_record& r = records[static_cast<std::size_t>(i) % records.size()];
      const int at = append_history_record(static_cast<int>(r.payload.size()), r.code);
      if (!r.payload.empty()) std::memcpy(history_buffer.data() + at, r.payload.data(), r.payload.size());
    }
    history_walker walk(history_buffer);
    history_record record;
    int walked = 0;
    while (walk.next(record)) ++walked;
    if (walked != record_count || !walk.at_end()) state.SkipWithError("the walk did not find every record");
    benchmark::DoNotOptimize(walked);
    stream_bytes = history_buffer.size();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream_bytes));
}

void PlainBufferOfTheSameBytes(benchmark::State& state) {
  reset_game_data();
  start_history();
  const std::vector<std::uint8_t> header(history_buffer.begin(), history_buffer.end() - 1);
  const std::vector<sample_record>& records = mix();
  std::size_t stream_bytes = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> out(header);
    for (int i = 0; i < record_count; ++i) {
      const sample_record& r = records[static_cast<std::size_t>(i) % records.size()];
      out.push_back(253);
      out.push_back(static_cast<std::uint8_t>(r.code));
      out.insert(out.end(), r.payload.begin(), r.payload.end());
    }
    out.push_back(254);
    benchmark::DoNotOptimize(out.data());
    stream_bytes = out.size();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream_bytes));
}

}  // namespace

BENCHMARK(AppendAndWalkHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainBufferOfTheSameBytes)->Unit(benchmark::kMillisecond);
