// GIF through giflib, encoded in memory.
#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "formats/gif_file.h"

// GIF's LZW, as giflib writes it (its own name, outside the anonymous namespace, since the
// writer's encoder holds one), but with the table of codes indexed by a code and the next
// pixel rather than hashed: a frame of a million pixels (most of them one transparent run) in a
// few milliseconds. The codes go out in data blocks of at most 255 bytes, each after its length.
class GifLzwEncoder {
 public:
  // Pixels are below 1 << `minimum_bits`, the code size the image data starts with.
  explicit GifLzwEncoder(int minimum_bits)
      : minimum_bits_(minimum_bits),
        clear_(1 << minimum_bits),
        end_(clear_ + 1),
        children_(static_cast<size_t>(kCodes) << minimum_bits),
        run_codes_((static_cast<size_t>(kCodes) + 1) << minimum_bits),
        run_top_(static_cast<size_t>(1) << minimum_bits) {}

  // The data blocks of `count` pixels, without the code size before them and the empty block
  // after them.
  const std::string& Encode(const uint8_t* pixels, size_t count) {
    blocks_.clear();
    block_length_ = 0;
    bits_ = 0;
    bit_count_ = 0;
    Reset();
    Put(clear_);
    if (count > 0) {
      uint16_t* const children = children_.data();
      const int shift = minimum_bits_;
      size_t code = pixels[0];
      // While the code stands for a run of one pixel value, `value` and the run's length; the
      // table holds every such run of `value` up to run_top_[value] long, so a run in the
      // pixels is matched by arithmetic rather than a pixel at a time (a frame is mostly one
      // run of the transparent index).
      size_t value = pixels[0], length = 1;
      for (size_t at = 1; at < count;) {
        const size_t pixel = pixels[at];
        if (length != 0 && pixel == value) {
          const size_t more = run_length(pixels + at, count - at, static_cast<uint8_t>(value));
          const size_t top = run_top_[value];
          const size_t step = std::min(more, top - length);
          length += step;
          at += step;
          code = run_codes_[value * kCodes + length];
          if (step == more) continue;
          // The longest run in the table, and one more of the value: a new run, one longer.
          Put(static_cast<int>(code));
          if (next_ >= kCodes - 1) {
            Put(clear_);
            Reset();
          } else {
            run_codes_[value * kCodes + top + 1] = static_cast<uint16_t>(next_++);
            run_top_[value] = top + 1;
          }
          code = value;
          length = 1;
          ++at;
          continue;
        }
        const size_t slot = (code << shift) + pixel;
        ++at;
        if (children[slot] != 0) {
          code = children[slot];
          length = 0;
          continue;
        }
        Put(static_cast<int>(code));
        if (next_ >= kCodes - 1) {
          Put(clear_);
          Reset();
        } else {
          children[slot] = static_cast<uint16_t>(next_++);
          used_.push_back(static_cast<uint32_t>(slot));
        }
        code = value = pixel;
        length = 1;
      }
      Put(static_cast<int>(code));
    }
    Put(end_);
    if (bit_count_ > 0) Byte(static_cast<uint8_t>(bits_));
    if (block_length_ > 0) blocks_[blocks_.size() - block_length_ - 1] = static_cast<char>(block_length_);
    return blocks_;
  }

 private:
  static constexpr int kCodes = 4096;

  // How many of `pixels` (`count` of them) from the first are `value`.
  static size_t run_length(const uint8_t* pixels, size_t count, uint8_t value) {
    size_t length = 0;
    const uint64_t all = 0x0101010101010101u * value;
    for (uint64_t word; length + 8 <= count; length += 8) {
      std::memcpy(&word, pixels + length, 8);
      if (word != all) break;
    }
    while (length < count && pixels[length] == value) ++length;
    return length;
  }

  // An empty table: only the entries made since the last reset are cleared.
  void Reset() {
    for (const uint32_t slot : used_) children_[slot] = 0;
    used_.clear();
    for (size_t value = 0; value < run_top_.size(); ++value) {
      run_top_[value] = 1;
      run_codes_[value * kCodes + 1] = static_cast<uint16_t>(value);
    }
    next_ = end_ + 1;
    width_ = minimum_bits_ + 1;
  }

  // Writes `code` in the current width; the width grows once the next code needs it.
  void Put(int code) {
    bits_ |= static_cast<uint32_t>(code) << bit_count_;
    bit_count_ += width_;
    while (bit_count_ >= 8) {
      Byte(static_cast<uint8_t>(bits_));
      bits_ >>= 8;
      bit_count_ -= 8;
    }
    if (next_ >= (1 << width_) && width_ < 12) ++width_;
  }

  void Byte(uint8_t byte) {
    if (block_length_ == 0) blocks_ += '\0';  // the length, filled in when the block ends
    blocks_ += static_cast<char>(byte);
    if (++block_length_ == 255) {
      blocks_[blocks_.size() - 256] = static_cast<char>(255);
      block_length_ = 0;
    }
  }

  const int minimum_bits_;
  const int clear_, end_;
  std::vector<uint16_t> children_;  // the code for a code and a pixel after it; 0 for none
  std::vector<uint32_t> used_;      // the entries of children_ made since the last reset
  std::vector<uint16_t> run_codes_;  // [value][length]: the code of a run of one value
  std::vector<size_t> run_top_;      // [value]: the longest run of it that has a code
  int next_ = 0, width_ = 0;
  uint32_t bits_ = 0;
  int bit_count_ = 0;
  std::string blocks_;
  size_t block_length_ = 0;
};

// The file as giflib writes it, and whether it could not grow.
// Its own name outside the anonymous namespace: the writer's Encoder holds one.
struct GifBytes {
  std::string bytes;
  bool out_of_memory = false;
};

namespace {

// No exception may cross giflib's C frames: a string that cannot grow is a failed write, and
// std::bad_alloc once giflib has returned.
int append_bytes(GifFileType* gif, const GifByteType* bytes, int size) {
  auto* output = static_cast<GifBytes*>(gif->UserData);
  try {
    output->bytes.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    output->out_of_memory = true;
    return 0;
  }
  return size;
}

}  // namespace

struct GifWriter::Encoder {
  GifBytes output;
  GifFileType* gif = nullptr;
  std::string failure;  // the first, when any
  int code_bits = 2;    // the image data's first code size: the palette's bits, at least 2
  std::unique_ptr<GifLzwEncoder> lzw;

  void Fail(int error) {
    if (error == E_GIF_ERR_NOT_ENOUGH_MEM) output.out_of_memory = true;
    if (failure.empty()) {
      const char* text = GifErrorString(error);
      failure = text != nullptr ? text : "giflib failed";
    }
  }
};

GifWriter::GifWriter(uint32_t width, uint32_t height, const Rgb* palette, int colours)
    : width_(width), height_(height), colours_(colours), encoder_(new Encoder) {
  int error = 0;
  encoder_->gif = EGifOpen(&encoder_->output, append_bytes, &error);
  if (encoder_->gif == nullptr) {
    encoder_->Fail(error);
    return;
  }
  EGifSetGifVersion(encoder_->gif, true);
  // The table's size is a power of two, the transparent index included.
  int size = 2;
  while (size < colours + 1) size *= 2;
  ColorMapObject* map = GifMakeMapObject(size, nullptr);
  if (map == nullptr) {
    encoder_->Fail(E_GIF_ERR_NOT_ENOUGH_MEM);
    return;
  }
  for (int i = 0; i < size; ++i) {
    const Rgb colour = i < colours ? palette[i] : Rgb{0xff, 0xff, 0xff};
    map->Colors[i] = {colour.red, colour.green, colour.blue};
  }
  encoder_->code_bits = std::max(2, map->BitsPerPixel);
  const int written = EGifPutScreenDesc(encoder_->gif, static_cast<int>(width),
                                        static_cast<int>(height), 8, 0, map);
  GifFreeMapObject(map);
  if (written != GIF_OK) {
    encoder_->Fail(encoder_->gif->Error);
    return;
  }
  // Loop forever: the NETSCAPE2.0 application extension with a count of 0.
  static const GifByteType kLoop[] = {1, 0, 0};
  if (EGifPutExtensionLeader(encoder_->gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
      EGifPutExtensionBlock(encoder_->gif, 11, "NETSCAPE2.0") != GIF_OK ||
      EGifPutExtensionBlock(encoder_->gif, 3, kLoop) != GIF_OK ||
      EGifPutExtensionTrailer(encoder_->gif) != GIF_OK) {
    encoder_->Fail(encoder_->gif->Error);
  }
}

GifWriter::~GifWriter() {
  if (encoder_->gif != nullptr) EGifCloseFile(encoder_->gif, nullptr);
}

void GifWriter::Add(const GifFrame& frame) {
  if (!encoder_->failure.empty()) return;
  GifFileType* gif = encoder_->gif;
  GraphicsControlBlock control = {};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = frame.delay;
  control.TransparentColor = frame.transparent ? colours_ : NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const size_t length = EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) !=
          GIF_OK ||
      EGifPutImageDesc(gif, static_cast<int>(frame.left), static_cast<int>(frame.top),
                       static_cast<int>(frame.width), static_cast<int>(frame.height), false,
                       nullptr) != GIF_OK) {
    return encoder_->Fail(gif->Error);
  }
  // The image data compressed here, giflib writing it as it stands (after the code size, which
  // EGifPutImageDesc wrote), block by block, then the empty block that ends it.
  if (!encoder_->lzw) encoder_->lzw = std::make_unique<GifLzwEncoder>(encoder_->code_bits);
  const std::string& blocks =
      encoder_->lzw->Encode(frame.pixels, static_cast<size_t>(frame.width) * frame.height);
  const auto* block = reinterpret_cast<const GifByteType*>(blocks.data());
  const GifByteType* const end = block + blocks.size();
  if (block < end && EGifPutCode(gif, encoder_->code_bits, block) != GIF_OK) {
    return encoder_->Fail(gif->Error);
  }
  for (block += block < end ? block[0] + 1 : 0; block < end; block += block[0] + 1) {
    if (EGifPutCodeNext(gif, block) != GIF_OK) return encoder_->Fail(gif->Error);
  }
  if (EGifPutCodeNext(gif, nullptr) != GIF_OK) return encoder_->Fail(gif->Error);
}

std::string GifWriter::Finish(std::string* bytes) {
  if (encoder_->gif != nullptr) {
    int error = 0;
    if (EGifCloseFile(encoder_->gif, &error) != GIF_OK) encoder_->Fail(error);
    encoder_->gif = nullptr;
  }
  // The program's lack of memory, not a fault of the picture.
  if (encoder_->output.out_of_memory) throw std::bad_alloc();
  if (!encoder_->failure.empty()) return encoder_->failure;
  *bytes = std::move(encoder_->output.bytes);
  return std::string();
}

namespace {

// Where DGifOpen reads the GIF from: the bytes not yet taken.
struct GifSource {
  std::string_view bytes;
};

int take_bytes(GifFileType* gif, GifByteType* into, int count) {
  auto* source = static_cast<GifSource*>(gif->UserData);
  const size_t taken = std::min(source->bytes.size(), static_cast<size_t>(std::max(count, 0)));
  std::memcpy(into, source->bytes.data(), taken);
  source->bytes.remove_prefix(taken);
  return static_cast<int>(taken);
}

// giflib's reason; std::bad_alloc for its lack of memory, the program's and no fault of the
// picture's.
std::string gif_reason(int error) {
  if (error == D_GIF_ERR_NOT_ENOUGH_MEM) throw std::bad_alloc();
  const char* message = GifErrorString(error);
  return std::string("giflib: ") + (message != nullptr ? message : "failed");
}

}  // namespace

std::string decode_gif(std::string_view bytes, RgbImage& image, bool last_frame) {
  GifSource source = {bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, take_bytes, &error);
  if (gif == nullptr) return gif_reason(error);
  const auto fail = [&](const std::string& reason) {
    DGifCloseFile(gif, &error);
    return reason;
  };
  const uint32_t width = static_cast<uint32_t>(gif->SWidth),
                 height = static_cast<uint32_t>(gif->SHeight);
  if (static_cast<uint64_t>(width) * height > kMaxPixels) {
    image.width = width;
    image.height = height;
    return fail(std::string(kTooManyPixels));
  }
  image.width = width;
  image.height = height;
  image.rgb.assign(static_cast<size_t>(width) * height * 3, 0xff);
  // The graphic control extension before a frame: its see-through colour, and whether its
  // rectangle goes back to the background (white) before the next frame.
  int transparent = -1, disposal = 0;
  // The rectangle (left, top, width, height) to clear before the next frame.
  std::array<int, 4> cleared = {0, 0, 0, 0};
  bool drawn = false;
  for (;;) {
    GifRecordType record;
    if (DGifGetRecordType(gif, &record) == GIF_ERROR) return fail(gif_reason(gif->Error));
    if (record == TERMINATE_RECORD_TYPE) {
      if (!drawn) return fail("giflib: no image in the GIF");
      DGifCloseFile(gif, &error);
      return std::string();
    }
    if (record == EXTENSION_RECORD_TYPE) {
      int code;
      GifByteType* block;
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return fail(gif_reason(gif->Error));
      if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
        transparent = block[1] & 1 ? block[4] : -1;
        disposal = block[1] >> 2 & 7;
      }
      while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return fail(gif_reason(gif->Error));
      }
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif) == GIF_ERROR) return fail(gif_reason(gif->Error));
    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* colours = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
    if (colours == nullptr) return fail("giflib: a GIF without colours");
    for (int64_t y = std::max<int64_t>(cleared[1], 0);
         y < std::min<int64_t>(static_cast<int64_t>(cleared[1]) + cleared[3], height); ++y) {
      for (int64_t x = std::max<int64_t>(cleared[0], 0);
           x < std::min<int64_t>(static_cast<int64_t>(cleared[0]) + cleared[2], width); ++x) {
        uint8_t* rgb = &image.rgb[(static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 3];
        rgb[0] = rgb[1] = rgb[2] = 0xff;
      }
    }
    cleared = {0, 0, 0, 0};
    const int frame_width = frame.Width, frame_height = frame.Height;
    std::vector<GifPixelType> line(static_cast<size_t>(std::max(frame_width, 1)));
    // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th from
    // 2, every 2nd from 1.
    std::vector<int> rows;
    if (frame.Interlace) {
      for (const auto& [first, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}})
        for (int row = first; row < frame_height; row += step) rows.push_back(row);
    } else {
      for (int row = 0; row < frame_height; ++row) rows.push_back(row);
    }
    for (const int row : rows) {
      if (DGifGetLine(gif, line.data(), frame_width) == GIF_ERROR) {
        return fail(gif_reason(gif->Error));
      }
      const int64_t y = static_cast<int64_t>(frame.Top) + row;
      if (y < 0 || y >= static_cast<int64_t>(height)) continue;
      for (int column = 0; column < frame_width; ++column) {
        const int64_t x = static_cast<int64_t>(frame.Left) + column;
        const int index = line[static_cast<size_t>(column)];
        if (x < 0 || x >= static_cast<int64_t>(width) || index == transparent ||
            index >= colours->ColorCount) {
          continue;
        }
        const GifColorType& colour = colours->Colors[index];
        uint8_t* rgb = &image.rgb[(static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 3];
        rgb[0] = colour.Red;
        rgb[1] = colour.Green;
        rgb[2] = colour.Blue;
      }
    }
    drawn = true;
    if (!last_frame) {
      DGifCloseFile(gif, &error);
      return std::string();
    }
    // A frame that says so goes back to the background (white) when the next one comes.
    if (disposal == 2) cleared = {frame.Left, frame.Top, frame_width, frame_height};
    transparent = -1;
    disposal = 0;
  }
}
