// Whether a JPEG file's data reaches its end-of-image marker, told from the markers alone. The
// Windows Imaging Component decodes a JPEG cut short as far as its data goes, or fails with a
// general code (under Wine, E_FAIL), without saying that the data ended; libjpeg says so on
// its own. Portable, so that it is tested everywhere.
#ifndef MAZE_FORMATS_JPEG_END_H_
#define MAZE_FORMATS_JPEG_END_H_

#include <string_view>

// Whether `jpeg`, which starts with the start-of-image marker, ends before its end-of-image
// marker: in a marker, in a segment's length or its content, or in a scan's entropy data
// (which runs to the next marker other than a restart marker; 0xff 0x00 is a data byte). The
// markers are found as libjpeg finds them, stray bytes between them skipped. Bytes after the
// end-of-image marker are not looked at. False for bytes that start otherwise.
bool jpeg_cut_short(std::string_view jpeg);

#endif  // MAZE_FORMATS_JPEG_END_H_
