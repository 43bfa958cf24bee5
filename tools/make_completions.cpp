// Writes the shells' completions of maze from its own option table, whose summaries describe
// each option in a few words; every option must also be in --help. So no option can be left
// out of them:
//   make_completions DIRECTORY   writes DIRECTORY/maze (bash), DIRECTORY/_maze (zsh) and
//                                DIRECTORY/maze.fish
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "console/options.h"
#include "search/search_kind.h"
#include "text/texts.h"

namespace {

// The first line of `name`'s description in --help: the words after the option's own column.
std::string description_of(const std::string& name) {
  // Taken as UTF-8, since the marks cut off below are compared byte by byte. The first line that
  // names the option wins, and only lines that end in a newline are looked at.
  const std::string help(text_bytes(Text::kHelp, Charset::kUtf8));
  size_t start = 0;
  for (size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = help.substr(start, end - start);
    // Two spaces and a dash open an option's line. Lines indented further, where a description
    // runs on, fail this test.
    if (line.rfind("  -", 0) != 0) continue;
    // The option's column, such as "-h, --help" or "--animate[=速度]", ends at two spaces.
    const size_t gap = line.find("  ", 2);
    // An option alone on its line, with its description starting on the next, has no gap. It is
    // passed over and so counts as not described.
    if (gap == std::string::npos) continue;
    const std::string column = line.substr(2, gap - 2);
    bool named = false;
    for (size_t at = 0; (at = column.find(name, at)) != std::string::npos; at += name.size()) {
      // Only a whole name counts. In "-h, --help", "-h" matches at 0, with a comma after it, while
      // "--he" does not, as "l" follows. Later matches are still tried, since a name may first
      // turn up inside a longer one.
      const size_t after = at + name.size();
      const bool whole = (at == 0 || column[at - 1] == ' ') &&
                         (after == column.size() || column[after] == ' ' ||
                          column[after] == '=' || column[after] == '[' || column[after] == ',');
      named = named || whole;
    }
    if (!named) continue;
    std::string description = line.substr(line.find_first_not_of(' ', gap));
    // A line cut where --help goes on: without the comma or colon it ends with.
    for (const std::string mark : {"，", "："}) {
      // The strict > keeps a description that is nothing but the mark, so that cutting never makes
      // it empty, which main takes for a missing option.
      if (description.size() > mark.size() &&
          description.compare(description.size() - mark.size(), mark.size(), mark) == 0) {
        description.erase(description.size() - mark.size());
      }
    }
    return description;
  }
  // Empty means that no line of --help names the option.
  return std::string();
}

// Separated by spaces because each shell's word list is split there: compgen -W, zsh's (a b) and
// fish's -a. A name with a space in it would be offered as two words.
std::string search_names() {
  std::string names;
  for (const SearchKind kind : kSearchKinds) {
    if (!names.empty()) names += ' ';
    names += search_name(kind);
  }
  return names;
}

std::string algorithm_names() {
  std::string names;
  for (const Algorithm algorithm : kAlgorithms) {
    if (!names.empty()) names += ' ';
    names += algorithm_name(algorithm);
  }
  return names;
}

// `text` in single quotes for the shell.
std::string quoted(const std::string& text) {
  // A quote cannot be escaped inside single quotes, so it closes them, adds \' and opens them
  // again: it's becomes 'it'\''s'.
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The values of an option that has a few, separated by spaces.
std::string choices_of(const OptionInfo& option) {
  std::string choices;
  for (const std::string& choice : option.choices) choices += (choices.empty() ? "" : " ") + choice;
  return choices;
}

std::string bash(const std::vector<OptionInfo>& options) {
  // files, numbers and optional become case patterns joined by |, and cases holds finished arms.
  // The table must have an option for each of the three lists: an empty one would leave an arm
  // without a pattern, which is a syntax error in bash.
  std::string words, files, numbers, optional, cases;
  for (const OptionInfo& option : options) {
    words += (words.empty() ? "" : " ") + option.name;
    // An optional value is only taken after =, so the word after such an option is not its value.
    // Hence it stays out of the arms that look at the previous word.
    if (option.value_optional) {
      optional += (optional.empty() ? "" : "|") + option.name;
      continue;
    }
    if (option.value == OptionValue::kChoice) {
      // The choices go between single quotes as they are, so none may contain one.
      cases += "    " + option.name + ") COMPREPLY=($(compgen -W '" + choices_of(option) +
               "' -- \"$cur\")); return ;;\n";
    }
    if (option.value == OptionValue::kPdfFile) {
      // PDF names and the folders they may be in.
      cases += "    " + option.name + ") mapfile -t COMPREPLY < <(compgen -d -- \"$cur\"; "
               "compgen -f -X '!*.[pP][dD][fF]' -- \"$cur\"); return ;;\n";
    }
    // Every kind but kFile picks numbers here, but the test below lets only files and numbers be
    // added. Searches and algorithms add nothing, as the script names --search and --algorithm
    // itself.
    std::string& list = option.value == OptionValue::kFile ? files : numbers;
    if (option.value == OptionValue::kFile || option.value == OptionValue::kNumber) {
      list += (list.empty() ? "" : "|") + option.name;
    }
  }
  // For "--search=as", bash gives the words --search, = and as. prev is then =, so the script
  // takes the word two back, --search, and its arm completes "as". The search for -- stops before
  // the word being typed, so a -- still under the cursor does not yet turn everything into files.
  return "# bash completion for maze, made from its option table.\n"
         "_maze() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} equals= i\n"
         "  # After --, every word is a file, whatever it starts with.\n"
         "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "    if [[ ${COMP_WORDS[i]} == -- ]]; then\n"
         "      mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
         "      return\n"
         "    fi\n"
         "  done\n"
         "  # bash splits --search=astar at the =: the option is then two words back.\n"
         "  if [[ $prev == = && $COMP_CWORD -ge 2 ]]; then\n"
         "    prev=${COMP_WORDS[COMP_CWORD-2]} equals=1\n"
         "  elif [[ $cur == --*=* ]]; then\n"
         "    prev=${cur%%=*} equals=1\n"
         "    cur=${cur#*=}\n"
         "  elif [[ $cur == = ]]; then\n"
         "    cur= equals=1\n"
         "    prev=${COMP_WORDS[COMP_CWORD-1]}\n"
         "  fi\n"
         "  # A value that only follows =, such as a speed, is not completed.\n"
         "  if [[ $equals ]]; then\n"
         "    case $prev in " + optional + ") COMPREPLY=(); return ;; esac\n"
         "  fi\n"
         "  # File names a line each, so that one with spaces stays whole.\n"
         "  case $prev in\n"
         "    --search) COMPREPLY=($(compgen -W '" + search_names() + "' -- \"$cur\")); return ;;\n"
         "    --algorithm) COMPREPLY=($(compgen -W '" + algorithm_names() + "' -- \"$cur\")); return ;;\n" +
         cases +
         "    " + files + ") mapfile -t COMPREPLY < <(compgen -f -- \"$cur\"); return ;;\n"
         "    " + numbers + ") COMPREPLY=(); return ;;\n"
         "  esac\n"
         "  if [[ $cur == -* ]]; then\n"
         "    COMPREPLY=($(compgen -W '" + words + "' -- \"$cur\"))\n"
         "  else\n"
         "    mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
         "  fi\n"
         "}\n"
         "complete -o filenames -F _maze maze\n";
}

// A description for zsh's _arguments, where brackets and colons end it.
std::string zsh_description(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '[' || c == ']' || c == ':' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::string zsh(const std::vector<OptionInfo>& options) {
  std::string text = "#compdef maze\n# zsh completion for maze, made from its option table.\n"
                     "_arguments -s -S \\\n";
  for (const OptionInfo& option : options) {
    std::string argument = option.name;
    if (option.value_optional) {
      // "=-" takes the value only in the same word, after the =. A plain "=", below, also allows
      // it as the next word. A short option gets neither, and its value follows in the next word.
      argument += "=-";
    } else if (option.value != OptionValue::kNone && option.name.rfind("--", 0) == 0) {
      argument += "=";
    }
    argument += "[" + zsh_description(option.summary) + "]";
    switch (option.value) {
      case OptionValue::kFile:
        argument += ":file:_files";
        break;
      case OptionValue::kSearchName:
        argument += ":search:(" + search_names() + ")";
        break;
      case OptionValue::kAlgorithmName:
        argument += ":algorithm:(" + algorithm_names() + ")";
        break;
      case OptionValue::kChoice:
        argument += ":value:(" + choices_of(option) + ")";
        break;
      case OptionValue::kPdfFile:
        argument += ":PDF file:_files -g '*.(pdf|PDF)'";
        break;
      case OptionValue::kNumber:
        // The action is a single space: zsh shows the message "number" but offers no matches.
        argument += ":number: ";
        break;
      case OptionValue::kNone:
        break;
    }
    // The backslash carries the _arguments command on to the next line, so the entry for plain
    // files, which has none, must come last.
    text += "  " + quoted(argument) + " \\\n";
  }
  text += "  '*:maze file:_files'\n";
  return text;
}

std::string fish(const std::vector<OptionInfo>& options) {
  std::string text = "# fish completion for maze, made from its option table.\n";
  for (const OptionInfo& option : options) {
    std::string line = "complete -c maze";
    // fish wants names without dashes: --help gives "-l help" and -h gives "-s h".
    line += option.name.rfind("--", 0) == 0 ? " -l " + option.name.substr(2)
                                            : " -s " + option.name.substr(1);
    switch (option.value) {
      case OptionValue::kFile:
        line += " -r -F";
        break;
      case OptionValue::kSearchName:
        // -x is -r and -f together: a value is required, and files are not offered.
        line += " -x -a " + quoted(search_names());
        break;
      case OptionValue::kAlgorithmName:
        line += " -x -a " + quoted(algorithm_names());
        break;
      case OptionValue::kChoice:
        line += " -x -a " + quoted(choices_of(option));
        break;
      // The single quotes keep fish from running the substitution when the file is loaded; it runs
      // at each completion, on the word under the cursor. The pattern keeps paths that end in / or
      // .pdf in any case, with or without a tab and description after them.
      case OptionValue::kPdfFile:
        // PDF names and folders only (__fish_complete_suffix offers every file after them).
        line += " -r -f -a " +
                quoted(R"fish((__fish_complete_path (commandline -ct) | string match -r -- ".+(?:/|\.[pP][dD][fF])(?:\t.*)?\$"))fish");
        break;
      case OptionValue::kNumber:
        // With -x, fish would take the next word as the value, though the option may stand alone.
        if (!option.value_optional) line += " -x";
        break;
      case OptionValue::kNone:
        break;
    }
    line += " -d " + quoted(option.summary);
    text += line + "\n";
  }
  return text;
}

// False when the path cannot be opened, as when the directory does not exist: none is made here.
// Binary mode keeps line ends as \n on every platform.
bool write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::string directory = argv[1];
  // Every option is checked before anything is written, so one missing from --help leaves the old
  // completions as they were.
  const std::vector<OptionInfo> options = option_list();
  for (const OptionInfo& option : options) {
    // The description found is only tested for being there; the completions show option.summary.
    if (description_of(option.name).empty()) {
      std::fprintf(stderr, "%s: --help does not describe %s\n", argv[0], option.name.c_str());
      return 1;
    }
  }
  // The first failure stops the rest, and files written before it stay.
  const bool written = write_file(directory + "/maze", bash(options)) &&
                       write_file(directory + "/_maze", zsh(options)) &&
                       write_file(directory + "/maze.fish", fish(options));
  return written ? 0 : 1;
}
