#include "text/paper.h"

#include <cstdint>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <clocale>
#include <langinfo.h>
#endif  // _WIN32

namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    const char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

PaperSize paper_size(Paper paper) {
  return paper == Paper::kLetter ? PaperSize{215.9, 279.4} : PaperSize{210, 297};
}

std::optional<Paper> paper_named(std::string_view name) {
  if (same_ignoring_case(name, "a4")) return Paper::kA4;
  if (same_ignoring_case(name, "letter")) return Paper::kLetter;
  return std::nullopt;
}

Paper paper_of_locale_name(std::string_view name) {
  const size_t underscore = name.find('_');
  if (underscore == std::string_view::npos) return Paper::kA4;
  std::string_view country = name.substr(underscore + 1);
  country = country.substr(0, country.find_first_of(".@"));
  static const char* const kLetterCountries[] = {"US", "CA", "MX", "CL", "CO", "CR", "DO",
                                                 "GT", "NI", "PA", "PH", "PR", "SV", "VE"};
  for (const char* letter : kLetterCountries) {
    if (same_ignoring_case(country, letter)) return Paper::kLetter;
  }
  return Paper::kA4;
}

#ifdef _WIN32

Paper locale_paper() {
  DWORD size = 0;
  // 1 is Letter and 5 Legal, both of the American sizes; 9 is A4.
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IPAPERSIZE | LOCALE_RETURN_NUMBER,
                      reinterpret_cast<LPWSTR>(&size), sizeof size / sizeof(WCHAR)) != 0 &&
      (size == 1 || size == 5)) {
    return Paper::kLetter;
  }
  return Paper::kA4;
}

#else

Paper locale_paper() {
  std::string_view name;
  for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      name = value;
      break;
    }
  }
  if (name.empty()) return Paper::kA4;
#ifdef _NL_PAPER_HEIGHT
  // The C library's own figure where the locale is installed: a sheet's height in millimetres.
  if (std::setlocale(LC_PAPER, "") != nullptr) {
    const auto height =
        static_cast<int>(reinterpret_cast<intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT)));
    std::setlocale(LC_PAPER, "C");
    return height == 279 ? Paper::kLetter : Paper::kA4;
  }
#endif  // _NL_PAPER_HEIGHT
  return paper_of_locale_name(name);
}

#endif  // _WIN32
