#pragma once
// Chains of a player's actions played at random from a seed, on the demo game, through the
// program's own windows, menus and forms: moves, combats, placings, removals, deletions,
// value and hidden-state changes, stacking orders, decks, hands, deals, card plays, flips
// and returns, turns, log-ons, saves, undos and replays.
//
// A chain is played twice from the same seed: once in one session, once split by saving and
// opening the game again (File > Open) at some of its saves, or leaving the program with
// its save and starting it again. A save is File > Save, whose record ends the history, so
// that undo after it refuses; or Save As, under the game's name or another, whose record
// follows the file it writes; or the save on exit, which records nothing: after these two
// undo takes back the action before the save, in a game opened since too. Three judges
// watch:
// - the two plays hold the same game after every action, byte for byte as a save writes it
//   (the view's place and zoom aside, and what free records held before; the face bytes of
//   cards in hands are judged, which no hand window open or shut may change), and where they
//   do, every viewer sees the same in both (the lines below). The record of a Save As that
//   the split play's reopen leaves out is no difference, nor the dice rolled after it (a
//   roll is seeded with the place of its record); an undo refused at that record in one play
//   and taken in the other, or stopped there in one play while the other takes back the run
//   that record parted, parts the plays, and they are compared no more;
// - every undo gives back the game as it stood before the action it took back, or refuses
//   and changes nothing (what the history cannot tell set aside: see unaccounted in
//   chain_session.h);
// - a replay stopped after each action shows every player, the GAMEMASTER and the visitor,
//   once the action's records are played, what each saw live when that action was done: on
//   every cell, of the pieces in every pool, deck and hand, in the Find form's piece list and
//   in the printed piece list (the pieces' own names and values aside, which no record holds).
//   Of a pool, deck or hand it shows nothing the game did not hold there, and all it held, but
//   the pieces no record tells it of (pooled before the history began, put there by an action
//   that records no such thing, a deal's cards whose way no record tells, a pool deleted
//   since: see pool_tracker in chain_session.h), each of which the replay's line names with
//   its reason where the replay left it out. A class whose owner or hidden symbol the class
//   editor changed since, which no record tells, shows its pieces' past as it is now: the
//   cells of its hidden pieces, the printed lines of its pieces and its pools are set aside
//   for the steps before the change; an alliance made or broken since, which no record tells
//   either, shows each of the two players the other's past as the alliance now is: the cells
//   of that player's hidden pieces and his hands are set aside for him alone.
// The game is the demo game given a GAMEMASTER in front of its two players and a third
// player, Green; each has a password and logs on through the log-on form (after a reopen,
// and in a program started again, too). As each chain starts, Green allies with Blue, who
// keeps his pools hidden, and with Red, through Advanced > Set Player Alliances (which
// makes every alliance both ways); an action makes or breaks alliances there during the
// chain, which undo leaves as they are.
// A chain that fails is reported with its seed and its actions, so that it can be played
// again; a program failure (a box or form nobody expects, an alliance the alliances form
// leaves unmade) counts as a failure too.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Fault families the chains have found, each of which a chain may meet. A family switched
// off (WITHOUT=) is kept out of the chains (its actions are not played where they would
// meet it, or its judge looks away), so that the chains find what else there is; every
// family is played unless it is switched off. Most are mended, and each chain plays them;
// their names stay, so that a WITHOUT= line written while they were open still parses and
// still plays its chain as it was played then. The open ones are listed in
// open_chain_families below.
enum class chain_family : int {
  reused_class_slot_replay,  // mended: a deleted class's slot taken by a new class, then replayed
  undo_of_free_records,      // mended: undo reaching an action on a piece that has left the game since
  card_play_undo,            // mended: undo right after a card play took its order change alone
  flags_before_history,      // open, for good: undo wipes moved and combat flags earned before the
                             // history began (the history keeps no flags from before it), and
                             // brings back a flag a new turn cleared since (the turn is no record)
  hand_before_any_deck,      // mended: a hand made while no deck existed was lost when the game was opened again
  replay_of_later_records,   // mended: replay while the game held piece records its history's header lacked
  dropped_free_records,      // mended: free records a save dropped: the reopened game laid its records out otherwise
  added_pieces_card_kind,    // mended: a placed piece replayed with its record's old card mark
  undone_class_deletion,     // mended: a class deletion undone: its pieces stayed gone, replay showed them
  shuffled_deck_replay,      // mended: a deck shuffled since the history began: replay showed other cards
  pool_placing_undo_hidden,  // mended: a placing from a pool undone: the piece kept the hidden state it was placed with
  moved_stack_hidden_replay, // mended: a hidden piece moved with a visible one was shown in full by replay
  flipped_card_replay,       // mended: a card flipped to another class since was replayed as that class before
  deleted_pool_placing_undo, // mended: a placing from a pool deleted since undone: the piece stayed, replay lost it
  hand_card_move_face,       // mended: a card a hand gave, returned or took recorded the face byte an
                             // open hand window last rewrote, so a game reopened since recorded another
  dealt_cards_replay,        // mended: a deal moved no card in replay, a card it held in the dealt deck stayed there
  count                      // not a family: how many there are
};
inline constexpr int chain_family_count = static_cast<int>(chain_family::count);

// The families whose mends are not in (or which stay for good): the fixed seeds of the
// suite keep them out.
inline constexpr chain_family open_chain_families[] = {
    chain_family::flags_before_history,
};

// The family's name on the command line and in reports; nullopt for a name that is none.
const char* chain_family_name(chain_family family);
std::optional<chain_family> chain_family_named(std::string_view name);

// Every family played: the settings' default, whatever the number of families.
constexpr std::array<bool, chain_family_count> every_family_played() {
  std::array<bool, chain_family_count> all{};
  all.fill(true);
  return all;
}

struct chain_settings {
  std::uint32_t seed = 1;
  int actions = 40;
  // A family switched off is kept out of the chains; all are played by default.
  std::array<bool, chain_family_count> played = every_family_played();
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
  // (in_replay_pool). A piece moved after the first undo that takes back a record written
  // before the game was last saved (which a save by File > Save, its record last, never
  // lets happen), and the flag a move or combat gave left on its first piece by the first
  // undo of it (as an undo that does not rebuild flags would).
  // And for the alliances: every alliance lost at the first reopen of the split play, or by
  // the first undo that takes a record off; and, in what the replay shows each viewer while
  // it runs (as the program's visibility rules would answer wrongly there), the pooled
  // pieces of a player who hides his pools shown to his ally (in_replay_ally_pool), a
  // hidden piece of an ally on the board (in_replay_ally_board), in the Find list
  // (in_replay_ally_find) or in the printed piece list (in_replay_ally_printed) shown as to
  // a stranger, the cards of an ally's hand shown as backs (in_replay_ally_hand), those
  // of an ally's deck shown face up (in_replay_ally_deck), and those of the hand of a
  // player who shares an ally with the viewer but is none of his shown face up
  // (in_replay_hand_through_common_ally); and an ally's hidden piece on the board shown as
  // to a stranger in the split play once it opened the game again (ally_view_after_reopen).
  // A piece removed into a force pool freed by the replay instead of pooled, at the first
  // step judged that ends with such a removal (in_replay_pool_freed), and the first card
  // the replay holds in a hand freed, at the first step judged where it holds one
  // (in_replay_hand_card_freed). And the alliances
  // form refusing to ally as the chain starts (alliances_refused_at_start), or when an
  // action of the chain asks it (alliances_refused_in_chain).
  enum class planted {
    none,
    after_reopen,
    after_undo,
    in_replay,
    in_replay_unseen,
    in_replay_before,
    in_replay_pool,
    after_saved_undo,
    flag_kept_by_undo,
    alliances_lost_at_reopen,
    alliances_lost_by_undo,
    in_replay_ally_pool,
    in_replay_ally_board,
    in_replay_ally_find,
    in_replay_ally_printed,
    in_replay_ally_hand,
    in_replay_ally_deck,
    ally_view_after_reopen,
    in_replay_hand_through_common_ally,
    in_replay_pool_freed,
    alliances_refused_at_start,
    alliances_refused_in_chain,
    in_replay_hand_card_freed,
  };
  planted fault = planted::none;
  // How a report names the chain: "seed S" when empty and no plan is given, "the plan
  // given" when a plan is.
  std::string named;
};

struct chain_outcome {
  bool passed = true;
  // The judge that failed: "one session and reopened", "undo", "replay", or "program" for a
  // failure the program's windows reported (a box or form nobody expected, a crash guard,
  // the alliances form leaving an alliance as it was).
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
