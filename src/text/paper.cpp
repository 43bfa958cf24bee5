#include "text/paper.h"

#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h>
#endif  // _WIN32

#include "text/texts.h"

namespace {

struct PaperEntry {
  Paper paper;
  std::string_view name;
  PaperSize size;
};

// ISO 216's sizes in whole millimetres; the American ones are whole inches and halves.
constexpr PaperEntry kPaperTable[] = {
    {Paper::kA3, "a3", {297, 420}},          {Paper::kA4, "a4", {210, 297}},
    {Paper::kA5, "a5", {148, 210}},          {Paper::kLetter, "letter", {215.9, 279.4}},
    {Paper::kLegal, "legal", {215.9, 355.6}}, {Paper::kTabloid, "tabloid", {279.4, 431.8}},
};

const PaperEntry& entry_of(Paper paper) {
  for (const PaperEntry& entry : kPaperTable) {
    if (entry.paper == paper) return entry;
  }
  return kPaperTable[1];
}

}  // namespace

PaperSize paper_size(Paper paper) { return entry_of(paper).size; }

std::string_view paper_name(Paper paper) { return entry_of(paper).name; }

std::optional<Paper> paper_named(std::string_view name) {
  for (const PaperEntry& entry : kPaperTable) {
    if (entry.name == name) return entry.paper;
  }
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
    if (equals_ignoring_case(country, letter)) return Paper::kLetter;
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
  const char* name = locale_named("LC_PAPER");
  if (name == nullptr) return Paper::kA4;
#if defined(_NL_PAPER_HEIGHT) && defined(LC_PAPER_MASK)
  // The C library's own figure where the locale is installed: a sheet's height in millimetres.
  // The global locale is left untouched, as output_charset leaves it.
  if (locale_t locale = newlocale(LC_PAPER_MASK, name, locale_t{})) {
    const auto height =
        static_cast<int>(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, locale)));
    freelocale(locale);
    return height == 279 ? Paper::kLetter : Paper::kA4;
  }
#endif  // _NL_PAPER_HEIGHT && LC_PAPER_MASK
  return paper_of_locale_name(name);
}

#endif  // _WIN32
