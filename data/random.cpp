/*
 * Thin wrappers that route every draw and reseed through std::rand and std::srand.
 */
#include "data/random.h"

#include <cstdlib>

int random_below(int n) {
  if (n <= 0) return 0;
  return std::rand() % n;
}

void seed_random(unsigned seed) { std::srand(seed); }
