#pragma once
// Many line-of-sight checks from one spotter, shared among the machine's cores: each
// check is independent of the others, so each thread runs its own on a check state of its
// own (players/los_path.h's los_work), and what the program's state would hold after the
// same checks one after the other is put together from theirs afterwards.

#include <cstdint>
#include <span>
#include <vector>

// check_los(spotter, target, spotter_height, target_height, false, false) for each target
// in turn: the results in the targets' order, and the program's check state (the path,
// the trace, the results, los_spotter_hex and los_target_hex) left as those checks one
// after the other leave it. The board and the settings must not change meanwhile.
// threads: how many share the checks, 0 one per core, 1 the checks one after the other
// on the program's state itself.
std::vector<std::int32_t> check_los_from(std::int32_t spotter, std::span<const std::int32_t> targets,
                                         std::int32_t spotter_height, std::int32_t target_height, int threads);

// The threads the machine gives a check_los_from asked for 0 of them.
int los_check_threads();
