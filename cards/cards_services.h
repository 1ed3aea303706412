#pragma once
// Cards: a card is a piece whose first value kind is 10, a kind of card a class of that
// kind (its second kind byte is its card-set slot), and a card deck or hand a pool record
// of kind 3 or 2 whose cards are the pieces located in it, in piece-array order, the top
// card first. The card sets' records and pictures, by slot, are data/card_pictures.h; the
// open deck and hand windows are kept here.

#include <array>
#include <cstdint>
#include <vector>

#include "cards/card_set_file.h"
#include "data/current_files.h"
#include "data/card_faces.h"
#include "data/card_pictures.h"
#include "platform/wbitmap.h"
#include "platform/wfilepath.h"
#include "platform/wwindow.h"

class copy_batch;

inline constexpr int max_decks = 20;
inline constexpr int max_hands = 20;

// The cards' program-wide values; the member initialisers are their start values.
struct cards_state_values {
  std::array<WFormWindow*, max_card_sets> deck_windows = {};
  std::array<WFormWindow*, max_card_sets> hand_windows = {};
  std::int32_t card_command_arg = 0;
  WFormWindow* deck_play_form = nullptr;
  WFormWindow* hand_play_form = nullptr;
  std::int32_t card_picker_mode = -1;
  std::uint8_t card_picker_position = 0;
};
extern cards_state_values cards_state;

// The base of the game's card-set files, card_set_path, is kept with the game's other
// files (data/current_files.h); the card sets' pictures with what the board reads of
// them (data/card_pictures.h).

// The open deck windows by deck number and hand windows by hand number (null when none).
constinit inline std::array<WFormWindow*, max_card_sets>& deck_windows = cards_state.deck_windows;
constinit inline std::array<WFormWindow*, max_card_sets>& hand_windows = cards_state.hand_windows;
// The card, deck or hand handed to the main window with a posted command.
constinit inline std::int32_t& card_command_arg = cards_state.card_command_arg;
// The deck or hand window that started a card play or a pick-up.
constinit inline WFormWindow*& deck_play_form = cards_state.deck_play_form;
constinit inline WFormWindow*& hand_play_form = cards_state.hand_play_form;
// The card picker's question and answer. In: 1 a hand, 2 a card of a hand, 3 a deck, 4 a
// card of a deck; out: the pool (1, 3) or the card (2, 4), -1 cancelled.
constinit inline std::int32_t& card_picker_mode = cards_state.card_picker_mode;
// Where the picker's choice lay in its list: 0 the first row, 2 the last of two or more, 1
// another; card_picked_randomly when the Random button chose it.
constinit inline std::uint8_t& card_picker_position = cards_state.card_picker_position;
inline constexpr std::uint8_t card_picked_randomly = 82;

// The commands the card windows post to the main window.
inline constexpr int card_command_play = 1;     // start placing the card in card_command_arg
inline constexpr int card_command_gather_to_deck = 10;
inline constexpr int card_command_gather_to_hand = 11;
inline constexpr int card_command_close_windows = 5;
// A card's face byte: card_face_up, card_face_owner, card_face_down (data/card_faces.h).

// Closes the card windows and puts every value above, and the card pictures, back to
// their start values.
void reset_cards_state();
// Releases every slot's card records and pictures (a game is being reset).
void release_card_sets();

// ---- card data ----------------------------------------------------------------------

bool is_card_piece(int piece);
// The pool records of a kind (pool_kind_deck or pool_kind_hand) in array order; the
// deck (hand) number is the place in it.
std::vector<int> card_containers(std::uint8_t kind);
// The pool index of deck number k, -1 when there is none.
int deck_pool_index(int k);
// The pool index of hand number k, -1 when there is none.
int hand_pool_index(int k);
// The deck or hand number of a deck or hand (its place among the pools of its kind), -1
// for a pool that is neither.
int container_number(int pool);
// The open window of a deck or hand, null when none.
WFormWindow* container_window(int pool);
// The card-set slot of a deck: its cards' class's slot, else its deck number (-1 for a
// pool that is no deck). Decks moved in the pool order keep their own set so.
int deck_card_set_slot(int pool);
// The cards of a deck or hand, top first.
std::vector<int> container_cards(int pool);
// "Open to All" for 200, a player's name below it, else "Hidden to All".
WString card_owner_text(std::uint8_t owner);

// Makes a new hand, named and owned as the user says in the owner form; its pool index, or
// -1 when none was made (cancelled, or the game holds max_hands hands already).
int add_card_hand();
// Takes the hand out of the game with its cards: the later pools move down a place, and
// the pieces they hold with them.
void delete_card_hand(int hand);
// Moves a card from the deck or hand it is in into another (the same one: nothing moves),
// giving it the face of its new place; false when it could not (no card in a deck or hand,
// or the target is full: "Pool Full" says so).
bool move_card_between_containers(int card, int target);
// The class name of a piece as the viewer sees it: a card seen only as its back gives
// the name of the back the board shows it by face down (face_down_back_class,
// data/card_pictures.h): its set's card-back class, or for a card flipped to a class of
// pieces the back of the card class it unflips to; nothing when it shows none.
WString seen_class_name(int piece);
// The face a card holds in a hand: face up in a hand open to all, face down to all but the
// hand's owner (card_face_owner) in any other. The hand window writes it on every card it
// lists, and a card takes it as it enters the hand by any road, so that a card's face, and
// the record of a card moved between hands and decks, never hang on which hand windows were
// open (a game opened again has none).
std::uint8_t hand_card_face(int hand);
// The face a card takes as it enters a deck or hand: in a hand, hand_card_face; in a deck,
// the first other card's there, else face down in a deck hidden to all and face up in any
// other.
void set_card_face_for_container(int card, int pool);
// Puts every card lying on the board into the deck or hand, recording each.
void gather_board_cards(int pool);
// Removes every card, card class, deck and hand from the game, and closes the card
// windows, whose decks and hands are gone. The cells of the cards that lay on the board
// count them no more; drawing the board without them is the caller's.
void remove_all_cards();
// A game with no card class has no card to show: each card piece leaves the game, its
// deck's, hand's or cell's count lowered. The decks and hands themselves stay.
void free_cards_without_class();
// Closes and deletes every open deck and hand window, clearing the slots.
void close_card_windows();
// A new game: the hand and deck windows closed, the card sets released.
void reset_cards_for_new_game();

// ---- card symbol sets ---------------------------------------------------------------

// Makes a deck from a symbol set the user picks, copied beside the game; the deck's pool
// index, or -1 when none was made.
int create_card_deck();
// Finds and loads the set of slot n - 1 (n from 1 to 20), asking the user when it is
// missing; 1 when loaded. Only a set taken whole, its cards within its pictures, raises the
// largest unit symbol sizes; a set refused leaves its slot empty.
int load_deck_card_symbols(int n);
// Finds and loads the card symbol sets of the game's card classes. A game without a card
// class keeps its decks and hands (a hand made before any deck is the player's, and the
// history names the pools by their numbers) and loses only stray card pieces. Told that
// no class or piece is a card (a game just read that has none), it looks through none of
// them.
void link_card_symbol_sets(bool may_hold_cards = true);
// The card records loaded for slot `set`, up to its end record; -1 while the slot holds
// no set.
int loaded_card_symbol_count(int set);
// Reads the .SET (and .SDX) named by the path into slot n - 1; 1 when read.
int load_card_symbol_set(const WFilePath& path, int n);
// Loads the picture named by the path (extension .BMP) for slot n - 1 and the zoom level,
// within what the other pictures left of the program's picture budget and no larger than
// the slot's cards reach; a picture refused or undecodable leaves that zoom level empty.
int load_card_symbol_bitmap(const WFilePath& path, int n, int zoom);
// Stages copies of every card set of the game from the base of one path to the base of
// another in the batch, and makes the second the game's card_set_path; false when a copy
// could not be written (the batch names it, card_set_path is unchanged).
bool copy_card_symbol_files(const WFilePath& from, const WFilePath& to, copy_batch& copies);

// ---- windows ------------------------------------------------------------------------

// Opens, or shows again, the window of deck number k.
void open_deck_window(int k);
// Opens, or shows again, the window of hand number k.
void open_hand_window(int k);
// Makes every open (or hidden) deck and hand window again as the logged-on player may see
// it: after another player logged on, or the alliances changed, none keeps showing what
// an earlier player saw.
void show_card_windows_to_viewer();
// Asks the picker (mode 1 to 4 of card_picker_mode) with the owner window; the choice, or
// -1 when none was made.
int run_card_picker(int mode, WWindow* owner);
