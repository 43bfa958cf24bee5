#include "formats/file_kind.h"

#include "formats/gif_file.h"
#include "formats/grid_text.h"
#include "formats/jpeg_file.h"
#include "formats/png_file.h"
#include "formats/text_art.h"
#include "formats/wall_text.h"

namespace {

bool is_white_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether `head` begins, after white space (and an XML declaration or a document type), with
// an SVG's root element.
bool is_svg(std::string_view head) {
  size_t at = head.substr(0, 3) == "\xef\xbb\xbf" ? 3 : 0;
  for (;;) {
    while (at < head.size() && is_white_space(head[at])) ++at;
    if (head.substr(at, 4) == "<svg") return true;
    if (head.substr(at, 2) != "<?" && head.substr(at, 2) != "<!") return false;
    at = head.find('>', at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
}

}  // namespace

MazeFileKind maze_file_kind(std::string_view head) {
  if (is_png(head)) return MazeFileKind::kPicture;
  if (head.substr(0, 6) == "GIF87a" || head.substr(0, 6) == "GIF89a") return MazeFileKind::kGif;
  if (is_jpeg(head)) return MazeFileKind::kJpeg;
  if (is_svg(head)) return MazeFileKind::kSvg;
  size_t at = head.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
  if (is_grid_text(head.substr(at))) return MazeFileKind::kGridText;
  {
    // Wall text by its first line that is not empty.
    size_t line = at;
    while (line < head.size() && (head[line] == '\n' || head[line] == '\r')) ++line;
    if (is_wall_text(head.substr(line, head.find('\n', line) - line))) {
      return MazeFileKind::kWallText;
    }
  }
  while (at < head.size() && is_white_space(head[at])) ++at;
  if (at == head.size()) return MazeFileKind::kText;
  // A sign and a digit begin a number, though '+' alone is an open cell.
  if ((head[at] == '+' || head[at] == '-') && at + 1 < head.size() && is_digit(head[at + 1])) {
    return MazeFileKind::kText;
  }
  // Anything else that no art begins with stays the dialogue's input, as it always was.
  return classify_art_character(art_character_at(head, at)) == ArtCharacter::kOther
             ? MazeFileKind::kText
             : MazeFileKind::kArt;
}

std::string_view foreign_file_kind(std::string_view head) {
  const auto starts = [&](std::string_view signature, size_t at = 0) {
    return at <= head.size() && head.substr(at, signature.size()) == signature;
  };
  if (starts("BM") && head.size() >= 14 && starts(std::string_view("\0\0\0\0", 4), 6)) {
    return "BMP 图片";
  }
  if (starts("RIFF") && starts("WEBP", 8)) return "WebP 图片";
  if (starts(std::string_view("II*\0", 4)) || starts(std::string_view("MM\0*", 4))) {
    return "TIFF 图片";
  }
  if (starts(std::string_view("\xff\xfe\0\0", 4)) || starts(std::string_view("\0\0\xfe\xff", 4))) {
    return "UTF-32 编码的文字";
  }
  if (starts("\xff\xfe") || starts("\xfe\xff")) return "UTF-16 编码的文字";
  if (starts("%PDF-")) return "PDF 文档";
  if (starts(std::string_view("PK\x03\x04", 4))) return "ZIP 压缩文件";
  size_t at = starts(kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (at < head.size() && is_white_space(head[at])) ++at;
  // An SVG is read (this program's own); other XML is not.
  if ((head.substr(at, 5) == "<?xml" || head.substr(at, 9) == "<!DOCTYPE") && !is_svg(head)) {
    return "XML 文件";
  }
  return "";
}
