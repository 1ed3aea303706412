#pragma once
// Random numbers from the runtime's seedable generator (std::rand). The program
// seeds it once at start-up and the dice roller seeds it anew, so every draw in
// the program goes through this one generator.

// A value 0..n-1: the generator's next value modulo n. 0 when n is 0 or less,
// without drawing.
int random_below(int n);
// Starts the generator anew from the seed.
void seed_random(unsigned seed);
