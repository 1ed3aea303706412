#pragma once
// A budget for the pictures of every load, for the length of a scope: the loads and their
// refusals go by it as by the program's own, and the budget before comes back at its end.

#include <cstdint>

#include "files/picture_loader.h"

class PictureBudgetScope {
 public:
  explicit PictureBudgetScope(std::uint64_t bytes) : outer_(set_picture_budget(bytes)) {}
  ~PictureBudgetScope() { set_picture_budget(outer_); }
  PictureBudgetScope(const PictureBudgetScope&) = delete;
  PictureBudgetScope& operator=(const PictureBudgetScope&) = delete;

 private:
  std::uint64_t outer_;
};
