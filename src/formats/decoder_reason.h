// A picture decoder's reason for failing, put in the program's words: which of a few kinds of
// failure it is, and the decoder's name or code for it. Portable, so that it is tested
// everywhere.
#ifndef MAZE_FORMATS_DECODER_REASON_H_
#define MAZE_FORMATS_DECODER_REASON_H_

#include <string>
#include <string_view>

#include "text/texts.h"

struct DecoderReason {
  Text text;         // the line, with the file and `code` to fill in
  std::string code;  // ASCII: the decoder (libpng, giflib, libjpeg) or WIC's code name and number
};

// `reason` as the decoders give it: "libpng: ", "giflib: " or "libjpeg: " and the library's
// message, or WIC's code in words ("... (WINCODEC_ERR_BADHEADER, 0x88982F61)", "error
// 0x80004005"). Unknown messages are of the general kind.
DecoderReason decoder_reason(std::string_view reason);

#endif  // MAZE_FORMATS_DECODER_REASON_H_
