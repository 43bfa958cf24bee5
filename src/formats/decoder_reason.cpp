#include "formats/decoder_reason.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// Whether `text` holds `word`, in any letter case.
bool mentions(std::string_view text, std::string_view word) {
  return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         }) != text.end();
}

bool mentions_any(std::string_view text, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view word) { return mentions(text, word); });
}

// The code in `reason`: WIC's name and number, a number alone, or the library before ": ".
std::string code_of(std::string_view reason) {
  for (const std::string_view library : {"libpng", "giflib", "libjpeg"}) {
    if (reason.substr(0, library.size()) == library && reason.substr(library.size(), 2) == ": ") {
      return std::string(library);
    }
  }
  const size_t name = reason.find("WINCODEC_ERR_");
  if (name != std::string_view::npos) {
    size_t end = name;
    while (end < reason.size() &&
           (std::isalnum(static_cast<unsigned char>(reason[end])) || reason[end] == '_')) {
      ++end;
    }
    std::string code(reason.substr(name, end - name));
    const size_t number = reason.find("0x", end);
    if (number != std::string_view::npos) code += ", " + std::string(reason.substr(number, 10));
    return code;
  }
  const size_t number = reason.find("0x");
  if (number != std::string_view::npos) return std::string(reason.substr(number, 10));
  return "WIC";
}

}  // namespace

DecoderReason decoder_reason(std::string_view reason) {
  const std::string code = code_of(reason);
  // The library's message after its name, or WIC's words.
  const std::string_view words = code == "libpng" || code == "giflib" || code == "libjpeg"
                                     ? reason.substr(code.size() + 2)
                                     : reason;
  if (mentions_any(words, {"unsupported", "not supported", "not implemented"})) {
    return {Text::kPictureUnsupported, code};
  }
  // Data called corrupt is damaged, even where libjpeg's words for it speak of an end
  // ("Corrupt JPEG data: premature end of data segment": a marker amid the pixels' data).
  if (mentions(words, "corrupt")) return {Text::kPictureDamaged, code};
  if (mentions_any(
          words, {"cut short", "premature end", "read error", "failed to read", "truncat",
                  "unexpected end", "end of file", "STREAMREAD", "not enough data", "too short"})) {
    return {Text::kPictureCutShort, code};
  }
  if (mentions_any(words,
                   {"not a ", "not in gif format", "signature", "header", "no screen descriptor",
                    "UNKNOWNIMAGEFORMAT", "COMPONENTNOTFOUND", "wrong record type"})) {
    return {Text::kPictureNotItsFormat, code};
  }
  if (mentions_any(words,
                   {"crc", "data check", "defective", "damaged", "bad ", "invalid", "incorrect",
                    "decompression", "BADIMAGE", "bogus", "without colours", "no image"})) {
    return {Text::kPictureDamaged, code};
  }
  return {Text::kPictureUnreadable, code};
}
