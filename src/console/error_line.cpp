#include "console/error_line.h"

#include "files/output.h"
#include "terminal/terminal.h"

#ifdef _WIN32
#include "text/windows_text.h"
#endif  // _WIN32

namespace {

bool lost = false;

#ifdef _WIN32

// Details (reasons, file names, arguments) are UTF-8 here, and a file or pipe takes GBK.
std::string detail_bytes(std::string_view detail, Charset charset) {
  return charset == Charset::kGbk ? gbk_from_utf8(detail) : std::string(detail);
}

#else

// File names and arguments are already in the locale's bytes, and the reasons are ASCII: the
// program never sets a locale for the C library's messages.
std::string detail_bytes(std::string_view detail, Charset) { return std::string(detail); }

#endif  // _WIN32

// Writes `bytes` (in standard error's character set) to standard error.
void write_bytes(std::string_view bytes) {
  // The same writer as standard output's, so a Windows console gets the line as UTF-16 too.
  FileOutput standard_error(2);
  try {
    standard_error.Append(bytes);
    standard_error.Flush();
  } catch (const WriteFailure&) {
    // Nowhere left to say it but the exit status.
    lost = true;
  }
}

// Writes "maze: ", `bytes` and a line break.
void write_line(std::string_view bytes) {
  std::string line = "maze: ";
  line += bytes;
  line += '\n';
  write_bytes(line);
}

}  // namespace

void report_error(Text text, std::string_view detail) {
  const Charset charset = output_charset(2);
  write_line(std::string(text_bytes(text, charset)) + detail_bytes(detail, charset));
}

void report_error(Text text, std::string_view detail, Text after) {
  const Charset charset = output_charset(2);
  write_line(std::string(text_bytes(text, charset)) + detail_bytes(detail, charset) +
             std::string(text_bytes(after, charset)));
}

void report_text(Text text, const std::vector<std::string>& values, std::string_view detail) {
  const Charset charset = output_charset(2);
  std::vector<std::string> in_charset;
  for (const std::string& value : values) in_charset.push_back(detail_bytes(value, charset));
  write_line(format_text(text, charset, in_charset) + detail_bytes(detail, charset));
}

void report_lines(std::string_view lines) { write_bytes(lines); }

void report_outside_maze(Text which, const Cell& cell, int32_t rows, int32_t columns) {
  report_text(which, {std::to_string(cell.row), std::to_string(cell.column), std::to_string(rows),
                      std::to_string(columns)});
}

void report_no_full_screen(std::string_view option) {
  const bool dumb = Terminal::IsTerminal(1) && !Terminal::TakesSequences();
  report_error(dumb ? Text::kDumbTerminal : Text::kNeedsTerminal, option);
}

bool standard_error_lost() { return lost; }
