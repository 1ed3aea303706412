// The action history: 100,000 records of mixed codes appended one by one as the actions
// of play append them, and then walked record by record, beside writing the same bytes
// into a plain growing buffer. The ratio shows what the append and the walk cost over
// the bytes themselves; an append that copied the whole stream would show it here.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "data/game_data.h"
#include "data/history_records.h"
#include "data/history_walk.h"
#include "history/history_services.h"

namespace {

constexpr int record_count = 100'000;

struct sample_record {
  int code;
  std::vector<std::uint8_t> payload;
};

// A mix as a game's history holds it: moves and combats, placements with names, value
// changes, dice, comments, card actions and saves. Names and texts hold 253 and 254.
std::vector<sample_record> make_mix() {
  namespace r = records;
  std::vector<sample_record> out;
  const auto add = [&out](int code, record_builder& b) { out.push_back({code, b.bytes()}); };

  record_builder move(r::move::layout);  // three pieces over four cells
  move.set(r::move::piece_count, 3).set(r::move::step_count, 4).set(r::move::origin, 10);
  const int moved[3][2] = {{1, 2}, {2, 2}, {3, 3}};
  for (std::size_t i = 0; i < 3; ++i)
    move.set(r::move::piece, i, moved[i][0]).set(r::move::piece_class, i, moved[i][1]).set(r::move::piece_symbol, i, 3);
  for (std::size_t i = 0; i < 4; ++i) move.set(r::move::step, i, 11 + static_cast<int>(i));
  add(code_move, move);

  record_builder combat(r::combat::layout);  // one against one
  combat.set(r::combat::attacker_count, 1).set(r::combat::defender_count, 1);
  combat.set(r::combat::attacker, 0, 1).set(r::combat::attacker_class, 0, 2).set(r::combat::attacker_symbol, 0, 3);
  combat.set(r::combat::attacker_cell, 0, 11);
  combat.set(r::combat::defender, 0, 4).set(r::combat::defender_class, 0, 5).set(r::combat::defender_symbol, 0, 6);
  combat.set(r::combat::defender_cell, 0, 12);
  add(code_combat, combat);

  record_builder placed(r::piece_added::layout);  // a new piece whose name holds a 254
  placed.set(r::piece_added::piece, 7).set(r::piece_added::piece_class, 2).set(r::piece_added::class_symbol, 3);
  placed.set(r::piece_added::location, 40);
  placed.set_name(r::piece_added::piece_name, "Scout\xFE").set_name(r::piece_added::class_name, "Foot");
  add(code_piece_added, placed);

  record_builder value(r::value_change::layout);  // a piece's slot 2 from -2 to 300
  const std::uint8_t before[4] = {255, 255, 255, 254}, after[4] = {0, 0, 1, 44};
  value.set(r::value_change::scope, 'U').set(r::value_change::slot, 2).set(r::value_change::index, 7);
  value.set_word(r::value_change::before, before).set(r::value_change::kind_before, 1);
  value.set_word(r::value_change::after, after).set(r::value_change::kind_after, 1);
  add(code_value_change, value);

  record_builder dice(r::die_roll::layout);  // two six-sided dice
  dice.set(r::die_roll::dice, 2).set(r::die_roll::sides, 6).set(r::die_roll::result, 0, 3).set(r::die_roll::result, 1, 5);
  add(code_die_roll, dice);

  record_builder comment(r::comment::layout);  // a text holding both marks
  comment.set(r::comment::author, 255).set(r::comment::kind, 1).set_text(r::comment::text, "Hold the \xFD\xFE!");
  add(code_comment, comment);

  record_builder hidden(r::hidden_change::layout);
  hidden.set(r::hidden_change::by, 255).set(r::hidden_change::piece, 7).set(r::hidden_change::before, 2);
  add(code_hidden_change, hidden);

  record_builder hand(r::hand_card_move::layout);  // a card taken from a deck into a hand
  hand.set(r::hand_head::by, 1).set(r::hand_head::hand, 3).set(r::hand_head::sub_kind, r::hand_card_move::taken_from_deck);
  hand.set(r::hand_card_move::card, 9).set(r::hand_card_move::position, 'R').set(r::hand_card_move::hidden, 2);
  hand.set(r::hand_card_move::other, 2);
  add(code_hand, hand);

  record_builder flip(r::board_card_flipped::layout);  // a card on the board turned face up
  flip.set(r::board_card_head::card, 9).set(r::board_card_head::sub_kind, r::board_card_flipped::kind);
  flip.set(r::board_card_flipped::cell, 21).set(r::board_card_flipped::after, 2);
  add(code_board_card, flip);

  out.push_back({code_game_saved, {}});
  return out;
}

const std::vector<sample_record>& mix() {
  static const std::vector<sample_record> records = make_mix();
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
