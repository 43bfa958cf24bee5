/*
 * Builds, as plain data without Windows types, the lists of named values that GifWriter sets
 * through WIC's metadata writers: one for the whole file, one for each frame.
 */
#include "formats/gif_metadata.h"

std::vector<GifMetadata> gif_file_metadata() {
  using Type = GifMetadata::Type;
  return {
      {"/appext/Application", Type::kBytes, 0,
       {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'}},
      // A sub-block of 3 bytes: 1 (the loop), the count 0 (forever) in two bytes; then the end.
      {"/appext/Data", Type::kBytes, 0, {3, 1, 0, 0, 0}},
  };
}

// GifWriter passes its count of colours as `transparent`, the entry just past the frame's colours:
// 4 colours give index 4.
std::vector<GifMetadata> gif_frame_metadata(const GifFrame& frame, uint8_t transparent) {
  using Type = GifMetadata::Type;
  return {
      {"/imgdesc/Left", Type::kUnsignedShort, frame.left, {}},
      {"/imgdesc/Top", Type::kUnsignedShort, frame.top, {}},
      {"/grctlext/Delay", Type::kUnsignedShort, frame.delay, {}},
      {"/grctlext/Disposal", Type::kByte, kGifLeaveInPlace, {}},
      {"/grctlext/UserInputFlag", Type::kBool, 0, {}},
      {"/grctlext/TransparencyFlag", Type::kBool, frame.transparent ? 1u : 0u, {}},
      {"/grctlext/TransparentColorIndex", Type::kByte, transparent, {}},
  };
}
