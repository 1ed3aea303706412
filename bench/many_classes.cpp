/*
 * Fills the game with many_class_count classes plus an end record, three players (two named) and
 * sorted class lists. Every name, length, symbol and value comes from one pseudo-random sequence
 * seeded by the caller, so the same seed rebuilds the same game.
 */
#include "bench/many_classes.h"

#include <string>

#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/symbol_data.h"

void make_many_classes(std::uint32_t seed) {
  reset_game_data();
  unit_symbol_count = 8;
  player_array.assign(3, player_struct{});
  set_record_text(player_array[0].name, "Red Army");
  set_record_text(player_array[1].name, "Blue Army");
  // One record beyond the count holds the end marker set after the loop.
  class_array.assign(many_class_count + 1, class_struct{});
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    // Yields bits 16 to 30 of the new seed: 0 to 32767.
    return (seed >> 16) & 0x7fff;
  };
  for (int k = 0; k < many_class_count; ++k) {
    class_struct& c = class_array[static_cast<std::size_t>(k)];
    std::string name;
    // Names run from 4 to 21 letters.
    const int length = 4 + static_cast<int>(next() % 18);
    for (int i = 0; i < length; ++i) {
      const unsigned letter = next() % 26;
      // The letter is drawn before its case, and about one draw in three is upper case.
      name += static_cast<char>((next() % 3 == 0 ? 'A' : 'a') + letter);
    }
    set_record_text(c.name, WString(name));
    c.symbol = static_cast<std::int32_t>(next() % 8);
    // k = 0, 1, 2 gives owners 0, 1 and all players, then repeats.
    c.owner = static_cast<std::uint8_t>(k % 3 == 2 ? owner_all_players : k % 3);
    c.hidden_symbol = no_hidden_symbol;
    c.value_kinds[0] = 1;
    c.values[0][3] = static_cast<std::uint8_t>(next() % 10);
    c.value_kinds[1] = 1;
    c.values[1][2] = static_cast<std::uint8_t>(next() % 4);
    c.values[1][3] = static_cast<std::uint8_t>(next());
  }
  class_array.back().symbol = class_end;
  sort_classes_alphabetically = 1;
}
