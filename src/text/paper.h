// The paper that pages are printed on, and the one the user's locale prints on.
#ifndef MAZE_TEXT_PAPER_H_
#define MAZE_TEXT_PAPER_H_

#include <optional>
#include <string_view>

// The sheets that worksheets print on: ISO's A3, A4 and A5, and the American Letter, Legal
// and Tabloid.
enum class Paper { kA3, kA4, kA5, kLetter, kLegal, kTabloid };

// A sheet's width and height in millimetres, portrait.
struct PaperSize {
  double width;
  double height;
};

PaperSize paper_size(Paper paper);

// The paper's name as paper_named takes it.
std::string_view paper_name(Paper paper);

// Every paper, from the smallest sheet to the largest.
constexpr Paper kPapersBySize[] = {Paper::kA5,    Paper::kLetter,  Paper::kA4,
                                   Paper::kLegal, Paper::kTabloid, Paper::kA3};

// The paper named "a3", "a4", "a5", "letter", "legal" or "tabloid", as written (the options
// take a word in any case before they ask); none for any other name.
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
