#include "text/error_code_text.h"

#include <gtest/gtest.h>

namespace {

// The imaging component's codes in words with their names; others in hexadecimal, never as the
// negative or ten-digit decimal numbers that say nothing.
TEST(ErrorCodeText, ImagingErrorsInWords) {
  EXPECT_EQ(error_code_text(0x88982F61),
            "the image's header is damaged (WINCODEC_ERR_BADHEADER, 0x88982F61)");
  EXPECT_EQ(error_code_text(0x88982F80),
            "the pixel format is not supported (WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT, 0x88982F80)");
  EXPECT_EQ(error_code_text(0x88982F96),
            "the JPEG scan index is invalid (WINCODEC_ERR_INVALIDJPEGSCANINDEX, 0x88982F96)");
  EXPECT_EQ(error_code_text(0x88982F06), "error 0x88982F06");
  EXPECT_EQ(error_code_text(0x80004005), "error 0x80004005");
  EXPECT_EQ(error_code_text(1177), "error 1177");
}

}  // namespace
