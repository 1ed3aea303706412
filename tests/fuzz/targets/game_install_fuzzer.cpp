// libFuzzer entry for the saved game installed on a fixed board, put through the steps
// after a load and drawn (built by `make fuzz` with clang).
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/install_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_game_install({reinterpret_cast<const char*>(data), size});
  return 0;
}
