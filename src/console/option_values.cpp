#include "console/option_values.h"

#include <cctype>
#include <cstdio>

#include "text/page_glyphs.h"

#ifdef _WIN32
#include "files/windows_names.h"
#endif  // _WIN32

bool parse_number(const std::string& text, uint64_t max, uint64_t& value) {
  if (text.empty()) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (value > (max - digit) / 10) return false;
    value = value * 10 + digit;
  }
  return true;
}

namespace {

// Two whole numbers from 1 to `first_most` and `second_most` with `separator` between them.
bool parse_pair(const std::string& text, char separator, int32_t& first, int32_t& second,
                uint64_t first_most = 1000, uint64_t second_most = 1000) {
  const size_t at = text.find(separator);
  uint64_t a, b;
  if (at == std::string::npos || !parse_number(text.substr(0, at), first_most, a) ||
      !parse_number(text.substr(at + 1), second_most, b) || a == 0 || b == 0) {
    return false;
  }
  first = static_cast<int32_t>(a);
  second = static_cast<int32_t>(b);
  return true;
}

}  // namespace

std::string lower_case(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool parse_size(const std::string& text, MazeRecipe& recipe) {
  return parse_pair(text, 'x', recipe.rows, recipe.columns);
}

bool parse_rooms(const std::string& text, MazeRecipe& recipe) {
  int32_t rows, columns;
  if (!parse_pair(text, 'x', rows, columns, kMostRooms, kMostRooms)) return false;
  // The block maze's rooms are its cells at odd rows and columns, from the first to the last:
  // its outer wall is the frame round its cells.
  recipe.rows = 2 * rows - 1;
  recipe.columns = 2 * columns - 1;
  return true;
}

bool parse_cell(const std::string& text, Cell& cell) {
  return parse_pair(text, ',', cell.row, cell.column);
}

bool parse_ring_cell(const std::string& text, Cell& cell) {
  return parse_pair(text, ',', cell.row, cell.column, 1000, kMostRingCells);
}

std::string shell_word(const std::string& name) {
  // Standard input is no file that a command can name again.
  if (name.empty() || name == "-") return "";
  for (const char c : name) {
    if (c < 0x20 || c > 0x7e) return "";
  }
  // A name that begins with "-" would be read as an option.
  const std::string word = name[0] == '-' ? "./" + name : name;
  // In single quotes where a shell would take a character for its own; a single quote itself
  // ends the quotes, stands escaped, and opens them again.
  if (word.find_first_of(" \"\\$`&|;<>()*?[]#~!{}^'") == std::string::npos) return word;
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

bool has_extension(const std::string& name, const char* const* extensions) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || name.find_first_of("/\\", dot) != std::string::npos) {
    return false;
  }
  std::string extension = name.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* const* known = extensions; *known != nullptr; ++known) {
    if (extension == *known) return true;
  }
  return false;
}

const char* const kNotPictures[] = {"jpg",  "jpeg", "jpe", "jfif", "gif", "bmp",
                                    "webp", "tif",  "tiff", "svgz", nullptr};
const char* const kNotGifs[] = {"png",  "svg", "jpg",  "jpeg", "jpe",  "jfif",
                                "bmp",  "webp", "tif", "tiff", "svgz", nullptr};
const char* const kNotPng[] = {"svg", "jpg", "jpeg", "jpe", "jfif", "gif", "bmp",
                               "webp", "tif", "tiff", "svgz", nullptr};

std::optional<UsageError> check_platform_name(const std::string& file) {
#ifdef _WIN32
  if (names_windows_device(file)) return UsageError{Text::kWindowsDevice, file};
  if (names_file_stream(file)) return UsageError{Text::kWindowsStream, file};
  return std::nullopt;
#else
  (void)file;
  return std::nullopt;
#endif  // _WIN32
}

std::optional<UsageError> check_output_name(const char* option, const std::string& file) {
  if (file.empty()) return UsageError{Text::kMissingFile, option};
  if (file == "-") return UsageError{Text::kDashOutput, option};
  return check_platform_name(file);
}

bool parse_millimetres(const std::string& text, uint64_t least, uint64_t most, double& value) {
  const size_t dot = text.find('.');
  uint64_t whole, hundredths = 0;
  if (!parse_number(text.substr(0, dot), 1000, whole)) return false;
  if (dot != std::string::npos) {
    const std::string fraction = text.substr(dot + 1);
    if (fraction.size() > 2 || !parse_number(fraction, 99, hundredths)) return false;
    if (fraction.size() == 1) hundredths *= 10;
  }
  const uint64_t total = whole * 100 + hundredths;
  if (total < least || total > most) return false;
  value = static_cast<double>(total) / 100;
  return true;
}

std::optional<UsageError> check_page_words(const char* option, const std::string& value) {
  for (size_t at = 0; at < value.size();) {
    const size_t from = at;
    const char32_t code = next_code_point(value, at);
    // A lead byte without its followers comes back as itself: no character a page could draw.
    const bool whole = code < 0x80 || at - from >= 2;
    if ((code >= 0x20 && code < 0x7f) || (whole && code >= 0x80 && find_page_glyph(code))) {
      continue;
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
    std::string detail = std::string(option) + " " + hex;
    if (whole && code >= 0xa0) detail += " " + value.substr(from, at - from);
    return UsageError{Text::kUnprintablePageText, detail};
  }
  return std::nullopt;
}
