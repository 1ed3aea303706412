#pragma once
// Growing the game's arrays without ever crashing: a failed allocation is reported to
// the caller, which shows its memory error, and the array keeps what it held.

#include <cstddef>
#include <new>
#include <stdexcept>
#include <vector>

// For tests: when set, it is asked before each growth and refuses it by returning true.
extern bool (*refuse_allocation)(std::size_t bytes);

// Resizes the array to n records; false, with the array unchanged, when memory ran out.
template <class T>
bool resize_records(std::vector<T>& records, std::size_t n) {
  if (n > records.size() && refuse_allocation && refuse_allocation((n - records.size()) * sizeof(T))) return false;
  try {
    records.resize(n);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}
