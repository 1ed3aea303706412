// libFuzzer entry for the walk through the action history (built by `make fuzz` with clang).
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_history({reinterpret_cast<const char*>(data), size});
  return 0;
}
