/*
 * Builds the status-bar prompt for a prompt code and writes it. prompt_for turns a code and a card
 * into the text of each bar part and each part's right edge, and show_prompt keeps the code on the
 * form and then lays out and fills the bar. Normal mode gets three parts: the player, the game's
 * file name, and the turn number with its name. Every other code gets one part that runs to the
 * bar's end, and codes 13 to 15 name a card by the class name the player sees.
 */
#include "app/prompt.h"

#include "app/main_form.h"

#include "cards/cards_services.h"
#include "data/current_files.h"
#include "data/players.h"
#include "data/turns.h"
#include "play/play_services.h"
#include "players/players_services.h"

WString player_text() {
  // The visitor gets a fixed text, so player_name is only asked for a logged-on player.
  if (current_player == visitor_logged_on) return "(Visitor/No Player)";
  return "(" + player_name(current_player) + ")";
}

// An unknown code falls through the switch and yields one empty part spanning the whole bar, so
// the bar still gets laid out and cleared.
prompt_line prompt_for(int code, int card) {
  // Normal mode: the parts end at 175 and 450 pixels and at the bar's end, so the player text
  // takes 0 to 175 and the turn text runs from 450 to the end.
  if (code == prompt_normal)
    return {{"Normal Mode  " + player_text(), "Game:  " + game_file_path.shown_name(),
             WString::format("Turn:  %d  ", game_turn) + turn_name(game_turn)},
            {175, 450, -1}};
  WString text;
  switch (code) {
    case prompt_no_game: text = "No game loaded.  Click on the folder button or 'File' from the main menu."; break;
    case prompt_log_in: text = "Log-In as an existing player, a new player, or a 'visitor'."; break;
    case prompt_zoom_in: text = "Zoom IN: Click on map location to center new view."; break;
    case prompt_moving:
      text = "Moving Pieces: " + player_text() + "  Click on the next hex/location in path, or the OK button when done.";
      break;
    case prompt_combat: text = "Select Pieces For Combat - click on hex/location, or OK button when done."; break;
    case prompt_pool_placing:
      text = "Placing Pieces From Pool: " + player_text() + "  click on hex/location to place Pieces";
      break;
    case prompt_placing_group:
      text = "Placing Pieces: " + player_text() +
             "  click on hex/location to place current 'stack', or OK button if done.";
      break;
    case prompt_los_spotter:
      text = "LOS check: " + player_text() + "  click on spotting location, or OK button if done.";
      break;
    case prompt_los_target:
      text = "LOS check: " + player_text() + "  click on target location, or OK button if done.";
      break;
    case prompt_new_game:
      text = "Setting up a new game.  Select the map to use, then create players, classes, and pieces.";
      break;
    case prompt_deck_card:
      text = "Placing Card From Deck -> Click anywhere on the board to place the " + seen_class_name(card);
      break;
    case prompt_hand_card:
      text = "Placing Card From Hand -> Click anywhere on the board to place the " + seen_class_name(card);
      break;
    case prompt_card_menu: text = "Select the action for the top card (" + seen_class_name(card) + ")"; break;
    default: break;  // a single empty part
  }
  return {{text}, {-1}};
}

void show_prompt(main_form& form, int code) {
  // The code is kept even when there is no status bar yet, so the form always knows which prompt
  // is current.
  form.current_prompt_code = code;
  if (!form.status_bar) return;
  // Code 15 names the card found at the click that opened the card menu. Every other code passes
  // card_to_play, which only codes 13 and 14 read.
  const prompt_line line = prompt_for(code, code == prompt_card_menu ? form.top_card_at_click : form.card_to_play);
  form.status_bar->set_parts(line.right_edges);
  // Part 0 last for normal play, as the game and the turn are written first.
  for (int part = static_cast<int>(line.texts.size()) - 1; part >= 0; --part)
    form.status_bar->set_text(part, line.texts[static_cast<std::size_t>(part)]);
}
