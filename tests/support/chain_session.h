#pragma once
// The inside of the chain engine (tests/support/chain_engine.h): one play of a chain in a
// session of the program, the actions it draws from, and what its judges keep.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "data/history_buffer.h"
#include "data/history_walk.h"
#include "files/saved_game.h"
#include "tests/support/chain_engine.h"
#include "tests/support/form_driver.h"
#include "tests/support/headless_driver.h"

class main_form;

namespace chains {

// The last record of a history (the game's, unless another is given); nullopt when it holds
// none.
std::optional<history_record> last_history_record(history_bytes stream = history_stream());

// The choices of one action, from a seed of its own: a chain whose actions are dropped
// while it is made smaller keeps the choices of the others.
class choices {
 public:
  explicit choices(std::uint32_t seed) : gen_(seed) {}
  // 0 to n - 1 (n at least 1).
  int below(int n) { return n <= 1 ? 0 : static_cast<int>(gen_() % static_cast<std::uint32_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  template <class T>
  const T& pick(const std::vector<T>& from) {
    return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))];
  }

 private:
  std::mt19937 gen_;
};

// One action of a chain as planned: its kind (an index into the action table) and the seed
// of its choices.
struct planned_action {
  int kind = 0;
  std::uint32_t seed = 0;
};

// What a session played: each action's line, and the game after it as a save writes it.
struct played_action {
  std::string line;
  std::string game;  // normalised saved-game bytes; empty when the action was not played
  bool played = false;
  // An undo refused at the game-saved record of a Save As that the split play's reopen
  // leaves out (a Save As records the save after it writes the file): the split play takes
  // an action back here instead, and the two plays part for good.
  bool refused_at_left_out_save = false;
  // An undo that stopped at the game-saved record of such a Save As: the split play, whose
  // history lacks the record, may take back more in one undo (a run of stacking-order
  // changes the record parted), and the plays part there.
  bool stopped_at_left_out_save = false;
  // The bytes of history an undo took back.
  std::size_t undone = 0;
  // What each viewer saw after the action.
  std::map<int, std::string> views;
};

// What the history cannot tell of a piece, set aside by the undo judge: the moved and combat
// flags it held when the history began or that a new turn cleared since (no record tells of
// either), and the hidden state of a piece that a placing undone in a game opened since has
// put back into its pool (the record keeps only the state it was placed with), in the
// piece and in the header of a history begun while it was so.
struct unaccounted {
  std::uint8_t flags = 0;
  bool hidden = false;
  // Such a hidden state, copied into the header of a history begun since.
  bool in_header = false;
};
using unaccounted_pieces = std::vector<unaccounted>;

// The game as a save writes it, with what two plays of one chain may rightly hold apart
// set aside: the view's place and zoom (and the replay speed each player last chose), and
// what free records held. mask_flags sets the pieces' moved and combat flags aside too.
saved_game_contents game_as_judged(bool mask_flags = false);
std::string judged_bytes(const saved_game_contents& game);
// The lines of two games that differ, a few at most, each game as its file holds it.
std::string game_difference(const saved_game_contents& was, const saved_game_contents& is);

// What the players saw: one text per viewer (the visitor -1, then each player), every cell
// with something on it as the board draws it for that viewer, then every pool, deck and
// hand with what that viewer may tell of each piece in it (pools by kind and name, the
// replay's numbering of them following deletions and new orders; "pool (some)" the pieces
// a replay knows only as pooled when its history began).
using board_views = std::map<int, std::string>;
board_views board_seen();
std::string board_seen_by(int viewer);
// The classes of the pieces on each cell and in each pool (the keys of the lines above),
// whoever may see them; with hidden_only, of the hidden pieces on the cells alone (the only
// ones a class's owner, its hidden symbol or an alliance may show otherwise).
using board_classes = std::map<std::string, std::set<int>>;
board_classes board_classes_held(bool hidden_only = false);
// Entries of pool lines by the line's key ("pool 1 \"Reserves\"": "c12", "?", "card ...").
using pool_entries_by_key = std::map<std::string, std::multiset<std::string>>;
// What a viewer saw live and what the replay shows that differ, a few lines at most: every
// cell; every piece the replay shows in a pool, deck or hand, which the live game must have
// held there; and every piece the live game held in a pool, deck or hand, which the replay
// must show there, but the entries of may_leave_out, which no record tells it of (see
// pool_tracker). Keys in set_aside ("pools" for every pool) are not compared. The entries
// of may_leave_out that the replay did leave out are added to left_out when it is given.
std::string seen_difference(const std::string& live, const std::string& replayed, const std::set<std::string>& set_aside,
                            const pool_entries_by_key& may_leave_out = {}, pool_entries_by_key* left_out = nullptr);

// Why no record tells a replay that a piece lay in its pool, deck or hand:
enum class untold : std::uint8_t {
  told,            // a record put it there, or named it as it left
  before_history,  // it lay there when the history began and no record has named it since
                   // (the history's header keeps a pooled piece as pooled, in no pool)
  unrecorded,      // an action that writes no record naming it put it there (new pieces
                   // made into a pool, a new deck's cards, a hand's cards sent back)
  dealt,           // a deal put it there, or left it in the dealt deck (a deal's record
                   // names neither its cards nor its hands), and no later record names it
                   // where it lies, or a later deal of the same deck came first
};
const char* untold_text(untold why);

// Where each pooled piece lies and whether the history tells it, followed action by action
// from what the live game holds and the records each action writes: a piece that an action
// put into a pool with no record of that action naming it is one no replay can show there.
struct pool_tracker {
  struct pooled_piece {
    std::string key;  // its pool's key
    untold why = untold::told;
    // A dealt card: the deal's mark, the dealt deck's key, whether the history told that the
    // card lay in that deck before the deal, and whether a later deal of that deck came
    // before a record named the card.
    std::size_t deal = 0;
    std::string deck;
    bool known_in_deck = false;
    bool dealt_again = false;
  };
  // By piece number: a number of the piece's own that follows it through order changes.
  std::vector<int> tags;
  int next_tag = 0;
  std::map<int, pooled_piece> pooled;  // by tag
};
// What a viewer saw in the two plays of a chain that differs, a few lines at most.
std::string views_difference(const std::string& one_session, const std::string& split);

class session;

// An action a user may take: false when it cannot be taken in the game as it stands (then
// nothing was done).
struct action_kind {
  const char* name;
  int weight;
  std::function<bool(session&, choices&)> play;
};
const std::vector<action_kind>& action_table();

// One play of a chain: the program started with its main window, the chain's game opened
// through File > Open, the actions played one by one and judged.
class session {
 public:
  session(const chain_settings& settings, bool split, const std::vector<played_action>* one_session);
  ~session();
  session(const session&) = delete;
  session& operator=(const session&) = delete;

  // Plays the planned actions (a plan cut short by a failure stops there). With an empty
  // plan, plans settings.actions actions from the seed as it goes.
  void play(std::vector<planned_action>& plan);

  const std::vector<played_action>& played() const { return played_; }
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  const std::string& judge() const { return judge_; }

  // ---- for the actions ----
  main_form& window() { return *form_; }
  FormDriver main();
  HeadlessDriver seam;
  const chain_settings& settings;
  bool split() const { return split_; }
  bool family_played(chain_family f) const { return settings.played[static_cast<std::size_t>(f)]; }
  // Adds to the line of the action being played.
  void note(const std::string& text);
  // A left (or right) click on the cell, scrolled into view first as a user scrolls.
  void click_cell(std::int32_t cell, bool right = false);
  // The piece form of the cell (through the card menu's "Standard Piece Form" where cards
  // lie on it), worked by the script once its first half second has passed.
  void open_piece_form(std::int32_t cell, std::function<void(FormDriver&)> script);
  // File > Save (Ctrl+S); in the split play, File > Open of the saved game follows when
  // reopen is set, the same player logging on.
  void save(bool reopen);
  // File > Save As under the name given (in "Saved Games"), the game's own or another,
  // which later saves and reopens then use; in the split play, File > Open of it follows
  // when reopen is set.
  void save_as(bool reopen, const std::string& name);
  // File > Exit, the game saved when the program asks (Yes, its own name in the picker):
  // in the split play, when reopen is set, the program ends and starts again and opens the
  // game, the same player logging on; otherwise the exit is cancelled at its last question.
  void save_on_exit(bool reopen);
  // Undo with the answers: view first (Yes, then Yes again) or undo now (No).
  void undo(bool view_first);
  // Replay > Show All, stopped after every action, judged against what was seen.
  void replay_and_judge();
  // The action changed the game in a way undo does not take back, and says so (a class
  // deleted with its pieces): the games before it are no longer undo's to give back whole.
  void mark_not_undoable();
  // The class editor changed the class's owner or hidden symbol: the replay of the steps
  // seen before shows its pieces as the class is now.
  void class_seen_otherwise(int class_index);
  // Advanced > Set Player Alliances made or broke the alliance of players a and b: no
  // record tells it, and undo does not take it back; replay shows the past of each as the
  // alliance now is, for the other.
  void alliances_changed(int a, int b);
  // Advanced > Set Player Alliances: the alliance of the two players made or broken, as a
  // player double-clicks it in the form's lists.
  // False, the session failed, when the form left them as they were.
  bool set_alliance_in_form(int a, int b, bool allied);
  // Fails the session with the judge and what was found.
  void fail(const std::string& judge, const std::string& what);
  // The log-on form, when it next opens, answered for the player (-1 the visitor).
  void log_on_as(int viewer);
  // The player logged on: -1 the visitor, else a player.
  int viewer() const;
  // Deck or hand windows: the window of deck (hand) number k, opened from the Cards menu.
  WFormWindow* deck_window(int k);
  WFormWindow* hand_window(int k);
  // A save would leave out free records the session holds.
  bool save_drops_records() const;
  // A judge looks away from the undo of a record that names a piece now out of the game.
  bool undo_meets_free_record() const;

 private:
  void start();
  bool start_program();
  void end_program();
  void reopen_game();
  void plant_after_reopen();
  void answer_boxes_as_usual();
  void start_alliances();
  void open_chain_game();
  void follow_unaccounted(bool restarted, const std::vector<std::uint8_t>& history_before,
                          const saved_game_contents& game_before);
  void after_action(bool undo_action, const std::vector<std::uint8_t>& history_before,
                    const saved_game_contents& game_before, const std::set<std::string>& pools_before);
  void judge_undo(const std::vector<std::uint8_t>& history_before, const saved_game_contents& game_before);
  void forget_records_from(std::size_t mark);
  void remember_views();
  // Follows the pooled pieces through the records the action wrote since the history's end
  // mark `from` (restarted: the history began anew or was opened, `from` 0, and a pooled
  // piece that none of its records names lay there before it began); the pools' keys
  // before the action tell the pools it deleted.
  void follow_pools(bool restarted, std::size_t from, const std::set<std::string>& pools_before);
  int program_failures() const;
  std::string program_failure_text(int from) const;

  UiDriver* outer_driver_ = nullptr;
  bool split_;
  const std::vector<played_action>* one_session_;
  main_form* form_ = nullptr;
  std::vector<played_action> played_;
  std::string line_;
  std::string failure_, judge_;
  int failures_at_start_ = 0;
  int logged_on_ = 1;  // Blue
  bool planted_ = false;
  // The game's file in "Saved Games" (a Save As may give it another name).
  std::string game_file_;
  // The history's end mark when the game was last opened (or the program started again):
  // a record before it was written before the opening, and undo knows of it only what the
  // file holds.
  std::size_t opened_at_ = 0;
  // The end mark when the game was last saved, for the planted fault.
  std::size_t saved_at_ = 0;
  // In the play of one session: the marks of the Save As records that the split play's
  // reopens leave out; the game compared with the split play's is taken without them.
  std::vector<std::size_t> left_out_saves_;
  // In the play of one session: the mark of the record of a Save As not written into a file
  // since (its file lacks it); a split play that leaves the program without saving leaves it
  // out.
  std::optional<std::size_t> unwritten_save_as_;
  // In the split play: the plays have parted (an undo refused in one and taken in the
  // other, each rightly); the games are no longer compared.
  bool parted_ = false;
  // In the split play: where its history first lacked the record of a Save As that the play
  // of one session holds, or where the program was started again. A die roll seeds its dice
  // with the place of its record and the clock's milliseconds, which a program started
  // again reads otherwise (its start-up timer runs on it), so the rolls recorded from there
  // on (wherever an undo or a fresh history puts them) differ between the plays, rightly,
  // and are set aside.
  static constexpr std::size_t no_mark = std::numeric_limits<std::size_t>::max();
  std::size_t dice_apart_from_ = no_mark;
  unaccounted_pieces unaccounted_;
  // The program's preferences file before the session: an exit writes it, and the chains
  // after this one start from the same.
  std::optional<std::string> preferences_before_;

  // The undo judge: the game at the start of each action since the history last began,
  // by the history's length then; exact while nothing unrecorded changed the game since.
  struct boundary {
    std::size_t history_end;  // the end mark's offset
    saved_game_contents game;
    bool exact = true;
    unaccounted_pieces unaccounted;  // as the game then numbered its pieces
  };
  std::vector<boundary> boundaries_;
  // The replay judge: what each viewer saw after each action, by the offset of the end mark
  // then, since the history last began; the classes on each cell and in each pool then;
  // and the classes whose owner or hidden symbol the class editor changed since, which no
  // record tells (replay shows their pieces' past as the class now is).
  struct seen_step {
    board_views views;
    board_classes classes;
    board_classes hidden;  // of the hidden pieces on the cells
    std::set<int> changed_since;
    // By viewer: the players whose alliance with him changed since.
    std::map<int, std::set<int>> allies_changed;
    // The pooled pieces no record tells a replay of, each with what each viewer saw of it
    // in its pool's line and in the printed piece list;
    // a dealt card that a later record named out of its hand (told_by that record's mark)
    // is one the replay must show after all.
    struct untold_piece {
      int tag = 0;
      std::string key;
      untold why = untold::told;
      std::size_t deal = 0;
      std::size_t told_by = no_mark;
      std::map<int, std::string> seen;
      std::map<int, std::string> printed;  // its line in the printed piece list
    };
    std::vector<untold_piece> untold_pieces;
    // The pools as they were followed after this step, for an undo back to it.
    pool_tracker pools;
  };
  std::map<std::size_t, seen_step> seen_;
  std::vector<std::uint8_t> header_;
  // The pooled pieces as followed so far (see pool_tracker), and the pools deleted since
  // the history began, by key, with the history's end mark as the deleting action began
  // and whether it wrote a record (which an undo may take back with the deletion): a
  // replay of the steps up to the mark shows that pool's pieces in no pool of the game.
  pool_tracker pools_;
  struct deleted_pool {
    std::size_t at = 0;
    bool recorded = false;
  };
  std::map<std::string, deleted_pool> deleted_pools_;
  // The alliances the chain starts with are made: a refusal of the alliances form planted
  // for the chain's own actions waits till then.
  bool alliances_started_ = false;
};

}  // namespace chains
