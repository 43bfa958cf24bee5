// JPEG through libjpeg-turbo, decoded in memory.
#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
#include <jerror.h>

#include <new>
#include <string>
#include <vector>

#include "formats/jpeg_file.h"

namespace {

// libjpeg's error manager, which ends a failed decode by a jump back into decode_jpeg with the
// library's message rather than by ending the program.
struct JpegFailure {
  jpeg_error_mgr manager;
  std::jmp_buf back;
  char message[JMSG_LENGTH_MAX];
  bool cut_short;  // the data ended early, which a later error follows from
};

void on_jpeg_error(j_common_ptr decoder) {
  JpegFailure* failure = reinterpret_cast<JpegFailure*>(decoder->err);
  failure->manager.format_message(decoder, failure->message);
  if (failure->cut_short) std::snprintf(failure->message, JMSG_LENGTH_MAX, "Premature end of JPEG file");
  std::longjmp(failure->back, 1);
}

// Warnings (a picture cut short, a marker out of place) leave what can be decoded; the end of
// the data is kept, for an error it leads to.
void on_jpeg_warning(j_common_ptr decoder, int level) {
  JpegFailure* failure = reinterpret_cast<JpegFailure*>(decoder->err);
  if (level < 0 && decoder->err->msg_code == JWRN_JPEG_EOF) failure->cut_short = true;
}

}  // namespace

std::string decode_jpeg(std::string_view jpeg, RgbImage& image) {
  jpeg_decompress_struct decoder{};
  JpegFailure failure{};
  decoder.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = on_jpeg_error;
  failure.manager.emit_message = on_jpeg_warning;
  // Nothing with a destructor lives between the jump's setting and the library's calls: the
  // rows go straight into the image, whose vector outlives the jump.
  if (setjmp(failure.back)) {
    const bool out_of_memory = decoder.err->msg_code == JERR_OUT_OF_MEMORY;
    jpeg_destroy_decompress(&decoder);
    // The program's lack of memory, not a fault of the picture.
    if (out_of_memory) throw std::bad_alloc();
    return std::string("libjpeg: ") + failure.message;
  }
  jpeg_create_decompress(&decoder);
  jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(jpeg.data()),
               static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&decoder, TRUE);
  image.width = decoder.image_width;
  image.height = decoder.image_height;
  if (static_cast<uint64_t>(image.width) * image.height > kMaxPixels) {
    jpeg_destroy_decompress(&decoder);
    return std::string(kTooManyPixels);
  }
  decoder.out_color_space = JCS_RGB;  // grey, YCbCr and CMYK alike
  jpeg_start_decompress(&decoder);
  image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
  while (decoder.output_scanline < decoder.output_height) {
    JSAMPROW row = &image.rgb[static_cast<size_t>(decoder.output_scanline) * image.width * 3];
    jpeg_read_scanlines(&decoder, &row, 1);
  }
  jpeg_finish_decompress(&decoder);
  jpeg_destroy_decompress(&decoder);
  return std::string();
}
