// libFuzzer entry for the v1_symbol_set reader (built by `make fuzz` with clang).
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_v1_symbol_set({reinterpret_cast<const char*>(data), size});
  return 0;
}
