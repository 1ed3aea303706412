// libFuzzer entry for the class text parser (built by `make fuzz` with clang).
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_class_text({reinterpret_cast<const char*>(data), size});
  return 0;
}
