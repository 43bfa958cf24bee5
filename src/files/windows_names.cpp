/*
 * Judges paths by their text alone, without asking the system whether anything exists. Both tests
 * set aside a drive's letter and colon; the device test first cuts the path down to its last part,
 * while the stream test searches all that remains.
 */
#include "files/windows_names.h"

#include <cctype>
#include <string>

namespace {

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace

bool names_windows_device(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // A drive's letter before it ("C:aux") leaves the name as it is.
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
    name.remove_prefix(2);
  }
  // Only the bare name passes: "nul.txt" differs from it here, and is caught below by its base.
  if (upper(name) == "NUL") return false;
  // The name before its first dot, the spaces at its end aside: Windows drops them.
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  const std::string device = upper(base);
  if (device == "CON" || device == "PRN" || device == "AUX" || device == "NUL") return true;
  // The length keeps "COM10" out, and the digit's range "COM0".
  return device.size() == 4 &&
         (device.compare(0, 3, "COM") == 0 || device.compare(0, 3, "LPT") == 0) &&
         device[3] >= '1' && device[3] <= '9';
}

bool names_file_stream(std::string_view path) {
  // The prefix goes first, so that the drive's letter in "\\?\C:\m.txt" is at the start for the
  // next check.
  for (const std::string_view prefix : {"\\\\?\\", "\\\\.\\", "//?/", "//./"}) {
    if (path.substr(0, prefix.size()) == prefix) {
      path.remove_prefix(prefix.size());
      break;
    }
  }
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
    path.remove_prefix(2);
  }
  return path.find(':') != std::string_view::npos;
}
