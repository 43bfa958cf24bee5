// Fuzzes NumberReader against C++ stream extraction: the first byte picks the read size, the
// next four pick sixteen steps, and the rest is the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "reader_differential.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const size_t chunk = data[0] < 128 ? 1 + data[0] % 8 : 65536;
  std::vector<ReaderStep> steps;
  for (size_t i = 1; i < 5; ++i) {
    for (int shift = 0; shift < 8; shift += 2) {
      steps.push_back(static_cast<ReaderStep>((data[i] >> shift) & 3));
    }
  }
  const std::string input(reinterpret_cast<const char*>(data) + 5, size - 5);
  const std::string difference = compare_with_stream_extraction(input, chunk, steps);
  if (!difference.empty()) {
    std::fprintf(stderr, "%s\n", difference.c_str());
    std::abort();
  }
  return 0;
}
