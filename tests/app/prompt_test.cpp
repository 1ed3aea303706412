// The status-line prompt of every code, with a player, the visitor and a card.
#include "app/prompt.h"

#include <gtest/gtest.h>

#include <cstring>

#include "data/current_files.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/turns.h"

namespace {

// Value-initializing the record and copying at most one byte short of the name's size leaves the
// name zero-terminated even when a long name is cut.
void add_player(const char* name) {
  player_struct p{};
  std::strncpy(p.name, name, sizeof p.name - 1);
  player_array.push_back(p);
}

class PromptTest : public ::testing::Test {
 protected:
  // Blue is player 0 and Red player 1, followed by an empty end record; with current_player at 1,
  // every prompt that names a player reads "(Red)", and "KURSK" in the normal prompt is the stem
  // of the game path set below.
  void SetUp() override {
    add_player("Blue");
    add_player("Red");
    player_array.push_back(player_struct{});  // the end record
    current_player = 1;
    game_file_path = WFilePath("/games/war/KURSK.OPS");
    game_turn = 3;
    turn_name_slot named{};
    std::memcpy(named.data(), "Dawn", 4);
    // Five slots so that slot 3, the one game_turn points at, holds "Dawn"; the card's class_index
    // 0 picks the one class, so cards name "Tiger".
    turn_name_array = {turn_name_slot{}, turn_name_slot{}, turn_name_slot{}, named, turn_name_slot{}};
    turn_name_array[0][0] = turn_name_array[1][0] = turn_name_array[2][0] = 1;  // no name
    class_struct tank{};
    std::strcpy(tank.name, "Tiger");
    class_array = {tank};
    piece_struct card{};
    card.class_index = 0;
    piece_array = {card};
  }
};

TEST_F(PromptTest, EachCodeGivesItsText) {
  struct Case {
    int code;
    const char* text;
  };
  // Codes with nothing to prompt, 3, 9 and an unknown code such as 99, still give one part with an
  // empty text.
  const Case cases[] = {
      {0, "No game loaded.  Click on the folder button or 'File' from the main menu."},
      {2, "Log-In as an existing player, a new player, or a 'visitor'."},
      {4, "Zoom IN: Click on map location to center new view."},
      {5, "Moving Pieces: (Red)  Click on the next hex/location in path, or the OK button when done."},
      {6, "Select Pieces For Combat - click on hex/location, or OK button when done."},
      {7, "Placing Pieces From Pool: (Red)  click on hex/location to place Pieces"},
      {8, "Placing Pieces: (Red)  click on hex/location to place current 'stack', or OK button if done."},
      {10, "LOS check: (Red)  click on spotting location, or OK button if done."},
      {11, "LOS check: (Red)  click on target location, or OK button if done."},
      {12, "Setting up a new game.  Select the map to use, then create players, classes, and pieces."},
      {13, "Placing Card From Deck -> Click anywhere on the board to place the Tiger"},
      {14, "Placing Card From Hand -> Click anywhere on the board to place the Tiger"},
      {15, "Select the action for the top card (Tiger)"},
      {3, ""},
      {9, ""},
      {99, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Every single-text code gives a one-part line whose only width is -1.
    EXPECT_EQ(prompt_for(c.code, 0), (prompt_line{{c.text}, {-1}}));
  }
}

TEST_F(PromptTest, NormalPlayHasThreePartsWithTheGameAndTheTurn) {
  // Normal play is the one code here split into three parts, sized 175 and 450 with the last at -1
  // as in the one-part lines.
  EXPECT_EQ(prompt_for(1, -1), (prompt_line{{"Normal Mode  (Red)", "Game:  KURSK", "Turn:  3  Dawn"}, {175, 450, -1}}));
  game_turn = 2;  // a turn without a name keeps its two blanks
  EXPECT_EQ(prompt_for(1, -1).texts[2], "Turn:  2  ");
}

TEST_F(PromptTest, TheVisitorIsNamedAsSuch) {
  // visitor_logged_on in place of a player index swaps the bracketed name both in a play prompt
  // and in normal mode.
  current_player = visitor_logged_on;
  EXPECT_EQ(prompt_for(5, -1).texts[0],
            "Moving Pieces: (Visitor/No Player)  Click on the next hex/location in path, or the OK button when done.");
  EXPECT_EQ(prompt_for(1, -1).texts[0], "Normal Mode  (Visitor/No Player)");
}

}  // namespace
