#include "bench/program_folder.h"

#include <cstdlib>

#include "data/current_files.h"
#include "data/palette.h"
#include "data/symbol_data.h"
#include "platform/files.h"

symbol_fixture make_program_folder(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  setenv("VEXILLO_HOME", folder.c_str(), 1);
  wfile::set_program_folder(WFilePath::from_native(folder.string()));
  set_standard_palette();
  symbol_fixture symbols = write_symbol_fixture(folder);
  symbol_set_path = symbols.set_path;
  loaded_symbol_set = symbols.set;
  return symbols;
}
