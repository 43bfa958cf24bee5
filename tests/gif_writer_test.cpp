// The GIF writer's own LZW against giflib's (EGifPutLine) as a reference: the same bytes for
// frames of every kind, from one pixel to a million, with long runs and none.
#include "files/gif_file.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

const Rgb kPalette[8] = {{0, 0, 0},     {255, 255, 255}, {1, 2, 3},   {4, 5, 6},
                         {7, 8, 9},     {10, 11, 12},    {13, 14, 15}, {16, 17, 18}};

int append(GifFileType* gif, const GifByteType* bytes, int size) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes),
                                                   static_cast<size_t>(size));
  return size;
}

// The file as giflib writes it with its own compression: the writer's header, loop, control
// blocks and descriptors, line by line.
std::string reference_gif(uint32_t width, uint32_t height, const std::vector<GifFrame>& frames) {
  std::string bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, append, &error);
  EGifSetGifVersion(gif, true);
  ColorMapObject* map = GifMakeMapObject(16, nullptr);
  for (int i = 0; i < 16; ++i) {
    const Rgb colour = i < 8 ? kPalette[i] : Rgb{0xff, 0xff, 0xff};
    map->Colors[i] = {colour.red, colour.green, colour.blue};
  }
  EGifPutScreenDesc(gif, static_cast<int>(width), static_cast<int>(height), 8, 0, map);
  GifFreeMapObject(map);
  static const GifByteType kLoop[] = {1, 0, 0};
  EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
  EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
  EGifPutExtensionBlock(gif, 3, kLoop);
  EGifPutExtensionTrailer(gif);
  for (const GifFrame& frame : frames) {
    GraphicsControlBlock control = {};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = frame.delay;
    control.TransparentColor = frame.transparent ? 8 : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
    EGifPutImageDesc(gif, static_cast<int>(frame.left), static_cast<int>(frame.top),
                     static_cast<int>(frame.width), static_cast<int>(frame.height), false,
                     nullptr);
    for (uint32_t row = 0; row < frame.height; ++row) {
      EGifPutLine(gif, const_cast<GifPixelType*>(frame.pixels + row * frame.width),
                  static_cast<int>(frame.width));
    }
  }
  EGifCloseFile(gif, &error);
  return bytes;
}

TEST(GifWriter, CompressesAsGiflibDoes) {
  std::mt19937 random(42);
  for (int trial = 0; trial < 60; ++trial) {
    const uint32_t width = trial == 0 ? 1 : trial < 50 ? 1 + random() % 90 : 1000;
    const uint32_t height = trial == 0 ? 1 : trial < 50 ? 1 + random() % 90 : 1000;
    std::vector<std::vector<uint8_t>> pixels;
    std::vector<GifFrame> frames;
    for (int count = 1 + static_cast<int>(random() % 4); count > 0; --count) {
      // Runs of random lengths, long ones of the transparent index (8) most of all, in few
      // values or all nine: from one code a pixel to codes of hundreds of pixels.
      const uint32_t values = 1 + random() % 9;
      const uint32_t longest = 1 + random() % 3000;
      std::vector<uint8_t>& frame = pixels.emplace_back();
      while (frame.size() < size_t{width} * height) {
        const uint8_t value = random() % 3 == 0 ? 8 : static_cast<uint8_t>(random() % values);
        frame.insert(frame.end(), 1 + random() % longest, value);
      }
      frame.resize(size_t{width} * height);
      frames.push_back({0, 0, width, height, frame.data(), static_cast<uint16_t>(random() % 9),
                        random() % 2 == 0});
    }
    GifWriter writer(width, height, kPalette, 8);
    for (const GifFrame& frame : frames) writer.Add(frame);
    std::string written;
    ASSERT_EQ(writer.Finish(&written), "");
    const std::string expected = reference_gif(width, height, frames);
    ASSERT_EQ(written.size(), expected.size()) << "trial " << trial;
    EXPECT_TRUE(written == expected) << "trial " << trial << ": " << width << " x " << height;
  }
}

}  // namespace
