#pragma once
// Chains of a player's actions played at random from a seed, on the demo game, through the
// program's own windows, menus and forms: moves, combats, placings, removals, deletions,
// value and hidden-state changes, stacking orders, decks, hands, deals, card plays, flips
// and returns, turns, log-ons, saves, undos and replays.
//
// A chain is played twice from the same seed: once in one session, once split by saving and
// opening the game again (File > Open) at some of its saves. Three judges watch:
// - the two plays hold the same game after every action, byte for byte as a save writes it
//   (the view's place and zoom aside, the face bytes of cards in hands, which an open hand
//   window rewrites whenever it is refreshed, as the pieces hold them and as a fresh
//   history's header copies them, and what free records held before);
// - every undo gives back the game as it stood before the action it took back, or refuses
//   and changes nothing;
// - a replay stopped after each action shows every player, the GAMEMASTER and the visitor,
//   once the action's records are played, what each saw live when that action was done: on
//   every cell, and of the pieces in every pool, deck and hand (a class whose owner or
//   hidden symbol the class editor changed since, which no record tells, shows its pieces'
//   past as it is now: their cells and pools are set aside for the steps before the change).
// The game is the demo game given a GAMEMASTER in front of its two players and a third
// player, Green; each has a password and logs on through the log-on form.
// A chain that fails is reported with its seed and its actions, so that it can be played
// again; a program failure (a box or form nobody expects) counts as a failure too.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Faults already known, each of which a chain may meet: a family whose mend is not in yet
// can be kept out of the chains (its actions are not played where they would meet it, or
// its judge looks away), so that the chains find what else there is.
enum class chain_family : int {
  reused_class_slot_replay,  // a deleted class's slot taken by a new class, then replayed
  undo_of_free_records,      // undo reaching an action on a piece that has left the game since
  card_play_undo,            // undo right after a card play takes its order change alone
  flags_before_history,      // undo wipes moved and combat flags earned before the history began
  hand_before_any_deck,      // a hand made while no deck exists is lost when the game is opened again
  replay_of_later_records,   // replay while the game holds piece records its history's header lacks
  dropped_free_records,      // free records a save drops: the reopened game lays its records out otherwise
  added_pieces_card_kind,    // a placed piece replayed with its record's old card mark
  undone_class_deletion,     // a class deletion undone: its pieces stay gone, replay shows them
  shuffled_deck_replay,      // a deck shuffled since the history began: replay shows other cards
  pool_placing_undo_hidden,  // a placing from a pool undone: the piece keeps the hidden state it was placed with
  moved_stack_hidden_replay, // a hidden piece moved with a visible one is shown in full by replay
  flipped_card_replay,       // a card flipped to another class since is replayed as that class before
  deleted_pool_placing_undo, // a placing from a pool deleted since undone: the piece stays, replay loses it
  dealt_cards_replay,        // mended: a deal moved no card in replay, a card it held in the dealt deck stayed there
};
inline constexpr int chain_family_count = 15;

// The family's name on the command line and in reports; nullopt for a name that is none.
const char* chain_family_name(chain_family family);
std::optional<chain_family> chain_family_named(std::string_view name);

struct chain_settings {
  std::uint32_t seed = 1;
  int actions = 40;
  // A family switched off is kept out of the chains; all are played by default.
  std::array<bool, chain_family_count> played = {true, true, true, true, true, true, true, true, true, true, true, true, true, true, true};
  // The program folder of the runs (the settings files and the demo's symbol set go there,
  // the game into its "Saved Games").
  std::filesystem::path folder;
  bool trace = false;  // print each action as it is played
  // A chain as a report gives it ("move:123,undo:456,..."): played as it stands instead of
  // one drawn from the seed.
  std::string plan;
  // A fault planted on purpose, for the engine's own tests, to show that the judge it is
  // planted for sees it: a piece moved in memory after the first reopen of the split play, a
  // piece hidden after the first undo that takes a record off, a piece moved in the replay's
  // pieces at the first step the replay judge compares. And in the replay's pieces, at the
  // first step judged where it can be: a piece the logged-on player cannot tell given
  // another class of its owner's (in_replay_unseen), a move's pieces put back where it
  // began (in_replay_before), a pooled piece put into another player's pool
  // (in_replay_pool).
  enum class planted { none, after_reopen, after_undo, in_replay, in_replay_unseen, in_replay_before, in_replay_pool };
  planted fault = planted::none;
};

struct chain_outcome {
  bool passed = true;
  // The judge that failed: "one session and reopened", "undo", "replay", or "program" for a
  // failure the program's windows reported (a box or form nobody expected, a crash guard).
  std::string judge;
  // The seed, the actions played up to the failure, and what differed.
  std::string report;
  // The chain's actions, to play it again as it was (chain_settings::plan).
  std::string plan;
  // The line of each action as the last play gave it (with the boxes met and what the
  // judges noted), one a line.
  std::string lines;
  int actions = 0;
};

// Plays the chain of the settings' seed twice and judges it. Runs inside a test whose
// program folder is the settings' folder; every program value is reset before and after.
chain_outcome play_chain(const chain_settings& settings);
// A failed chain made as short as it will go while the same judge still fails it: actions
// are dropped, a run of them at a time, and the chain is played again without them. The
// shortest failing chain's outcome (the one given when none shorter fails).
chain_outcome shorten_chain(const chain_settings& settings, const chain_outcome& failed);
