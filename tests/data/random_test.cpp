/*
 * Checks random_below against the C library generator: a bound of zero or below returns 0 and
 * draws nothing, and any other bound gives std::rand() % n, so reseeding with std::srand replays
 * its values.
 */
#include "data/random.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Random, NothingIsDrawnForAnEmptyRange) {
  std::srand(1234);
  const int first = std::rand();
  std::srand(1234);
  EXPECT_EQ(random_below(0), 0);
  EXPECT_EQ(random_below(-7), 0);
  // The next draw matches the first after reseeding, so neither empty range used up a value.
  EXPECT_EQ(std::rand(), first);
}

TEST(Random, IsTheGeneratorsNextValueModuloN) {
  std::srand(99);
  int expected[50];
  for (int& e : expected) e = std::rand() % 6;
  std::srand(99);
  for (int e : expected) EXPECT_EQ(random_below(6), e);
}

TEST(Random, StaysInRange) {
  std::srand(7);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(random_below(1), 0);
  bool seen[7] = {};
  for (int i = 0; i < 1000; ++i) {
    const int v = random_below(7);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 7);
    seen[v] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s);
}
