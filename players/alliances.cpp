// Alliances between players and their form.
//
// Not built yet: the alliance form opens nothing.
#include <algorithm>

#include "players/players_services.h"

void alloc_alliance_matrix(int n) {
  n = std::max(n, 1);
  alliance_matrix.assign(static_cast<std::size_t>(n), alliance_row_struct{0, std::vector<std::int32_t>(static_cast<std::size_t>(n), 0)});
}

bool allies_form::create_form(WWindow*) { return false; }
