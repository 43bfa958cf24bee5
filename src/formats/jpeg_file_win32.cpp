// JPEG through the Windows Imaging Component.
#include <string>

#include "formats/jpeg_end.h"
#include "formats/jpeg_file.h"

// The Windows Imaging Component tells the format by the bytes, as it decodes a PNG. A JPEG
// whose data ends early is refused whatever it made of the data, as libjpeg refuses it; a
// picture too large is refused from its header first, as there.
std::string decode_jpeg(std::string_view jpeg, RgbImage& image, bool) {
  const std::string failure = decode_png(jpeg, image);
  if (failure != kTooManyPixels && jpeg_cut_short(jpeg)) return "the JPEG data is cut short";
  return failure;
}
