#include "data/history_buffer.h"

std::vector<std::uint8_t> history_buffer;
