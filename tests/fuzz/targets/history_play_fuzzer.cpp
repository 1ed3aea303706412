// libFuzzer entry for a history played on the fixture game: applied unseen, the game put
// back, its records undone (built by `make fuzz` with clang).
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/install_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_history_play({reinterpret_cast<const char*>(data), size});
  return 0;
}
