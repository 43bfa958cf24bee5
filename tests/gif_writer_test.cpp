// The GIF writer's own LZW against giflib's (EGifPutLine) as a reference: the same bytes for
// frames of every kind, from one pixel to a million, with long runs and none. And what the
// Windows writer tells its encoder, read as the encoder's documentation defines each name,
// against the file that this writer makes (Wine's encoder cannot take it).
#include "formats/gif_file.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "formats/gif_metadata.h"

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

// A stand-in for the encoder's metadata writers: each name set once, with the type its
// documentation gives it (WICGifImageDescriptorProperties, WICGifGraphicControlExtension-
// Properties, WICGifApplicationExtensionProperties); its value as the GIF's bytes hold it.
std::map<std::string, GifMetadata> recorded(const std::vector<GifMetadata>& metadata) {
  using Type = GifMetadata::Type;
  static const std::map<std::string, Type> kDocumented = {
      {"/imgdesc/Left", Type::kUnsignedShort},
      {"/imgdesc/Top", Type::kUnsignedShort},
      {"/grctlext/Disposal", Type::kByte},
      {"/grctlext/UserInputFlag", Type::kBool},
      {"/grctlext/TransparencyFlag", Type::kBool},
      {"/grctlext/Delay", Type::kUnsignedShort},
      {"/grctlext/TransparentColorIndex", Type::kByte},
      {"/appext/Application", Type::kBytes},
      {"/appext/Data", Type::kBytes},
  };
  std::map<std::string, GifMetadata> values;
  for (const GifMetadata& item : metadata) {
    const auto known = kDocumented.find(item.name);
    EXPECT_NE(known, kDocumented.end()) << "no such name: " << item.name;
    if (known != kDocumented.end()) {
      EXPECT_EQ(known->second, item.type) << item.name;
    }
    EXPECT_TRUE(values.emplace(item.name, item).second) << item.name << " set twice";
  }
  return values;
}

// Frames from this writer, decoded by giflib: every frame's descriptor and graphic control
// extension, and the file's application extension, are what the Windows writer's metadata says.
TEST(GifWriter, WindowsMetadataDescribesTheSameFile) {
  const uint8_t pixels[6] = {1, 8, 2, 8, 3, 4};
  const std::vector<GifFrame> frames = {{0, 0, 3, 2, pixels, 4, false},
                                        {5, 7, 2, 3, pixels, 300, true},
                                        {9, 0, 1, 1, pixels, 0, true}};
  GifWriter writer(10, 10, kPalette, 8);
  for (const GifFrame& frame : frames) writer.Add(frame);
  std::string bytes;
  ASSERT_EQ(writer.Finish(&bytes), "");
  struct Reader {
    const std::string& bytes;
    size_t at = 0;
  } reader{bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, [](GifFileType* file, GifByteType* out, int size) {
    Reader& from = *static_cast<Reader*>(file->UserData);
    const int count = static_cast<int>(std::min<size_t>(size, from.bytes.size() - from.at));
    std::copy_n(from.bytes.data() + from.at, count, out);
    from.at += static_cast<size_t>(count);
    return count;
  }, &error);
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  ASSERT_EQ(gif->ImageCount, 3);
  // The loop: the application extension's name and its data sub-blocks, then their end.
  const std::map<std::string, GifMetadata> file = recorded(gif_file_metadata());
  const SavedImage& first = gif->SavedImages[0];
  bool loop_found = false;
  for (int block = 0; block + 1 < first.ExtensionBlockCount; ++block) {
    const ExtensionBlock& name = first.ExtensionBlocks[block];
    if (name.Function != APPLICATION_EXT_FUNC_CODE) continue;
    loop_found = true;
    EXPECT_EQ(std::vector<uint8_t>(name.Bytes, name.Bytes + name.ByteCount),
              file.at("/appext/Application").bytes);
    const ExtensionBlock& data = first.ExtensionBlocks[block + 1];
    std::vector<uint8_t> sub_blocks = {static_cast<uint8_t>(data.ByteCount)};
    sub_blocks.insert(sub_blocks.end(), data.Bytes, data.Bytes + data.ByteCount);
    sub_blocks.push_back(0);
    EXPECT_EQ(sub_blocks, file.at("/appext/Data").bytes);
  }
  EXPECT_TRUE(loop_found);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const std::map<std::string, GifMetadata> frame = recorded(gif_frame_metadata(frames[i], 8));
    GraphicsControlBlock control{};
    ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
    const GifImageDesc& at = gif->SavedImages[i].ImageDesc;
    EXPECT_EQ(static_cast<uint32_t>(at.Left), frame.at("/imgdesc/Left").number) << i;
    EXPECT_EQ(static_cast<uint32_t>(at.Top), frame.at("/imgdesc/Top").number) << i;
    EXPECT_EQ(static_cast<uint32_t>(control.DelayTime), frame.at("/grctlext/Delay").number) << i;
    EXPECT_EQ(static_cast<uint32_t>(control.DisposalMode), frame.at("/grctlext/Disposal").number)
        << i;
    EXPECT_EQ(control.UserInputFlag ? 1u : 0u, frame.at("/grctlext/UserInputFlag").number) << i;
    const bool see_through = frame.at("/grctlext/TransparencyFlag").number != 0;
    EXPECT_EQ(control.TransparentColor != NO_TRANSPARENT_COLOR, see_through) << i;
    if (see_through) {
      EXPECT_EQ(static_cast<uint32_t>(control.TransparentColor),
                frame.at("/grctlext/TransparentColorIndex").number)
          << i;
    }
  }
  DGifCloseFile(gif, &error);
}

}  // namespace
