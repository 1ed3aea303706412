// libFuzzer entry for the card set reader: a .SET and its .SDX in one input (built by
// `make fuzz` with clang).
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_card_set({reinterpret_cast<const char*>(data), size});
  return 0;
}
