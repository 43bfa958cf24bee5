// JPEG through libjpeg-turbo, decoded in memory.
#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <new>
#include <string>
#include <string_view>

#include "formats/jpeg_file.h"

namespace {

// libjpeg's error manager, which ends a failed decode by a jump back into decode_jpeg with the
// library's message rather than by ending the program.
struct JpegFailure {
  jpeg_error_mgr manager;
  std::jmp_buf back;
  char message[JMSG_LENGTH_MAX];
  bool in_scans;  // the header has been read: what follows is the pixels' data
};

void on_jpeg_error(j_common_ptr decoder) {
  JpegFailure* failure = reinterpret_cast<JpegFailure*>(decoder->err);
  failure->manager.format_message(decoder, failure->message);
  std::longjmp(failure->back, 1);
}

// Whether the warning `code` of `decoder` says that pixels were lost: libjpeg goes on past the
// end of the data and past damaged entropy data, filling what it could not decode with grey,
// which would be read as a maze's walls and corridors. Its warnings of corrupt data are each
// such a loss (a bad Huffman or arithmetic code, a marker amid the data, a restart marker out of
// turn), but two: stray bytes between the header's markers touch no pixel (between the scans
// they are what is left of a damaged one), nor does a bad ICC profile. The rest (an unknown
// colour transform code, a JFIF version) leave every pixel decoded.
bool pixels_lost(j_common_ptr decoder, int code, bool in_scans) {
  switch (code) {
    case JWRN_JPEG_EOF:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
      return true;
    case JWRN_EXTRANEOUS_DATA:
      return in_scans;
    case JWRN_BOGUS_ICC:
      return false;
    default: {
      const std::string_view corrupt = "Corrupt JPEG data";
      const char* message = code >= 0 && code <= decoder->err->last_jpeg_message
                                ? decoder->err->jpeg_message_table[code]
                                : nullptr;
      return message != nullptr && std::string_view(message).substr(0, corrupt.size()) == corrupt;
    }
  }
}

// A warning that pixels were lost ends the decode as an error does, with the warning's
// message ("Premature end of JPEG file" for data cut short, "Corrupt JPEG data: ..." for
// damaged data); other warnings and the library's traces are let pass.
void on_jpeg_warning(j_common_ptr decoder, int level) {
  JpegFailure* failure = reinterpret_cast<JpegFailure*>(decoder->err);
  if (level < 0 && pixels_lost(decoder, decoder->err->msg_code, failure->in_scans)) {
    on_jpeg_error(decoder);
  }
}

// The bytes handed to libjpeg at a time. libjpeg-turbo decodes Huffman codes on a fast path
// while 512 bytes a block of the unit are at hand, and that path takes a bad code for a zero
// without a warning; fewer bytes keep it on the path that warns (JWRN_HUFF_BAD_CODE), for a
// tenth or so of the decoding time (3 % to 18 % in a measure of large pictures).
constexpr size_t kBytesAtATime = 256;

// libjpeg's source: the file in memory, handed over kBytesAtATime at a time, and after its end
// an end-of-image marker with the warning that the data ended (as jpeg_mem_src does).
struct JpegSource {
  jpeg_source_mgr manager;
  std::string_view bytes;
  size_t at;  // where the next piece starts
};

void start_source(j_decompress_ptr) {}

boolean fill_source(j_decompress_ptr decoder) {
  static const JOCTET kEnd[] = {0xff, JPEG_EOI};
  JpegSource* source = reinterpret_cast<JpegSource*>(decoder->src);
  if (source->at >= source->bytes.size()) {
    WARNMS(decoder, JWRN_JPEG_EOF);
    source->manager.next_input_byte = kEnd;
    source->manager.bytes_in_buffer = sizeof kEnd;
    return TRUE;
  }
  const size_t count = std::min(kBytesAtATime, source->bytes.size() - source->at);
  source->manager.next_input_byte =
      reinterpret_cast<const JOCTET*>(source->bytes.data()) + source->at;
  source->manager.bytes_in_buffer = count;
  source->at += count;
  return TRUE;
}

void skip_source(j_decompress_ptr decoder, long count) {
  jpeg_source_mgr& manager = *decoder->src;
  while (count > static_cast<long>(manager.bytes_in_buffer)) {
    count -= static_cast<long>(manager.bytes_in_buffer);
    manager.bytes_in_buffer = 0;
    fill_source(decoder);
  }
  if (count <= 0) return;
  manager.next_input_byte += count;
  manager.bytes_in_buffer -= static_cast<size_t>(count);
}

void end_source(j_decompress_ptr) {}

}  // namespace

std::string decode_jpeg(std::string_view jpeg, RgbImage& image, bool greys) {
  jpeg_decompress_struct decoder{};
  JpegFailure failure{};
  decoder.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = on_jpeg_error;
  failure.manager.emit_message = on_jpeg_warning;
  JpegSource source{};
  source.bytes = jpeg;
  source.manager.init_source = start_source;
  source.manager.fill_input_buffer = fill_source;
  source.manager.skip_input_data = skip_source;
  source.manager.resync_to_restart = jpeg_resync_to_restart;
  source.manager.term_source = end_source;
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
  decoder.src = &source.manager;
  // The header alone, up to the first scan: the size is refused before any pixel is decoded.
  jpeg_read_header(&decoder, TRUE);
  failure.in_scans = true;
  image.width = decoder.image_width;
  image.height = decoder.image_height;
  if (static_cast<uint64_t>(image.width) * image.height > kMaxPixels) {
    jpeg_destroy_decompress(&decoder);
    return std::string(kTooManyPixels);
  }
  // A grey picture as its greys, a third of the memory; else grey, YCbCr and CMYK alike as RGB.
  const bool grey_only = greys && decoder.jpeg_color_space == JCS_GRAYSCALE;
  decoder.out_color_space = grey_only ? JCS_GRAYSCALE : JCS_RGB;
  const size_t channels = grey_only ? 1 : 3;
  jpeg_start_decompress(&decoder);
  uint8_t* const into = pixels_to_decode_into(image, image.rgb, grey_only, channels);
  while (decoder.output_scanline < decoder.output_height) {
    JSAMPROW row = into + static_cast<size_t>(decoder.output_scanline) * image.width * channels;
    jpeg_read_scanlines(&decoder, &row, 1);
  }
  // Reads on to the end-of-image marker: data that ends before it is cut short, however much
  // of the picture was decoded.
  jpeg_finish_decompress(&decoder);
  jpeg_destroy_decompress(&decoder);
  return std::string();
}
