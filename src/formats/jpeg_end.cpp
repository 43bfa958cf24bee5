#include "formats/jpeg_end.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr uint8_t kEndOfImage = 0xd9;
constexpr uint8_t kStartOfScan = 0xda;

// Markers that stand alone, without a length: the restart markers and TEM.
bool stands_alone(uint8_t marker) { return marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7); }

}  // namespace

bool jpeg_cut_short(std::string_view jpeg) {
  const auto byte = [&](size_t at) { return static_cast<uint8_t>(jpeg[at]); };
  if (jpeg.size() < 2 || byte(0) != 0xff || byte(1) != 0xd8) return false;
  size_t at = 2;
  for (;;) {
    // Stray bytes before a marker are skipped as libjpeg skips them, and so are the fill
    // bytes 0xff that may stand before its code.
    while (at < jpeg.size() && byte(at) != 0xff) ++at;
    while (at < jpeg.size() && byte(at) == 0xff) ++at;
    if (at >= jpeg.size()) return true;
    const uint8_t marker = byte(at++);
    if (marker == kEndOfImage) return false;
    if (marker == 0x00 || stands_alone(marker)) continue;
    if (jpeg.size() - at < 2) return true;
    const size_t length = static_cast<size_t>(byte(at)) << 8 | byte(at + 1);
    if (jpeg.size() - at < length) return true;
    at += length < 2 ? 2 : length;
    if (marker != kStartOfScan) continue;
    // The entropy data: up to a 0xff followed by a marker's code, which the loop reads.
    for (;; ++at) {
      if (at + 1 >= jpeg.size()) return true;
      if (byte(at) != 0xff) continue;
      const uint8_t next = byte(at + 1);
      if (next == 0x00 || stands_alone(next)) {
        ++at;
      } else if (next != 0xff) {
        break;
      }
    }
  }
}
