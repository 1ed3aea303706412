/*
 * Holds the test hook resize_records asks before each growth; null refuses nothing.
 */
#include "data/growth.h"

bool (*refuse_allocation)(std::size_t bytes) = nullptr;
