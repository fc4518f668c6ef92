// Fuzzes a field of every format with random events; the invariants are checked by the session.
#include <cstddef>
#include <cstdint>

#include "FieldSession.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pellix::FuzzInput in(data, size);
  pellix::RunFieldSession(in, 4096);
  return 0;
}
