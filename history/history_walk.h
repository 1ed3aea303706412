#pragma once
// The walk through the action history lives with the game records it walks, so that the
// file readers below the history can check a stream (data/history_walk.h).
#include "data/history_walk.h"
