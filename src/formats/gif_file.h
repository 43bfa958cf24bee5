// An animated GIF, written frame by frame with the platform's own encoder: giflib on POSIX, the
// Windows Imaging Component on Windows. Frames are indexed pixels in one global palette, each a
// rectangle of the picture laid over the frames before it, and the animation loops forever.
#ifndef MAZE_FORMATS_GIF_FILE_H_
#define MAZE_FORMATS_GIF_FILE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/png_file.h"

// A rectangle of the picture, shown for `delay` hundredths of a second and then left as it is
// under the next. Pixels of the index `transparent` (when set) let the frame before show.
struct GifFrame {
  uint32_t left, top, width, height;
  const uint8_t* pixels;  // width x height palette indices, row by row
  uint16_t delay;
  bool transparent;  // whether the palette's transparent index is see-through in this frame
};

class GifWriter {
 public:
  // A picture of `width` x `height` pixels in the `colours` of `palette` (at most 255); the
  // index `colours` is the transparent one.
  GifWriter(uint32_t width, uint32_t height, const Rgb* palette, int colours);
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // The palette's see-through index.
  uint8_t transparent() const { return static_cast<uint8_t>(colours_); }

  // Adds `frame`, which must lie inside the picture. A failure is kept for Finish.
  void Add(const GifFrame& frame);

  // The whole file into `*bytes`. Returns "" on success, else the encoder's reason, with
  // `*bytes` unspecified.
  std::string Finish(std::string* bytes);

 private:
  struct Encoder;  // the platform's
  uint32_t width_, height_;
  int colours_;
  std::unique_ptr<Encoder> encoder_;
};

// Decodes the first frame of the GIF file `gif`, laid on a white picture of the GIF's size, into
// `image`; or, `last_frame`, the picture that the animation ends on, every frame laid over those
// before it as each says. Returns "" on success, else the decoder's reason (also for a picture
// of more than kMaxPixels), with `image` unspecified.
std::string decode_gif(std::string_view gif, RgbImage& image, bool last_frame);

#endif  // MAZE_FORMATS_GIF_FILE_H_
