#include "formats/jpeg_end.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

bool jpeg_cut_short(std::string_view jpeg) {
  const auto byte = [&](size_t at) { return static_cast<uint8_t>(jpeg[at]); };
  if (jpeg.size() < 2 || byte(0) != 0xff || byte(1) != 0xd8) return false;
  size_t at = 2;
  for (;;) {
    // A scan's entropy data, and stray bytes, up to the next marker; the fill bytes 0xff that
    // may stand before a marker's code.
    while (at < jpeg.size() && byte(at) != 0xff) ++at;
    while (at < jpeg.size() && byte(at) == 0xff) ++at;
    if (at >= jpeg.size()) return true;
    const uint8_t marker = byte(at++);
    if (marker == 0xd9) return false;  // the end of the image
    // A data byte 0xff (stuffed as 0xff 0x00), and the markers without a length: the restart
    // markers amid a scan's data, and TEM.
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;
    // A segment, its length counting itself: past the end of the bytes, the loop ends.
    if (jpeg.size() - at < 2) return true;
    at += std::max<size_t>(2, static_cast<size_t>(byte(at)) << 8 | byte(at + 1));
  }
}
