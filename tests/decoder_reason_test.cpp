// The decoders' reasons in the program's words: each library's own messages (as libpng,
// giflib, libjpeg-turbo and WIC give them) sorted into the kinds the lines name.
#include "formats/decoder_reason.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds a table of decoder messages through decoder_reason and compares both parts of each result:
// the Text the message is sorted under and the code kept beside it. Each row is checked by itself,
// so covering a new message takes only a new row.
TEST(DecoderReason, EachLibrarysMessagesInWords) {
  struct Case {
    std::string reason;
    Text text;
    // The name before the first colon, the text inside WIC's closing parentheses, or the bare
    // number after "error".
    std::string code;
  };
  // Similar wording can differ in kind: "Premature end of JPEG file" is cut short, "premature end
  // of data segment" is damage. After a library's name, "(case 4)" and "0x89 0x50" must not be
  // taken for the code. An unknown message gives kPictureUnreadable and still keeps its code.
  const Case cases[] = {
      {"libpng: the picture is cut short", Text::kPictureCutShort, "libpng"},
      {"libpng: Read Error", Text::kPictureCutShort, "libpng"},
      {"libpng: Not a PNG file", Text::kPictureNotItsFormat, "libpng"},
      {"libpng: IHDR: CRC error", Text::kPictureDamaged, "libpng"},
      {"libpng: IDAT: incorrect data check", Text::kPictureDamaged, "libpng"},
      {"libpng: Invalid IHDR data", Text::kPictureDamaged, "libpng"},
      {"giflib: Failed to read from given file", Text::kPictureCutShort, "giflib"},
      {"giflib: Data is not in GIF format", Text::kPictureNotItsFormat, "giflib"},
      {"giflib: Image is defective, decoding aborted", Text::kPictureDamaged, "giflib"},
      {"giflib: no image in the GIF", Text::kPictureDamaged, "giflib"},
      {"libjpeg: Premature end of JPEG file", Text::kPictureCutShort, "libjpeg"},
      {"libjpeg: Not a JPEG file: starts with 0x89 0x50", Text::kPictureNotItsFormat, "libjpeg"},
      {"libjpeg: Unsupported JPEG process: SOF type 0xc3", Text::kPictureUnsupported, "libjpeg"},
      {"libjpeg: Bogus marker length", Text::kPictureDamaged, "libjpeg"},
      {"libjpeg: Corrupt JPEG data: bad Huffman code", Text::kPictureDamaged, "libjpeg"},
      {"libjpeg: Corrupt JPEG data: premature end of data segment", Text::kPictureDamaged,
       "libjpeg"},
      {"libjpeg: Insufficient memory (case 4)", Text::kPictureUnreadable, "libjpeg"},
      {"the image's header is damaged (WINCODEC_ERR_BADHEADER, 0x88982F61)",
       Text::kPictureNotItsFormat, "WINCODEC_ERR_BADHEADER, 0x88982F61"},
      {"the stream cannot be read (WINCODEC_ERR_STREAMREAD, 0x88982F72)", Text::kPictureCutShort,
       "WINCODEC_ERR_STREAMREAD, 0x88982F72"},
      {"error 0x80004005", Text::kPictureUnreadable, "0x80004005"},
      {"libpng: something new", Text::kPictureUnreadable, "libpng"},
  };
  for (const Case& c : cases) {
    const DecoderReason reason = decoder_reason(c.reason);
    // EXPECT, not ASSERT: a wrong row still lets its code and the later rows be checked.
    EXPECT_EQ(reason.text, c.text) << c.reason;
    EXPECT_EQ(reason.code, c.code) << c.reason;
  }
}

}  // namespace
