// JPEG through the Windows Imaging Component.
#include "formats/jpeg_file.h"

// The Windows Imaging Component tells the format by the bytes, as it decodes a PNG.
std::string decode_jpeg(std::string_view jpeg, RgbImage& image) { return decode_png(jpeg, image); }
