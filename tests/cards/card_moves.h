#pragma once
// Cards moved between decks and hands as the card forms move them, for the card tests.

#include <cstddef>
#include <vector>

#include "cards/cards_services.h"
#include "data/game_data.h"

// The first `count` cards of the deck go into the pool, in order; those cards.
inline std::vector<int> move_cards(int deck, int pool, int count) {
  std::vector<int> cards = container_cards(deck);
  cards.resize(static_cast<std::size_t>(count));
  for (int card : cards) {
    --pool_array[static_cast<std::size_t>(deck)].piece_count;
    piece_array[static_cast<std::size_t>(card)].location = pool;
    ++pool_array[static_cast<std::size_t>(pool)].piece_count;
  }
  return cards;
}
