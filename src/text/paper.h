// The paper that pages are printed on, and the one the user's locale prints on.
#ifndef MAZE_TEXT_PAPER_H_
#define MAZE_TEXT_PAPER_H_

#include <optional>
#include <string_view>

enum class Paper { kA4, kLetter };

// A sheet's width and height in millimetres, portrait.
struct PaperSize {
  double width;
  double height;
};

PaperSize paper_size(Paper paper);

// "a4" or "letter", as written (the options take a word in any case before they ask).
std::optional<Paper> paper_named(std::string_view name);

// The locale's paper: on Windows the user's locale's; elsewhere the C library's for the locale
// that LC_ALL, LC_PAPER or LANG names (the first set), or where that locale is not installed
// its country's (Letter for the United States, Canada, Mexico, Chile, Colombia, Costa Rica,
// the Dominican Republic, Guatemala, Nicaragua, Panama, the Philippines, Puerto Rico, El
// Salvador and Venezuela); A4 where none is named.
Paper locale_paper();

// The paper of a locale's name ("en_US.UTF-8", "es_MX@euro"): by its country, as above.
Paper paper_of_locale_name(std::string_view name);

#endif  // MAZE_TEXT_PAPER_H_
