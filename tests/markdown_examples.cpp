/*
 * Scans markdown files for examples marked by HTML comments and gathers them with the images shown
 * and the faults met. find_examples passes one result through scan_file for each file, so
 * everything adds up in file order. At a marker, parse_marker reads the clauses, add_block turns
 * the lines shown into runs or files, and expanded makes the copies for an each clause. Nothing is
 * run or compared here: commands, output and picture names are only recorded. An unknown clause or
 * an unmarked block of output becomes a line in the faults, and the scan goes on.
 */
#include "markdown_examples.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

// Takes off spaces and tabs only. A line of nothing else gives "", which scan_file uses as its
// test for a blank line; without the early return, substr would throw on npos.
std::string trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// compare cuts the length to what text has, so a text shorter than start is simply unequal.
bool starts_with(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// Counts spaces only, so a line that begins with a tab has indent 0. A blank line gives npos,
// which as the largest size_t also passes a test such as >= 4; callers that need a line with text
// must rule npos out.
size_t indent_of(const std::string& line) {
  const size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? std::string::npos : first;
}

// The code points of a UTF-8 line, each as its bytes.
std::vector<std::string> code_points(const std::string& line) {
  std::vector<std::string> points;
  for (size_t i = 0; i < line.size();) {
    size_t length = 1;
    // Bytes of the form 10xxxxxx continue the character before them: the three bytes of … become
    // one point. The length starts at 1, so the loop moves on even from a stray continuation byte.
    while (i + length < line.size() &&
           (static_cast<unsigned char>(line[i + length]) & 0xc0) == 0x80)
      ++length;
    points.push_back(line.substr(i, length));
    i += length;
  }
  return points;
}

// The columns of a block of examples side by side: each line cut where the first line's
// second column starts (a character after two spaces or more).
std::vector<std::vector<std::string>> split_columns(const std::vector<std::string>& lines) {
  // Starts are counted in code points, not bytes, so that a line with multi-byte characters is cut
  // at the same place as the first one.
  std::vector<size_t> starts{0};
  const std::vector<std::string> first = code_points(lines.empty() ? "" : lines[0]);
  // Begins at 2 because two characters back are looked at. For a first line "ab  cd" the starts
  // are 0 and 4.
  for (size_t i = 2; i < first.size(); ++i) {
    if (first[i] != " " && first[i - 1] == " " && first[i - 2] == " ") starts.push_back(i);
  }
  std::vector<std::vector<std::string>> columns(starts.size());
  for (const std::string& line : lines) {
    const std::vector<std::string> points = code_points(line);
    for (size_t c = 0; c < starts.size(); ++c) {
      std::string part;
      // The last column runs to the end of its own line; a line too short to reach a column gives
      // it an empty part, which keeps the rows in step.
      const size_t end = c + 1 < starts.size() ? starts[c + 1] : points.size();
      for (size_t i = starts[c]; i < end && i < points.size(); ++i) part += points[i];
      // For a part that is blank, find_last_not_of gives npos, and npos + 1 is 0, so the part
      // becomes "".
      columns[c].push_back(part.substr(0, part.find_last_not_of(' ') + 1));
    }
  }
  // A short column beside a longer one has been padded with empty lines; those at its end are no
  // output and go.
  for (auto& column : columns) {
    while (!column.empty() && column.back().empty()) column.pop_back();
  }
  return columns;
}

// A session's lines: what the user types taken out of them as the input.
void take_typed(ShownRun& run) {
  std::vector<std::string> shown;
  // Needs at least one character, so an empty line stays output.
  static const std::regex kMazeRow("[-+0-9 ]+");
  for (size_t i = 0; i < run.output.size(); ++i) {
    std::string line = run.output[i];
    // The full-width colon takes three bytes in UTF-8, hence the 3 below. The last one on the line
    // counts, so colons earlier in the prompt stay in the output.
    const size_t prompt = line.rfind("：");
    if (i == 0 && prompt != std::string::npos && prompt + 3 < line.size()) {
      run.input += line.substr(prompt + 3) + "\n";
      line = line.substr(0, prompt + 3);
      // The next prompt follows on the same line, the typed line break being no output.
      if (i + 1 < run.output.size()) {
        // The first line "大小：5,7" followed by "起点：" gives the input "5,7" and the single output
        // line "大小：起点：". The increment keeps the joined line from being looked at again.
        line += run.output[++i];
      }
    } else if (std::regex_match(line, kMazeRow)) {
      run.input += line + "\n";
      continue;
    }
    shown.push_back(line);
  }
  run.output = shown;
}

// The runs shown in a block (or a column of one): its `$ command` lines with the lines under
// each, or its lines as the output of `command`; a column headed `NAME:` is a file instead.
void add_block(MarkdownExample& example, const std::vector<std::string>& lines,
               const std::string& command, bool session) {
  // A heading has no space and ends in a colon: "m.txt:" over the line "0 1" makes a file m.txt
  // holding "0 1" and a line break, and adds no run.
  if (!lines.empty() && !starts_with(lines[0], "$ ") && lines[0].back() == ':' &&
      lines[0].find(' ') == std::string::npos) {
    std::string bytes;
    for (size_t i = 1; i < lines.size(); ++i) bytes += lines[i] + "\n";
    example.files.emplace_back(lines[0].substr(0, lines[0].size() - 1), bytes);
    return;
  }
  for (const std::string& line : lines) {
    if (starts_with(line, "$ ")) {
      example.runs.push_back({line.substr(2), "", {}});
    } else if (example.runs.empty()) {
      // Output with no command line above it belongs to the marker's run clause; the lines after
      // it join the latest run.
      example.runs.push_back({command, "", {line}});
    } else {
      example.runs.back().output.push_back(line);
    }
  }
  if (example.runs.empty()) example.runs.push_back({command, "", {}});
  if (session) {
    for (ShownRun& run : example.runs) take_typed(run);
  }
}

// What a marker says before the lines it stands for are read. command serves only where those
// lines name none, and the each fields are used up by expanded.
struct Marker {
  MarkdownExample example;
  std::string command, each_name;
  std::vector<std::string> each_values;
  bool session = false, columns = false;
};

// The clauses of a marker; a fault for each that is not one.
Marker parse_marker(const std::string& text, const std::string& place,
                    std::vector<std::string>& faults) {
  Marker marker;
  marker.example.place = place;
  // Clauses are split at each semicolon, so a command given in a marker cannot hold one itself.
  std::stringstream clauses(text);
  for (std::string clause; std::getline(clauses, clause, ';');) {
    clause = trim(clause);
    const size_t space = clause.find(' ');
    // With no space in the clause the length is npos, which takes the whole clause: "session" is
    // its own word, with an empty rest.
    const std::string word = clause.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : trim(clause.substr(space));
    if (word == "run") {
      marker.command = rest;
    } else if (word == "given") {
      marker.example.given.push_back(rest);
    } else if (word == "in") {
      marker.example.folder = rest;
    } else if (word == "stdout" || word == "stderr" || word == "both") {
      marker.example.stream = word;
    } else if (word == "session") {
      marker.session = true;
    } else if (word == "columns") {
      marker.columns = true;
    } else if (word == "excerpt") {
      marker.example.excerpt = true;
    } else if (word == "status") {
      marker.example.status = std::atoi(rest.c_str());
    } else if (word == "times") {
      marker.example.times = true;
    } else if (word == "picture") {
      // For "a.png = docs/a.png within 2%" the groups are a.png, docs/a.png and 2; for "a.png"
      // alone, the picture shown takes the same name and the tolerance is 0.
      static const std::regex kPicture(R"((\S+)(?:\s*=\s*(\S+))?(?:\s+within\s+([0-9.]+)%)?)");
      std::smatch match;
      if (!std::regex_match(rest, match, kPicture)) {
        faults.push_back(place + ": a picture clause not read: " + clause);
        continue;
      }
      marker.example.pictures.push_back({match[1],
                                         match[2].matched ? match[2].str() : match[1].str(),
                                         match[3].matched ? std::stod(match[3]) : 0.0});
    } else if (word == "each") {
      std::stringstream words(rest);
      std::string in;
      // "each N in 5 7" reads N as the name, then the word in, then the values 5 and 7.
      words >> marker.each_name >> in;
      for (std::string value; words >> value;) marker.each_values.push_back(value);
      if (in != "in" || marker.each_values.empty()) {
        faults.push_back(place + ": an each clause not read: " + clause);
      }
    } else if (!clause.empty()) {
      faults.push_back(place + ": an unknown clause: " + clause);
    }
  }
  return marker;
}

// Replaces plain text, inside longer words too. The search resumes after the inserted value, for
// otherwise a value that contains the name, such as N1 for N, would be replaced without end. An
// empty name matches everywhere, so it replaces nothing.
std::string replaced(std::string text, const std::string& name, const std::string& value) {
  for (size_t at = 0; !name.empty() && (at = text.find(name, at)) != std::string::npos;) {
    text.replace(at, name.size(), value);
    at += value.size();
  }
  return text;
}

// The example once for each value of its `each` clause.
std::vector<MarkdownExample> expanded(const Marker& marker) {
  if (marker.each_values.empty()) return {marker.example};
  std::vector<MarkdownExample> examples;
  for (const std::string& value : marker.each_values) {
    MarkdownExample example = marker.example;
    // Applied to the given commands, the runs' commands and both picture names; the output lines
    // shown are left as written.
    const auto put = [&](std::string& text) { text = replaced(text, marker.each_name, value); };
    for (std::string& given : example.given) put(given);
    for (ShownRun& run : example.runs) put(run.command);
    for (ShownPicture& picture : example.pictures) put(picture.made), put(picture.shown);
    // Tells the copies apart, since they share one marker: "a.md:12" becomes "a.md:12 (5)".
    example.place += " (" + value + ")";
    examples.push_back(example);
  }
  return examples;
}

// One telling line is enough: a shell prompt that runs maze, a message that begins with the
// program's name, or one of two prompts of the dialogue.
bool looks_like_output(const std::vector<std::string>& block) {
  for (const std::string& line : block) {
    const std::string text = trim(line);
    if (text.find("$ maze") != std::string::npos || starts_with(text, "maze: ") ||
        text.find("按任意键") != std::string::npos || text.find("请输入") != std::string::npos) {
      return true;
    }
  }
  return false;
}

void scan_file(const std::filesystem::path& root, const std::string& name,
               MarkdownExamples& found) {
  std::ifstream in(root / name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::filesystem::path folder = std::filesystem::path(name).parent_path();
  // Group 1 holds the path of a markdown image, group 2 that of an img tag. The re delimiter is
  // needed because the pattern itself contains a parenthesis followed by a quote, which would end
  // a plain raw string.
  static const std::regex kImage(R"re(!\[[^\]]*\]\(([^)\s]+)\)|<img src="([^"]+)")re");
  size_t marked_block = std::string::npos;  // the first line of the block after a marker
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string place = name + ":" + std::to_string(i + 1);
    for (std::sregex_iterator it(lines[i].begin(), lines[i].end(), kImage), end; it != end; ++it) {
      const std::string path = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
      if (path.find("://") == std::string::npos) {
        // Paths are relative to the markdown file, so its folder goes in front: ../img/x.png in
        // docs/a.md becomes img/x.png. Those with a scheme are left out by the test above.
        found.images.emplace_back((folder / path).lexically_normal().string(), place);
      }
    }
    const size_t open = lines[i].find("<!--");
    if (open != std::string::npos) {
      // A marker may go on over the lines after it, up to its `-->`.
      std::string text = lines[i].substr(open + 4);
      // Ends as the index of the marker's last line, from which both the search for the block and
      // the outer loop go on.
      size_t last = i;
      while (text.find("-->") == std::string::npos && last + 1 < lines.size()) {
        text += " " + trim(lines[++last]);
      }
      const size_t close = text.find("-->");
      const std::string after = close == std::string::npos ? "" : text.substr(close + 3);
      // If the marker is never closed, close is npos and the body is all the text to the end of
      // the file.
      const std::string body = trim(text.substr(0, close));
      if (starts_with(body, "drawn elsewhere:")) {
        std::stringstream words(body.substr(16));
        for (std::string word; words >> word;) {
          if (word.back() == ':' || word.back() == ',') word.pop_back();
          // A slash and a dot together mark a word as a path, which lets most words of the
          // explanation after the paths drop out. The colon or comma that ends a path has been
          // taken off first.
          if (word.find('/') != std::string::npos && word.find('.') != std::string::npos) {
            found.drawn_elsewhere.push_back(word);
          }
        }
      } else if (starts_with(body, "example unchecked:")) {
        MarkdownExample example;
        example.place = place;
        example.unchecked = trim(body.substr(18));
        found.examples.push_back(example);
        // The block is noted although it is not read, so that the check for unmarked output below
        // passes over it.
        marked_block = last + 1;
        while (marked_block < lines.size() && trim(lines[marked_block]).empty()) ++marked_block;
      } else if (starts_with(body, "example:")) {
        Marker marker = parse_marker(body.substr(8), place, found.faults);
        // A code span after the marker on its closing line takes precedence over an indented block
        // further down.
        const size_t span = after.find('`');
        size_t next = last + 1;
        while (next < lines.size() && trim(lines[next]).empty()) ++next;
        if (span != std::string::npos) {
          // A line shown in the text: the code span after the marker, over a line break too.
          std::string shown = after.substr(span + 1);
          for (size_t more = last + 1; shown.find('`') == std::string::npos && more < lines.size();
               ++more) {
            shown += " " + trim(lines[more]);
          }
          marker.example.runs.push_back({marker.command, "", {shown.substr(0, shown.find('`'))}});
        } else if (next < lines.size() && indent_of(lines[next]) >= 4 &&
                   indent_of(lines[next]) != std::string::npos) {
          // The first line's indent is the margin cut from every line, so deeper indents inside
          // the block are kept. Blank lines do not end the block; a line with text and a smaller
          // indent does.
          const size_t indent = indent_of(lines[next]);
          marked_block = next;
          std::vector<std::string> block;
          for (; next < lines.size() &&
                 (trim(lines[next]).empty() || indent_of(lines[next]) >= indent);
               ++next) {
            block.push_back(lines[next].size() > indent ? lines[next].substr(indent) : "");
          }
          while (!block.empty() && block.back().empty()) block.pop_back();
          if (marker.columns) {
            // All columns go into the same example, so a file shown in one column is there for a
            // command shown in another.
            for (const auto& column : split_columns(block)) {
              add_block(marker.example, column, marker.command, marker.session);
            }
          } else {
            add_block(marker.example, block, marker.command, marker.session);
          }
        } else if (!marker.command.empty()) {
          // A marker with a command and no lines to show still gets its run, as an example that
          // only makes a picture needs.
          marker.example.runs.push_back({marker.command, "", {}});
        }
        if (marker.example.runs.empty() && marker.example.pictures.empty()) {
          found.faults.push_back(place + ": an example with nothing to check");
        }
        // Reached when the lines shown have no command of their own and the marker has no run
        // clause. The example is kept along with its fault.
        for (ShownRun& run : marker.example.runs) {
          if (run.command.empty()) found.faults.push_back(place + ": an output with no command");
        }
        for (const MarkdownExample& example : expanded(marker)) found.examples.push_back(example);
      }
      // Goes on right after the marker, not after its block: the block is met again below, where
      // marked_block lets it through.
      i = last;
      continue;
    }
    // An indented code block that shows a command's output needs its marker.
    if (indent_of(lines[i]) != std::string::npos && indent_of(lines[i]) >= 4 && i > 0 &&
        trim(lines[i - 1]).empty()) {
      std::vector<std::string> block;
      size_t end = i;
      for (; end < lines.size() && (trim(lines[end]).empty() || indent_of(lines[end]) >= 4); ++end)
        block.push_back(lines[end]);
      if (i != marked_block && looks_like_output(block)) {
        found.faults.push_back(place + ": a block of output with no example marker before it");
      }
      // Skips the whole block, so that a part of it after a blank line is not taken for a new,
      // unmarked one. Line i itself always belongs to the block, so end is past i and the loop
      // never goes back.
      i = end - 1;
    }
  }
}

}  // namespace

// root serves only to open the files; the places and image paths recorded are built from the names
// as given in files.
MarkdownExamples find_examples(const std::string& root, const std::vector<std::string>& files) {
  MarkdownExamples found;
  for (const std::string& file : files) scan_file(root, file, found);
  return found;
}
