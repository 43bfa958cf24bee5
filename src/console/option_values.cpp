#include "console/option_values.h"

#include <cctype>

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

bool parse_size(const std::string& text, MazeRecipe& recipe) {
  const size_t x = text.find('x');
  uint64_t rows, columns;
  if (x == std::string::npos || !parse_number(text.substr(0, x), 1000, rows) ||
      !parse_number(text.substr(x + 1), 1000, columns) || rows == 0 || columns == 0) {
    return false;
  }
  recipe.rows = static_cast<int32_t>(rows);
  recipe.columns = static_cast<int32_t>(columns);
  return true;
}

bool parse_cell(const std::string& text, Cell& cell) {
  const size_t comma = text.find(',');
  uint64_t row, column;
  if (comma == std::string::npos || !parse_number(text.substr(0, comma), 1000, row) ||
      !parse_number(text.substr(comma + 1), 1000, column) || row == 0 || column == 0) {
    return false;
  }
  cell = {static_cast<int32_t>(row), static_cast<int32_t>(column)};
  return true;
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
