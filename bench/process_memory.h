#pragma once
// The process's resident memory, for the benchmarks that report what a hostile file makes
// the program take. A run holds many benchmarks, so the peak is started again for each.

// Resident memory now, and the most it has been since the last restart (or the start), in
// megabytes.
double resident_mb();
double peak_resident_mb();

// Hands the heap that earlier benchmarks freed back to the system, then starts the peak
// again from what is resident now. False when the system does not let the peak be
// restarted: the peak then counts from the process's start.
bool restart_peak_resident();
