#pragma once
// Work split into bands that run at once on the machine's cores: the board drawing
// composes a picture as bands of rows, each band drawn by one thread.

#include <functional>

// Runs task(band) for every band from 0 to bands - 1 and returns when all have run. The
// calling thread takes bands too; the others go to threads kept for the purpose, each
// band to whichever thread is free first, so a thread that waits for a core holds up
// no more than the band it took. A task that throws stops nothing else; the first
// exception is thrown again here once every band has run. Called from within a band,
// it runs its bands one after the other on that thread.
void run_in_bands(int bands, const std::function<void(int)>& task);

// Wakes the threads run_in_bands uses, ahead of a drawing's first round: a thread woken
// from its sleep takes about as long to come as a round's work, and the drawing has
// other work to do before its first round. They sleep again after a while unused.
void get_band_threads_ready();

// The threads run_in_bands uses, the caller's included: the machine's cores, at most
// eight, unless set. set_band_threads(1) runs every band on the caller's thread, as
// tests compare; 0 goes back to the cores.
int band_threads();
void set_band_threads(int threads);
