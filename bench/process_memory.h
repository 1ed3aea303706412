#pragma once
// The process's resident memory, for the benchmarks that report what a hostile file makes
// the program take.

// Resident memory now, and the most it has been since the process started, in megabytes.
double resident_mb();
double peak_resident_mb();
// Starts the peak afresh from what is resident now, so that a later peak_resident_mb() is
// the peak of what follows; false where the system cannot (the peak then stays the
// process's own).
bool restart_peak_resident();

// Hands the heap that earlier benchmarks freed back to the system, so that what is
// resident is what the program still holds.
void release_freed_memory();
