#pragma once
// The fixture of the hand tests: hands made without their form, players by name, cards
// moved between decks and hands (card_moves.h), and the hand windows.

#include <cstring>
#include <initializer_list>
#include <vector>

#include "cards/cards_services.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/pools.h"
#include "tests/cards/card_fixture.h"
#include "tests/cards/card_moves.h"

class HandTest : public CardTest {
 protected:
  // A hand record with the name and owner, as a confirmed owner form leaves it.
  int make_hand(const char* name, std::uint8_t owner) {
    const int hand = add_pool();
    pool_struct& record = pool_array[static_cast<std::size_t>(hand)];
    std::strncpy(record.name, name, sizeof record.name);
    record.kind = pool_kind_hand;
    record.owner = owner;
    record.piece_count = 0;
    return hand;
  }
  // The players, in order, with the end record behind them.
  void add_players(std::initializer_list<const char*> names) {
    player_array.clear();
    for (const char* name : names) {
      player_struct player{};
      std::strcpy(player.name, name);
      player_array.push_back(player);
    }
    player_array.push_back(player_struct{});
  }
  FormDriver hand_window(int k) { return FormDriver(*hand_windows[static_cast<std::size_t>(k)]); }
  const piece_struct& piece(int p) const { return piece_array[static_cast<std::size_t>(p)]; }
  const pool_struct& pool(int p) const { return pool_array[static_cast<std::size_t>(p)]; }
};
