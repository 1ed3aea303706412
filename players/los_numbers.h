#pragma once
// The few conversions the line-of-sight code shares: the distance between two centres and
// a float height taken as a whole number.

#include <cmath>
#include <cstdint>

// The Euclidean length of (dx, dy) truncated, in hundredths of a cell.
inline std::int32_t centre_distance(std::int64_t dx, std::int64_t dy) {
  return static_cast<std::int32_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

// A height truncated towards zero; one beyond the 32-bit range stops at its end rather
// than wrapping (heights come from files and the check form).
inline std::int32_t truncated(float value) {
  if (!(value == value)) return 0;
  if (value >= 2147483520.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}
