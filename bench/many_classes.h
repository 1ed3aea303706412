#pragma once
// The class lists' benchmarks share their game: 30,000 classes whose names are of mixed
// case, in no order and some equal, as a large game imported from a text file may have
// them; owners (two players and all players), symbols and two number values varied.

#include <cstdint>

inline constexpr int many_class_count = 30'000;

// Replaces the game's classes and players by these; the seed varies the names. Sorted
// class lists are switched on.
void make_many_classes(std::uint32_t seed);
