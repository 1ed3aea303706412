#pragma once
// Cards: a card is a piece whose first value kind is 10, a kind of card a class of that
// kind (its second kind byte is its card-set slot), and a card deck or hand a pool record
// of kind 3 or 2 whose cards are the pieces located in it, in piece-array order, the top
// card first. The card sets' pictures are kept here, by slot, with the open deck and hand
// windows.
//
// Not built yet: card hands (their list, windows, dealing and the card picker);
// add_card_hand, deal_cards_form, hands_form and generic_list_form stand behind their
// interfaces.

#include <array>
#include <cstdint>
#include <vector>

#include "cards/card_set_file.h"
#include "platform/wbitmap.h"
#include "platform/wfilepath.h"
#include "platform/wwindow.h"

class copy_batch;

inline constexpr int max_card_sets = 20;
inline constexpr int max_decks = 20;

// The cards' program-wide values; the member initialisers are their start values.
struct cards_state_values {
  WFilePath card_set_path;
  std::array<std::vector<card_symbol_struct>, max_card_sets> card_set_symbols;
  std::array<std::array<WBitmap, symbol_zoom_levels>, max_card_sets> card_set_bitmaps;
  std::array<std::int32_t, max_card_sets> deck_back_class = {};
  std::array<WFormWindow*, max_card_sets> deck_windows = {};
  std::array<WFormWindow*, max_card_sets> hand_windows = {};
  std::int32_t card_command_arg = 0;
  WFormWindow* deck_play_form = nullptr;
  WFormWindow* hand_play_form = nullptr;
  std::int32_t card_picker_mode = -1;
};
extern cards_state_values cards_state;

// Folder and base name of the game's card-set files (base + "-C" + slot number), empty
// while no base is known.
constinit inline WFilePath& card_set_path = cards_state.card_set_path;
// Per card-set slot, its card records with an end record whose name is empty (empty while
// the set is not loaded), and its pictures of the three zoom levels.
constinit inline std::array<std::vector<card_symbol_struct>, max_card_sets>& card_set_symbols = cards_state.card_set_symbols;
constinit inline std::array<std::array<WBitmap, symbol_zoom_levels>, max_card_sets>& card_set_bitmaps =
    cards_state.card_set_bitmaps;
// Per card-set slot, the class of its card back.
constinit inline std::array<std::int32_t, max_card_sets>& deck_back_class = cards_state.deck_back_class;
// The open deck windows by deck number and hand windows by hand number (null when none).
constinit inline std::array<WFormWindow*, max_card_sets>& deck_windows = cards_state.deck_windows;
constinit inline std::array<WFormWindow*, max_card_sets>& hand_windows = cards_state.hand_windows;
// The card, deck or hand handed to the main window with a posted command.
constinit inline std::int32_t& card_command_arg = cards_state.card_command_arg;
// The deck or hand window that started a card play or a pick-up.
constinit inline WFormWindow*& deck_play_form = cards_state.deck_play_form;
constinit inline WFormWindow*& hand_play_form = cards_state.hand_play_form;
// In: 3 a deck, 1 a hand; out: the pool, -1 cancelled.
constinit inline std::int32_t& card_picker_mode = cards_state.card_picker_mode;

// The commands the card windows post to the main window.
inline constexpr int card_command_play = 1;     // start placing the card in card_command_arg
inline constexpr int card_command_gather_to_deck = 10;
inline constexpr int card_command_gather_to_hand = 11;
// The main window's interaction state while a card of a deck waits to be placed.
inline constexpr std::int32_t deck_card_placing_state = 10;

// Closes the card windows and puts every value above back to its start value.
void reset_cards_state();
// The main window hands over its interaction state, which a deck window's play sets.
void link_card_windows(std::int32_t* interaction_state);
// The interaction state handed over (null before).
std::int32_t* card_interaction_state();
// Releases every slot's card records and pictures (a game is being reset).
void release_card_sets();

// ---- card data ----------------------------------------------------------------------

bool is_card_piece(int piece);
// The pool records of a kind (pool_kind_deck or pool_kind_hand) in array order; the
// deck (hand) number is the place in it.
std::vector<int> card_containers(std::uint8_t kind);
// The pool index of deck number k, -1 when there is none.
int deck_pool_index(int k);
// The card-set slot of a deck: its cards' class's slot, else its deck number (-1 for a
// pool that is no deck). Decks moved in the pool order keep their own set so.
int deck_card_set_slot(int pool);
// The cards of a deck or hand, top first.
std::vector<int> container_cards(int pool);
// "Open to All" for 200, a player's name below it, else "Hidden to All".
WString card_owner_text(std::uint8_t owner);

// Makes a new hand; its pool index, or -1 (not built yet: always -1).
int add_card_hand();
// The class name of a piece as the viewer sees it: a card seen only as its back gives
// its set's card-back class name.
WString seen_class_name(int piece);
// The face a card takes as it enters a deck or hand: the first other card's there, else
// face down in a deck or hand hidden to all and face up in any other.
void set_card_face_for_container(int card, int pool);
// Puts every card lying on the board into the deck or hand, recording each.
void gather_board_cards(int pool);
// Removes every card, card class, deck and hand from the game, and closes the card
// windows, whose decks and hands are gone.
void remove_all_cards();
// Closes and deletes every open deck and hand window, clearing the slots.
void close_card_windows();

// ---- card symbol sets ---------------------------------------------------------------

// Makes a deck from a symbol set the user picks, copied beside the game; the deck's pool
// index, or -1 when none was made.
int create_card_deck();
// Finds and loads the set of slot n - 1 (n from 1 to 20), asking the user when it is
// missing; 1 when loaded.
int load_deck_card_symbols(int n);
// Reads the .SET (and .SDX) named by the path into slot n - 1; 1 when read.
int load_card_symbol_set(const WFilePath& path, int n);
// Loads the picture named by the path (extension .BMP) for slot n - 1 and the zoom level.
int load_card_symbol_bitmap(const WFilePath& path, int n, int zoom);
// Stages copies of every card set of the game from the base of one path to the base of
// another in the batch, and makes the second the game's card_set_path; false when a copy
// could not be written (the batch names it, card_set_path is unchanged).
bool copy_card_symbol_files(const WFilePath& from, const WFilePath& to, copy_batch& copies);

// ---- windows ------------------------------------------------------------------------

// Opens, or shows again, the window of deck number k.
void open_deck_window(int k);

// Dealing a deck's cards to hands (not built yet: it opens nothing).
class deal_cards_form {
 public:
  bool create_form(WWindow* owner);
};
class hands_form {
 public:
  bool create_form(WWindow* owner);
};
class generic_list_form {
 public:
  bool create_form(WWindow* owner);
};
