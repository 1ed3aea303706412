// Replay and undo on the largest game with a history of 100,000 records: the fast run
// (every record applied unseen, then the game put back), the same with a deck of 1,000
// cards dealt 200 times among the records, and the undo of a final move of 1,000 pieces,
// each beside a plain walk of the same records in the same run. The counter "walks" says
// how many walks each costs: the aims are 30 for either fast run, whose deals learn where
// their cards go from one walk for all the deals, and 5 for the undo, whose flags come
// from one walk for all the pieces, not one walk per piece.
//
// The first undo and the first replay after a game is opened are timed apart, each on the
// game opened afresh from its file as the program opens it: what the first builds and the
// later ones reuse would be hidden in the mean of many. The aims hold for them too.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/form_steps.h"
#include "bench/largest_view.h"
#include "bench/program_folder.h"
#include "data/board_data.h"
#include "data/card_faces.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/history_walk.h"
#include "data/pools.h"
#include "history/history_services.h"
#include "history/record_payload.h"
#include "history/recorders.h"
#include "history/replay.h"
#include "play/play_state.h"
#include "tests/support/symbol_fixture.h"

namespace {

constexpr int replayed_records = 100'000;
constexpr int final_move_pieces = 1000;

double seconds_of(const auto& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The largest game with a history of play: moves, placings, flips, value changes, order
// changes and comments in turn. The fast run's history ends with a move of as many pieces
// as the program moves at once (998, the room of its moving list); undo's with a move of
// 1,000 pieces, written as the recorder writes a move.
struct played_game {
  std::vector<std::uint8_t> fast_run_history, undo_history;
  std::vector<piece_struct> pieces;
};

void append_move(int pieces, int first_piece, int cell) {
  namespace move = records::move;
  record_builder payload(move::layout);
  payload.set(move::lowest_hidden, 0).set(move::piece_count, pieces).set(move::step_count, 1);
  payload.set(move::origin, piece_array[static_cast<std::size_t>(first_piece)].location);
  for (int i = 0; i < pieces; ++i) {
    const int p = first_piece - i, c = piece_array[static_cast<std::size_t>(p)].class_index;
    const auto entry = static_cast<std::size_t>(i);
    payload.set(move::piece, entry, p).set(move::piece_class, entry, c);
    payload.set(move::piece_symbol, entry, class_array[static_cast<std::size_t>(c)].symbol);
  }
  payload.set(move::step, 0, cell);
  append_record(code_move, payload);
}

// The i-th record of play: a move, a placing, a flip, a value change, an order change or
// a comment, in turn, of the game's first 30,000 pieces.
void record_play(int i) {
  const std::uint8_t before[4] = {0, 0, 0, 1}, after[4] = {0, 0, 0, 2};
  const int piece = (i * 7) % 30000, cell = (i * 13) % hex_count;
  switch (i % 6) {
    case 0:
      moving_pieces[1] = piece;
      moving_pieces[2] = piece + 1;
      moving_pieces[3] = -1;
      move_path[1] = cell;
      move_path[2] = (cell + 1) % hex_count;
      move_path[3] = move_path_end;
      record_move(0);
      break;
    case 1: record_piece_added(piece, piece % 4, 0, 0, cell); break;
    case 2: record_class_change(piece, 0, 1); break;
    case 3: record_value_change('U', 1, before, 1, after, 1, piece); break;
    case 4: record_piece_order_change(piece, piece + 1); break;
    default: record_comment(1, "Across the river"); break;
  }
}

const played_game& largest_played_game() {
  static const played_game game = [] {
    load_largest_game();
    start_history();
    for (int i = 0; i + 1 < replayed_records; ++i) record_play(i);
    moving_pieces[1] = -1;
    move_path[1] = move_path_end;
    const std::vector<std::uint8_t> base = history_buffer;
    append_move(998, 31000, 500);
    played_game made{history_buffer, {}, piece_array};
    history_buffer = base;
    append_move(final_move_pieces, 31000, 500);
    made.undo_history = history_buffer;
    return made;
  }();
  return game;
}

// The largest game with its two pooled force pieces and a deck of 1,000 cards (its last
// records, of a card class, laid on cells of their own) beside four hands open to all. Its
// history of 100,000 records takes every card into the deck first, so that the replay
// knows each; then 200 deals of 20 cards (5 to each hand) follow each other among the
// records of play. Every 50 deals the deck is dealt out, and its cards go back to it: a
// deal's cards are next named up to 49 deals and a quarter of the history later, those of
// the last 50 deals never (they are found where the game holds them now). The game as the
// history leaves it.
struct dealing_game {
  std::vector<std::uint8_t> history;
  std::vector<piece_struct> pieces;
  std::vector<pool_struct> pools;
  std::vector<class_struct> classes;
  // Where the record after the 151st deal begins, and how many cards each pool held then.
  std::size_t after_a_deal = 0;
  std::vector<int> held_after_it;
  // The marks of the first two deals.
  std::size_t first_deal = 0, second_deal = 0;
};

constexpr int deck_cards = 1000, deals = 200, hands = 4, dealt_to_each = 5;

const dealing_game& largest_dealing_game() {
  static const dealing_game game = [] {
    load_largest_game();
    constexpr int card_class = 100, deck = 2;
    class_array[card_class].value_kinds[0] = card_value_kind;
    const int first_card = piece_count - deck_cards;
    for (int p = first_card; p < piece_count; ++p) {
      piece_struct& card = piece_array[static_cast<std::size_t>(p)];
      card.class_index = card_class;
      card.value_kinds[0] = card_value_kind;
      card.hidden = card_face_up;
      card.location = p - first_card;
      card.flags = 0;
    }
    pool_struct made = pool_array[0];
    made.piece_count = 0;
    made.owner = owner_all_players;
    made.kind = pool_kind_deck;
    pool_array.insert(pool_array.end() - 1, made);
    made.kind = pool_kind_hand;
    pool_array.insert(pool_array.end() - 1, hands, made);
    rebuild_hex_piece_counts();
    const auto move_card = [](int card, int to) {
      piece_struct& moved = piece_array[static_cast<std::size_t>(card)];
      if (in_a_pool(moved)) lower_pool_count(moved.location);
      else lower_hex_piece_count(moved.location);
      moved.location = to;
      moved.flags = flag_in_pool;
      ++pool_array[static_cast<std::size_t>(to)].piece_count;
    };
    start_history();
    for (int p = first_card; p < piece_count; ++p) {
      record_board_card_removed(deck, p, piece_array[static_cast<std::size_t>(p)].location, 0);
      move_card(p, deck);
    }
    constexpr int dealt = hands * dealt_to_each, deals_of_the_deck = deck_cards / dealt;
    const int returns = (deals / deals_of_the_deck - 1) * deck_cards;
    const int plays = replayed_records - deck_cards - deals - returns;
    int played = 0;
    dealing_game made_game;
    for (int d = 0; d < deals; ++d) {
      if (d > 0 && d % deals_of_the_deck == 0)
        for (int card = first_card; card < piece_count; ++card) {
          record_card_returned_to_deck(piece_array[static_cast<std::size_t>(card)].location, card, 0, 0, deck);
          move_card(card, deck);
        }
      std::vector<int> cards;
      for (int p = first_card; p < piece_count && static_cast<int>(cards.size()) < dealt; ++p)
        if (held_in_pool(piece_array[static_cast<std::size_t>(p)], deck)) cards.push_back(p);
      for (std::size_t i = 0; i < cards.size(); ++i) move_card(cards[i], deck + 1 + static_cast<int>(i % hands));
      if (d < 2) (d == 0 ? made_game.first_deal : made_game.second_deal) = history_buffer.size() - 1;
      record_cards_dealt(deck, static_cast<int>(cards.size()), 0, hands);
      if (d == 150) {
        made_game.after_a_deal = history_buffer.size();
        for (const pool_struct& pool : pool_array) made_game.held_after_it.push_back(pool.piece_count);
      }
      for (const int until = plays * (d + 1) / deals; played < until; ++played) record_play(played);
    }
    moving_pieces[1] = -1;
    move_path[1] = move_path_end;
    made_game.history = history_buffer;
    made_game.pieces = piece_array;
    made_game.pools = pool_array;
    made_game.classes = class_array;
    load_largest_game();  // the other benchmarks' game
    return made_game;
  }();
  return game;
}

double walk_seconds() {
  return seconds_of([] {
    const history_check check = check_history(history_buffer);
    benchmark::DoNotOptimize(check.records);
  });
}

// The fast run of the whole history in history_buffer, and the game put back: false when
// it could not begin or met damage.
bool fast_run_of_the_whole_history() {
  if (!replay_begin()) return false;
  replay_start_mark = static_cast<std::int32_t>(history_buffer.size() - 1);
  const bool whole = replay_fast_forward();
  replay_end();
  return whole;
}

// The fast run of the history in history_buffer, each beside a plain walk of it.
void time_fast_runs(benchmark::State& state) {
  double runs = 0, walks = 0;
  for (auto _ : state) {
    walks += walk_seconds();
    bool whole = false;
    runs += seconds_of([&whole] { whole = fast_run_of_the_whole_history(); });
    if (!whole) state.SkipWithError("the fast run met damage");
  }
  state.counters["walks"] = runs / walks;
}

void FastRunOf100000Records(benchmark::State& state) {
  history_buffer = largest_played_game().fast_run_history;
  time_fast_runs(state);
}

void FastRunOf200DealsOfADeckOf1000Cards(benchmark::State& state) {
  const dealing_game& game = largest_dealing_game();
  std::vector<piece_struct> pieces = std::exchange(piece_array, game.pieces);
  std::vector<pool_struct> pools = std::exchange(pool_array, game.pools);
  std::vector<class_struct> classes = std::exchange(class_array, game.classes);
  rebuild_hex_piece_counts();
  history_buffer = game.history;
  time_fast_runs(state);
  // A fast run up to a deal leaves every card in the deck or the hand it was in then.
  if (replay_begin()) {
    replay_start_mark = static_cast<std::int32_t>(game.after_a_deal);
    replay_fast_forward();
    std::vector<int> held(pool_array.size(), 0);
    for (int p = 0; p < piece_count; ++p)
      if (const piece_struct& card = piece_array[static_cast<std::size_t>(p)]; is_card(card) && in_a_pool(card) && valid_pool(card.location))
        ++held[static_cast<std::size_t>(card.location)];
    replay_end();
    for (std::size_t pool = 0; pool < held.size(); ++pool)
      if (is_card_container(static_cast<int>(pool)) && held[pool] != game.held_after_it[pool]) {
        state.SkipWithError("the replay left a card out of its deck or hand");
        break;
      }
  }
  piece_array = std::move(pieces);
  pool_array = std::move(pools);
  class_array = std::move(classes);
  rebuild_hex_piece_counts();
}

void UndoOfAFinalMoveOf1000Pieces(benchmark::State& state) {
  const played_game& game = largest_played_game();
  double undos = 0, walks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    history_buffer = game.undo_history;
    piece_array = game.pieces;
    state.ResumeTiming();
    walks += walk_seconds();
    bool undone = false;
    undos += seconds_of([&undone] { undone = undo_last_record_now(); });
    if (!undone) state.SkipWithError("the move was not undone");
  }
  state.counters["walks"] = undos / walks;
}

// The played game (its history ending with the move of 1,000 pieces) and the dealing game
// written with their board and set into a folder of their own, the program's folder, to
// be opened afresh as the program opens a game.
struct games_on_disk {
  std::filesystem::path folder;
  WFilePath played, dealing;
  games_on_disk() {
    const played_game& played_one = largest_played_game();
    const dealing_game& dealing_one = largest_dealing_game();
    folder = std::filesystem::temp_directory_path() / ("vexillo-replay-bench-" + std::to_string(::getpid()));
    make_program_folder(folder, largest_symbol_options());
    history_buffer = played_one.undo_history;
    piece_array = played_one.pieces;
    played = write_game_files(folder, "PLAYED").game;
    history_buffer = dealing_one.history;
    piece_array = dealing_one.pieces;
    pool_array = dealing_one.pools;
    class_array = dealing_one.classes;
    card_set_path = WFilePath((folder / "DEALING").string());
    write_card_set("DEALING");
    dealing = write_game_files(folder, "DEALING").game;
    load_largest_game();  // the other benchmarks' game
  }
  // The deck's card set beside the game, as a new deck copies it there: a symbol set of
  // the largest game's unit symbols under the game's name and the deck's slot.
  void write_card_set(const std::string& game) const {
    namespace fs = std::filesystem;
    symbol_fixture_options options = largest_symbol_options();
    options.name = "CARDS";
    const fs::path sets = folder / "sets";
    write_symbol_fixture(sets, options);
    const fs::path base = folder / (game + "-C1");
    fs::copy_file(sets / "CARDS.SET", base.string() + ".SET");
    if (fs::exists(sets / "CARDS.SDX")) fs::copy_file(sets / "CARDS.SDX", base.string() + ".SDX");
    for (const char digit : {'1', '2', '3'})
      fs::copy_file(sets / ("CARDS-U" + std::string(1, digit) + ".BMP"), base.string() + digit + ".BMP");
  }
  ~games_on_disk() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

const games_on_disk& written_games() {
  static const games_on_disk games;
  return games;
}

// The game at `game` opened afresh, outside the benchmark's time: false, with the run
// stopped, when it did not open or asked the user anything.
bool open_untimed(benchmark::State& state, const WFilePath& game) {
  state.PauseTiming();
  bool opened = false;
  {
    scripted_user user;
    opened = open_game_file(game) && user.seam.boxes().empty();
    for (const auto& box : user.seam.boxes()) std::fprintf(stderr, "The open showed \"%s\"\n", box.caption.c_str());
  }
  state.ResumeTiming();
  if (!opened) state.SkipWithError("the game did not open as saved");
  return opened;
}

void FirstUndoOfAFinalMoveOf1000PiecesAfterOpening(benchmark::State& state) {
  const games_on_disk& games = written_games();
  double undos = 0, walks = 0;
  for (auto _ : state) {
    if (!open_untimed(state, games.played)) break;
    walks += walk_seconds();
    bool undone = false;
    undos += seconds_of([&undone] { undone = undo_last_record_now(); });
    if (!undone) state.SkipWithError("the move was not undone");
  }
  state.counters["walks"] = undos / walks;
  load_largest_game();
}

// The record at replay_position played as the fast run plays it; false when it is damaged.
bool play_next_record() {
  history_record record;
  history_fault fault = history_fault::none;
  if (!history_record_at(history_stream(), static_cast<std::size_t>(replay_position), record, fault)) return false;
  replay_fast_run = 1;
  replay_display_on = 0;
  ++replay_action_count;
  const replay_played played = play_history_record(nullptr, record);
  replay_fast_run = 0;
  replay_position = static_cast<std::int32_t>(played.end);
  return played.step != replay_step::corrupt;
}

// The fast run from where it stands up to the record at `mark`, outside the benchmark's
// time, and that record played alone: its seconds.
double seconds_of_the_record_at(benchmark::State& state, std::size_t mark, bool& whole) {
  state.PauseTiming();
  replay_start_mark = static_cast<std::int32_t>(mark);
  whole = whole && replay_fast_forward() && static_cast<std::size_t>(replay_position) == mark;
  state.ResumeTiming();
  double seconds = 0;
  if (whole) seconds = seconds_of([&whole] { whole = play_next_record(); });
  return seconds;
}

// The first fast run after opening, and the first deal it plays alone (counter
// first_deal_walks) beside the second (second_deal_walks): the first deal learns where
// the cards go for every deal of the replay, reading every record of the history once, so
// it costs a walk at the least; the later deals ask what it learnt.
void FirstFastRunOf200DealsAfterOpening(benchmark::State& state) {
  const games_on_disk& games = written_games();
  const dealing_game& game = largest_dealing_game();
  double runs = 0, walks = 0, first_deals = 0, second_deals = 0;
  for (auto _ : state) {
    if (!open_untimed(state, games.dealing)) break;
    walks += walk_seconds();
    bool whole = false;
    runs += seconds_of([&whole] { whole = fast_run_of_the_whole_history(); });
    if (!whole) state.SkipWithError("the fast run met damage");
    if (!open_untimed(state, games.dealing)) break;
    state.PauseTiming();
    const bool begun = replay_begin();
    state.ResumeTiming();
    if (!begun) {
      state.SkipWithError("the replay did not begin");
      break;
    }
    first_deals += seconds_of_the_record_at(state, game.first_deal, whole);
    second_deals += seconds_of_the_record_at(state, game.second_deal, whole);
    state.PauseTiming();
    replay_end();
    state.ResumeTiming();
    if (!whole) state.SkipWithError("the deals met damage");
  }
  state.counters["walks"] = runs / walks;
  state.counters["first_deal_walks"] = first_deals / walks;
  state.counters["second_deal_walks"] = second_deals / walks;
  load_largest_game();
}

}  // namespace

BENCHMARK(FastRunOf100000Records)->Unit(benchmark::kMillisecond);
BENCHMARK(FastRunOf200DealsOfADeckOf1000Cards)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoOfAFinalMoveOf1000Pieces)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstUndoOfAFinalMoveOf1000PiecesAfterOpening)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstFastRunOf200DealsAfterOpening)->Unit(benchmark::kMillisecond);
