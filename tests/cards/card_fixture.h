#pragma once
// The fixture of the card tests: a game "BATTLE" in a folder of its own (not written: the
// card sets only need its path), a board of 100 cells, the visitor logged on, and card
// symbol sets written into a folder of sets, each a back and `types` card types whose
// pictures are flat colours (the fixture symbol set's unit symbols).

#include <filesystem>
#include <string>

#include "platform/wfilepath.h"
#include "tests/support/file_contents.h"
#include "tests/support/ui_test.h"

namespace fs = std::filesystem;

class CardTest : public UiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the set NAME.SET with its pictures NAME-U1..3.BMP (and NAME.SDX, 1 to N in
  // order, when `sdx`) into the sets folder; its path.
  fs::path write_set(const std::string& name, int types, bool sdx = true);
  // Scripts a new deck from the set: the picker answers it, the add-cards form adds
  // `each` of every card type with the visibility option named, then OK.
  void script_new_deck(const fs::path& set, int each = 2, const char* option = "all_hidden");
  // Makes a deck from the set as scripted; its pool index.
  int new_deck(const fs::path& set, int each = 2, const char* option = "all_hidden");

  fs::path games;  // the game's folder
  fs::path sets;   // where the sets come from
};
