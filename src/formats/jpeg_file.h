// Decodes a JPEG picture with the platform's own codec: libjpeg-turbo on POSIX, the Windows
// Imaging Component on Windows.
#ifndef MAZE_FORMATS_JPEG_FILE_H_
#define MAZE_FORMATS_JPEG_FILE_H_

#include <string>
#include <string_view>

#include "formats/png_file.h"

// Whether `bytes` start with JPEG's start-of-image marker and another marker.
inline bool is_jpeg(std::string_view bytes) { return bytes.substr(0, 3) == "\xff\xd8\xff"; }

// Decodes the JPEG file `jpeg` (grey, colour or CMYK, baseline or progressive) into `image`.
// Returns "" on success, else the decoder's reason (kTooManyPixels for a picture of more than
// kMaxPixels, whose width and height it leaves in the image; the data cut short or damaged,
// as the decoder says or the markers show), with `image` unspecified. With `greys`, a JPEG of
// one grey component may be decoded to its greys alone, as decode_png does (libjpeg does; the
// Windows Imaging Component always gives colours).
std::string decode_jpeg(std::string_view jpeg, RgbImage& image, bool greys = false);

#endif  // MAZE_FORMATS_JPEG_FILE_H_
