#pragma once
// What the benchmarks that open files share: a folder of their own as the program's folder.

#include <filesystem>

#include "tests/support/symbol_fixture.h"

// Makes `folder` (created when missing) the program's folder and home, with the palette
// standard and the fixture symbol set written into it and loaded as the board's set. The
// set as written.
symbol_fixture make_program_folder(const std::filesystem::path& folder);
