#pragma once
// The process's resident memory, for the benchmarks that report what a hostile file makes
// the program take.

// Resident memory now, and the most it has been since the process started, in megabytes.
double resident_mb();
double peak_resident_mb();

// Hands the heap that earlier benchmarks freed back to the system, so that what is
// resident is what the program still holds.
void release_freed_memory();
