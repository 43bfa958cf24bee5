#include "formats/maze_size_tag.h"

#include <array>

namespace {

constexpr std::string_view kKeyword = "maze-size";
// After a GIF's size: the maze is the animation's last frame.
constexpr std::string_view kLastFrame = " last";
// After the size (and " last"): the maze lies in a shape.
constexpr std::string_view kShaped = " shaped";
// After all of those: a ring of one cell round the maze's cells.
constexpr std::string_view kFramed = " framed";
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

// PNG's CRC-32 (ISO 3309), a byte at a time from a table.
uint32_t crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> entries{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
      entries[n] = c;
    }
    return entries;
  }();
  uint32_t c = 0xffffffffu;
  for (const char byte : bytes) c = table[(c ^ static_cast<uint8_t>(byte)) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

std::string big_endian(uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

uint32_t read_big_endian(std::string_view bytes) {
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes[0])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[2])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[3]));
}

std::string size_text(MazeSize size, bool last_frame = false) {
  return std::to_string(size.rows) + "x" + std::to_string(size.columns) +
         std::string(last_frame ? kLastFrame : "") + std::string(size.shaped ? kShaped : "") +
         std::string(size.framed ? kFramed : "");
}

// Takes `word` off the end of `text`; whether it was there.
bool take_word(std::string_view& text, std::string_view word) {
  if (text.size() <= word.size() || text.substr(text.size() - word.size()) != word) return false;
  text.remove_suffix(word.size());
  return true;
}

// "ROWSxCOLUMNS", each 1 to 1000, then " shaped" or nothing, then " framed" or nothing.
std::optional<MazeSize> parse_size(std::string_view text) {
  const bool framed = take_word(text, kFramed);
  const bool shaped = take_word(text, kShaped);
  const auto number = [&](std::string_view digits) -> int32_t {
    if (digits.empty() || digits.size() > 4) return 0;
    int32_t value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return 0;
      value = value * 10 + (c - '0');
    }
    return value <= 1000 ? value : 0;
  };
  const size_t times = text.find('x');
  if (times == std::string_view::npos) return std::nullopt;
  const int32_t rows = number(text.substr(0, times)), columns = number(text.substr(times + 1));
  if (rows == 0 || columns == 0) return std::nullopt;
  return MazeSize{rows, columns, shaped, framed};
}

// The size of the GIF colour table that a packed field whose top bit says there is one gives.
size_t colour_table_bytes(uint8_t packed) {
  return packed & 0x80 ? 3u << ((packed & 7) + 1) : 0;
}

}  // namespace

std::string tag_png(std::string png, MazeSize size) {
  // The signature, then the header chunk: its length, type, 13 bytes of data and its CRC.
  constexpr size_t kAfterHeader = 8 + 4 + 4 + 13 + 4;
  if (png.size() < kAfterHeader || std::string_view(png).substr(0, 8) != kPngSignature) return png;
  const std::string data = std::string(kKeyword) + '\0' + size_text(size);
  const std::string typed = "tEXt" + data;
  const std::string chunk = big_endian(static_cast<uint32_t>(data.size())) + typed +
                            big_endian(crc32(typed));
  png.insert(kAfterHeader, chunk);
  return png;
}

std::optional<MazeSize> png_tag(std::string_view png) {
  if (png.substr(0, 8) != kPngSignature) return std::nullopt;
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = read_big_endian(png.substr(at, 4));
    const std::string_view type = png.substr(at + 4, 4);
    if (type == "IDAT" || type == "IEND" || length > png.size() - at - 12) return std::nullopt;
    const std::string_view data = png.substr(at + 8, length);
    if (type == "tEXt" && data.substr(0, kKeyword.size() + 1) == std::string(kKeyword) + '\0') {
      return parse_size(data.substr(kKeyword.size() + 1));
    }
    at += 12 + length;
  }
  return std::nullopt;
}

std::string tag_gif(std::string gif, MazeSize size, bool last_frame) {
  // The header, the logical screen descriptor, then the global colour table.
  if (gif.size() < 13 || gif.compare(0, 3, "GIF") != 0) return gif;
  const size_t after_table = 13 + colour_table_bytes(static_cast<uint8_t>(gif[10]));
  if (after_table > gif.size()) return gif;
  const std::string text = std::string(kKeyword) + " " + size_text(size, last_frame);
  std::string extension = "\x21\xfe";
  extension += static_cast<char>(text.size());
  extension += text;
  extension += '\0';
  gif.insert(after_table, extension);
  return gif;
}

std::optional<MazeSize> gif_tag(std::string_view gif, bool* last_frame) {
  *last_frame = false;
  if (gif.size() < 13 || gif.substr(0, 3) != "GIF") return std::nullopt;
  // The extensions before the first image, each a label and sub-blocks up to an empty one.
  for (size_t at = 13 + colour_table_bytes(static_cast<uint8_t>(gif[10]));
       at + 2 <= gif.size() && gif[at] == '\x21';) {
    const bool comment = gif[at + 1] == '\xfe';
    std::string text;
    at += 2;
    while (at < gif.size() && gif[at] != '\0') {
      const size_t length = static_cast<uint8_t>(gif[at]);
      if (comment) text += gif.substr(at + 1, length);
      at += 1 + length;
    }
    ++at;
    const std::string prefix = std::string(kKeyword) + " ";
    if (comment && text.compare(0, prefix.size(), prefix) == 0) {
      std::string_view size = std::string_view(text).substr(prefix.size());
      const bool framed = take_word(size, kFramed);
      const bool shaped = take_word(size, kShaped);
      *last_frame = take_word(size, kLastFrame);
      std::optional<MazeSize> found = parse_size(size);
      if (found) found->shaped = shaped, found->framed = framed;
      return found;
    }
  }
  return std::nullopt;
}
