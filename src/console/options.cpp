#include "console/options.h"

#include "console/grid_options.h"
#include "console/option_kinds.h"
#include "console/option_values.h"
#include "files/output_file.h"
#include "formats/pdf_file.h"

namespace {

// Sets the start or the target, `name` saying which.
template <std::optional<Cell> Options::*end>
std::optional<UsageError> set_cell(const char* name, const std::string& value, Options& options) {
  Cell cell;
  if (!parse_cell(value, cell)) {
    if (!parse_ring_cell(value, cell)) return UsageError{Text::kBadCell, std::string(name) + " " + value};
    if (options.ring_end.empty()) options.ring_end = std::string(name) + " " + value;
  }
  options.*end = cell;
  return std::nullopt;
}

// What the options set beyond Options itself, to check once all are read.
struct Seen {
  std::string gif_option;        // the first of --gif-frames and --gif-delay
  std::string generator_option;  // the first of --loops, --walls, --seed
  std::string dialogue_option;   // the first option or file that only the dialogue uses
  std::string not_for_editor;    // the first of those that the editor has no use for
  std::optional<MazeKind> kind;
  int percent = 0;
  std::optional<MazeRecipe> algorithm;  // --algorithm's choice
  std::string worksheet_option;  // the first of the worksheet's own options
  std::string search_option;     // --search or --shortest, which a worksheet of --generate takes
  std::string one_maze_option;   // the first of --picture, --gif, --animate
  std::optional<GridKind> grid;  // --grid's choice
  std::string rings;  // --generate's value when it was no RxC: maybe a circle's rings
  bool file = false;  // a file (or "-") was given
  std::string file_name;  // as given
};

using Apply = std::optional<UsageError> (*)(const std::string& value, Options&, Seen&);

// A value after "=" or as the next argument; or only after "=", and then it may be left out; or
// a value that is a word (a name among a few), taken as kValue is and in any letter case.
enum class Takes { kNothing, kValue, kOptionalValue, kWord };

struct OptionEntry {
  const char* name;
  // What the option does, in a few words for the shells' completions (UTF-8); --help says more.
  const char* summary;
  Takes takes;
  bool for_dialogue;   // refused with --generate unless `with_generator`
  bool for_generator;  // refused without it
  Apply apply;
  bool with_generator = false;  // a view of the dialogue that --generate has too
  bool for_worksheet = false;   // refused without --worksheet
};

std::optional<UsageError> set_percent(const char* name, MazeKind kind, const std::string& value,
                                      Seen& seen) {
  uint64_t percent;
  if (!parse_number(value, 100, percent)) return UsageError{Text::kBadPercent, value};
  if (seen.kind && *seen.kind != kind) return UsageError{Text::kLoopsWithWalls, name};
  if (kind == MazeKind::kWalls && seen.algorithm) return UsageError{Text::kAlgorithmWithWalls, name};
  seen.kind = kind;
  seen.percent = static_cast<int>(percent);
  return std::nullopt;
}

// Sets an option of the GIF, `name`, to a whole number from 1 to `max`; `refusal` otherwise.
template <int64_t Options::*field>
std::optional<UsageError> set_gif_number(const char* name, uint64_t max, Text refusal,
                                          const std::string& value, Options& options, Seen& seen) {
  uint64_t number;
  if (!parse_number(value, max, number) || number == 0) return UsageError{refusal, value};
  options.*field = static_cast<int64_t>(number);
  if (seen.gif_option.empty()) seen.gif_option = name;
  return std::nullopt;
}

// Sets a length on the page, `field`, to a number of millimetres from `least` to `most`
// hundredths; `refusal` otherwise.
template <std::optional<double> Options::*field>
std::optional<UsageError> set_millimetres(uint64_t least, uint64_t most, Text refusal,
                                          const std::string& value, Options& options) {
  double millimetres;
  if (!parse_millimetres(value, least, most, millimetres)) return UsageError{refusal, value};
  options.*field = millimetres;
  return std::nullopt;
}

// Sets the words `field` that a worksheet's pages show, once check_page_words takes them.
template <std::string Options::*field>
std::optional<UsageError> set_page_words(const char* name, const std::string& value,
                                         Options& options) {
  if (auto error = check_page_words(name, value)) return error;
  options.*field = value;
  return std::nullopt;
}

// What an option that takes no value sets.
template <bool Options::*flag>
std::optional<UsageError> set_flag(const std::string&, Options& options, Seen&) {
  options.*flag = true;
  return std::nullopt;
}

// Every option: its name, whether a value follows (after "=" or as the next argument), and
// what it sets.
const OptionEntry kOptions[] = {
    {"--draw", "在结束语之前把迷宫和路径画成文字", Takes::kNothing, true, false, set_flag<&Options::draw>},
    {"--picture", "把迷宫写成 PNG 或 SVG 图片", Takes::kValue, true, false,
     [](const std::string& file, Options& options, Seen&) -> std::optional<UsageError> {
       if (auto error = check_output_name("--picture", file)) return error;
       if (has_extension(file, kNotPictures)) return UsageError{Text::kPictureExtension, file};
       options.picture = file;
       return std::nullopt;
     },
     true},
    {"--overlay", "把答案画在读入的图片上，写成 PNG", Takes::kValue, true, false,
     [](const std::string& file, Options& options, Seen&) -> std::optional<UsageError> {
       if (auto error = check_output_name("--overlay", file)) return error;
       if (has_extension(file, kNotPng)) return UsageError{Text::kOverlayExtension, file};
       options.overlay = file;
       return std::nullopt;
     }},
    {"--gif", "把搜索（或迷宫的生成）写成 GIF 动图", Takes::kValue, true, false,
     [](const std::string& file, Options& options, Seen&) -> std::optional<UsageError> {
       if (auto error = check_output_name("--gif", file)) return error;
       if (has_extension(file, kNotGifs)) return UsageError{Text::kGifExtension, file};
       options.gif = file;
       return std::nullopt;
     },
     true},
    {"--gif-frames", "动图最多的帧数", Takes::kValue, true, false,
     [](const std::string& value, Options& options, Seen& seen) {
       return set_gif_number<&Options::gif_frames>("--gif-frames", 10000, Text::kBadGifFrames,
                                                   value, options, seen);
     },
     true},
    {"--gif-delay", "动图每帧的时长，单位为百分之一秒", Takes::kValue, true, false,
     [](const std::string& value, Options& options, Seen& seen) {
       return set_gif_number<&Options::gif_delay>("--gif-delay", 1000, Text::kBadGifDelay, value,
                                                  options, seen);
     },
     true},
    {"--worksheet", "把迷宫和答案写成可打印的 PDF 练习页", Takes::kValue, true, false,
     [](const std::string& file, Options& options, Seen&) -> std::optional<UsageError> {
       // "-" and a name of one of the program's own descriptors (/dev/stdout) are standard
       // output or that descriptor, which any name suits.
       if (file != "-") {
         if (auto error = check_output_name("--worksheet", file)) return error;
         if (!is_pdf_name(file) && own_descriptor_named(file) < 0) {
           return UsageError{Text::kWorksheetExtension, file};
         }
       }
       options.worksheet = file;
       return std::nullopt;
     },
     true},
    {"--count", "练习页上生成的迷宫个数", Takes::kValue, false, true,
     [](const std::string& value, Options& options, Seen&) -> std::optional<UsageError> {
       uint64_t count;
       if (!parse_number(value, 1000, count) || count == 0) return UsageError{Text::kBadCount, value};
       options.count = static_cast<int32_t>(count);
       return std::nullopt;
     },
     false, true},
    {"--per-page", "练习页每页的迷宫数", Takes::kValue, true, false,
     [](const std::string& value, Options& options, Seen&) -> std::optional<UsageError> {
       if (value != "1" && value != "2" && value != "4" && value != "6" && value != "9") {
         return UsageError{Text::kBadPerPage, value};
       }
       options.per_page = value[0] - '0';
       return std::nullopt;
     },
     true, true},
    {"--cell-mm", "练习页上格子的边长（毫米）", Takes::kValue, true, false,
     [](const std::string& value, Options& options, Seen&) {
       return set_millimetres<&Options::cell_mm>(kLeastCellHundredths, kMostCellHundredths,
                                                 Text::kBadCellMm, value, options);
     },
     true, true},
    {"--wall-mm", "练习页上墙的粗细（毫米）", Takes::kValue, true, false,
     [](const std::string& value, Options& options, Seen&) {
       return set_millimetres<&Options::wall_mm>(kLeastWallHundredths, kMostWallHundredths,
                                                 Text::kBadWallMm, value, options);
     },
     true, true},
    {"--landscape", "练习页横放", Takes::kNothing, true, false, set_flag<&Options::landscape>,
     true, true},
    {"--title", "练习页题目页顶上的标题", Takes::kValue, true, false,
     [](const std::string& value, Options& options, Seen&) {
       return set_page_words<&Options::title>("--title", value, options);
     },
     true, true},
    {"--note", "标题下的一行说明", Takes::kValue, true, false,
     [](const std::string& value, Options& options, Seen&) {
       return set_page_words<&Options::note>("--note", value, options);
     },
     true, true},
    {"--paper", "练习页的纸张：a3、a4、a5、letter、legal 或 tabloid", Takes::kWord, true, false,
     [](const std::string& value, Options& options, Seen&) -> std::optional<UsageError> {
       const std::optional<Paper> paper = paper_named(value);
       if (!paper) return UsageError{Text::kBadPaper, value};
       options.paper = paper;
       return std::nullopt;
     },
     true, true},
    {"--search", "搜索方式", Takes::kWord, true, false,
     [](const std::string& name, Options& options, Seen&) -> std::optional<UsageError> {
       if (name.empty()) return UsageError{Text::kMissingValue, "--search"};
       const std::optional<SearchKind> kind = search_named(name);
       if (!kind) return UsageError{Text::kBadSearch, name};
       options.search = *kind;
       options.search_chosen = true;
       return std::nullopt;
     }},
    // The breadth-first search's name from before there were others.
    {"--shortest", "广度优先，找最短路径", Takes::kNothing, true, false,
     [](const std::string&, Options& options, Seen&) -> std::optional<UsageError> {
       options.search = SearchKind::kBreadthFirst;
       options.search_chosen = true;
       return std::nullopt;
     }},
    {"--start", "搜索的起点（行,列）", Takes::kValue, true, false,
     [](const std::string& value, Options& options, Seen&) {
       return set_cell<&Options::start>("--start", value, options);
     }},
    {"--target", "搜索的终点（行,列）", Takes::kValue, true, false,
     [](const std::string& value, Options& options, Seen&) {
       return set_cell<&Options::target>("--target", value, options);
     }},
    {"--stats", "在标准错误上写出搜索的数字", Takes::kNothing, true, false, set_flag<&Options::stats>},
    {"--compare", "在同一迷宫上比较每种搜索", Takes::kNothing, true, false, set_flag<&Options::compare>},
    {"--animate", "在终端里一步一步演示搜索（或迷宫的生成）", Takes::kOptionalValue, true, false,
     [](const std::string& value, Options& options, Seen&) -> std::optional<UsageError> {
       // The default speed makes a 20 x 20 maze, a few hundred moves, a walk of ten or twenty
       // seconds: slow enough to follow each retreat.
       uint64_t speed = 25;
       if (value != "" && !parse_number(value, 1000000, speed)) {
         return UsageError{Text::kBadSpeed, value};
       }
       options.animate = static_cast<int64_t>(speed);
       return std::nullopt;
     },
     true},
    {"--edit", "在终端里编辑迷宫文件", Takes::kValue, false, false,
     [](const std::string& file, Options& options, Seen&) -> std::optional<UsageError> {
       if (file.empty()) return UsageError{Text::kMissingFile, "--edit"};
       // The editor writes back to the file it read, and standard input is no file to write:
       // "-" would be read from standard input and written to a new file named "-".
       if (file == "-") return UsageError{Text::kEditFromStandardInput, file};
       if (auto error = check_platform_name(file)) return error;
       options.edit = file;
       return std::nullopt;
     }},
    {"--generate", "生成随机迷宫（行x列，圆形为圈数）", Takes::kValue, false, false,
     [](const std::string& size, Options& options, Seen& seen) -> std::optional<UsageError> {
       if (options.rooms) return UsageError{Text::kRoomsWithGenerate, "--generate"};
       MazeRecipe recipe;
       seen.rings.clear();
       // A number alone may be a circle's rings: told once --grid is known.
       if (!parse_size(size, recipe)) {
         if (size.empty() || size.size() > 4 ||
             size.find_first_not_of("0123456789") != std::string::npos) {
           return UsageError{Text::kBadSize, size};
         }
         seen.rings = size;
       }
       options.generate = recipe;
       return std::nullopt;
     }},
    {"--rooms", "生成随机迷宫，大小按房间数（行x列）", Takes::kValue, false, false,
     [](const std::string& size, Options& options, Seen&) -> std::optional<UsageError> {
       // Two sizes would leave one of them unheeded.
       if (options.generate && !options.rooms) {
         return UsageError{Text::kRoomsWithGenerate, "--rooms"};
       }
       MazeRecipe recipe;
       if (!parse_rooms(size, recipe)) return UsageError{Text::kBadRooms, size};
       options.generate = recipe;
       options.rooms = true;
       return std::nullopt;
     }},
    {"--grid", "生成的迷宫的网格：square、circle、hex 或 triangle", Takes::kWord, false, true,
     [](const std::string& value, Options&, Seen& seen) -> std::optional<UsageError> {
       const std::optional<GridKind> grid = grid_named(value);
       if (!grid) return UsageError{Text::kBadGrid, value};
       seen.grid = grid;
       return std::nullopt;
     }},
    {"--loops", "打通墙的百分比，迷宫有回路", Takes::kValue, false, true,
     [](const std::string& value, Options&, Seen& seen) {
       return set_percent("--loops", MazeKind::kLoops, value, seen);
     }},
    {"--walls", "随机不可走的格的百分比", Takes::kValue, false, true,
     [](const std::string& value, Options&, Seen& seen) {
       return set_percent("--walls", MazeKind::kWalls, value, seen);
     }},
    {"--seed", "随机种子，同样的种子生成同样的迷宫", Takes::kValue, false, true,
     [](const std::string& value, Options& options, Seen&) -> std::optional<UsageError> {
       uint64_t seed;
       if (!parse_number(value, UINT64_MAX, seed)) return UsageError{Text::kBadSeed, value};
       options.seed = seed;
       return std::nullopt;
     }},
    {"--algorithm", "生成迷宫的算法", Takes::kWord, false, true,
     [](const std::string& name, Options&, Seen& seen) -> std::optional<UsageError> {
       if (name.empty()) return UsageError{Text::kMissingValue, "--algorithm"};
       MazeRecipe recipe;
       if (!parse_algorithm(name, recipe)) return UsageError{Text::kBadAlgorithm, name};
       if (seen.kind == MazeKind::kWalls) return UsageError{Text::kAlgorithmWithWalls, "--algorithm"};
       seen.algorithm = recipe;
       return std::nullopt;
     }},
    {"--mask", "按图片或文字画的形状生成迷宫", Takes::kValue, false, true,
     [](const std::string& file, Options& options, Seen&) -> std::optional<UsageError> {
       if (file.empty()) return UsageError{Text::kMissingFile, "--mask"};
       options.mask = file;
       return std::nullopt;
     }},
    {"--ends", "生成的迷宫的起点和终点：corners 或 farthest", Takes::kWord, false, true,
     [](const std::string& value, Options& options, Seen&) -> std::optional<UsageError> {
       if (value != "corners" && value != "farthest") return UsageError{Text::kBadEnds, value};
       options.farthest_ends = value == "farthest";
       return std::nullopt;
     }},
    {"--measure", "在标准错误上写出迷宫的纹理", Takes::kNothing, false, false,
     set_flag<&Options::measure>},
    {"--help", "显示帮助并退出", Takes::kNothing, false, false, set_flag<&Options::help>},
    {"-h", "显示帮助并退出", Takes::kNothing, false, false, set_flag<&Options::help>},
    {"--version", "显示版本并退出", Takes::kNothing, false, false, set_flag<&Options::version>},
};

// The options of the dialogue that the editor takes too: they choose the search, its start and
// target, and the speed of the animation it plays.
bool for_editor(const std::string& name) {
  return name == "--search" || name == "--shortest" || name == "--animate" || name == "--start" ||
         name == "--target";
}

const OptionEntry* find_option(const std::string& name) {
  for (const OptionEntry& entry : kOptions) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

}  // namespace

std::vector<OptionInfo> option_list() {
  std::vector<OptionInfo> options;
  for (const OptionEntry& entry : kOptions) {
    const std::string name = entry.name;
    const OptionValue value = entry.takes == Takes::kNothing ? OptionValue::kNone : value_kind(name);
    options.push_back(
        {name, value, entry.takes == Takes::kOptionalValue, entry.summary, value_choices(name)});
  }
  return options;
}

std::optional<UsageError> parse_options(const std::vector<std::string>& arguments,
                                        Options& options) {
  Seen seen;
  bool options_ended = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A file: after "--", "-" (standard input), or anything that does not start with "-".
    if (options_ended || argument == "-" || argument.empty() || argument[0] != '-') {
      if (seen.file) return UsageError{Text::kExtraOperand, argument};
      seen.file = true;
      seen.file_name = argument;
      if (argument != "-") options.input = argument;
      if (seen.dialogue_option.empty()) seen.dialogue_option = argument;
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    const size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const OptionEntry* option = find_option(name);
    if (option == nullptr) return UsageError{Text::kUnknownArgument, argument};
    std::string value;
    if (option->takes == Takes::kNothing) {
      if (equals != std::string::npos) return UsageError{Text::kValueNotTaken, argument};
    } else if (option->takes == Takes::kOptionalValue) {
      if (equals != std::string::npos) {
        value = argument.substr(equals + 1);
        // Left out, the value takes its default; "=" promises one.
        if (value.empty()) return UsageError{Text::kMissingValue, name};
      }
    } else if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next argument is the value, whatever it looks like.
      value = arguments[++i];
    } else {
      const bool file = name == "--picture" || name == "--edit" || name == "--gif" ||
                        name == "--worksheet" || name == "--mask";
      return UsageError{file ? Text::kMissingFile : Text::kMissingValue, name};
    }
    // One rule for every word: its letters in lower case, as the names are written. A refusal
    // names the value as it was typed.
    const std::string typed = value;
    if (option->takes == Takes::kWord) value = lower_case(value);
    if (auto error = option->apply(value, options, seen)) {
      if (error->argument == value) error->argument = typed;
      return error;
    }
    if (option->for_generator && seen.generator_option.empty()) seen.generator_option = name;
    if (option->for_worksheet && seen.worksheet_option.empty()) seen.worksheet_option = name;
    // A worksheet of generated mazes draws the answers of the search it names.
    const bool search = name == "--search" || name == "--shortest";
    if (search && seen.search_option.empty()) seen.search_option = name;
    if (option->for_dialogue && !option->with_generator && !search &&
        seen.dialogue_option.empty()) {
      seen.dialogue_option = name;
    }
    if ((name == "--picture" || name == "--gif" || name == "--animate") &&
        seen.one_maze_option.empty()) {
      seen.one_maze_option = name;
    }
    if ((option->for_dialogue || name == "--measure") && !for_editor(name) &&
        seen.not_for_editor.empty()) {
      seen.not_for_editor = name;
    }
  }
  if (options.help || options.version) return std::nullopt;
  // Only a circle read from FILE has a ring that long.
  if (!options.ring_end.empty() && (options.edit || !options.input)) {
    return UsageError{Text::kBadCell, options.ring_end};
  }
  if (options.edit) {
    if (!seen.not_for_editor.empty()) return UsageError{Text::kNotWithEdit, seen.not_for_editor};
    // The editor's file is --edit's: another, "-" too, is one too many.
    if (seen.file) return UsageError{Text::kExtraOperand, seen.file_name};
  } else if (options.generate && !seen.dialogue_option.empty()) {
    return UsageError{Text::kNotWithGenerate, seen.dialogue_option};
  } else if (options.generate && !options.worksheet && !seen.search_option.empty()) {
    return UsageError{Text::kNotWithGenerate, seen.search_option};
  }
  if (!options.generate && !seen.generator_option.empty()) {
    return UsageError{Text::kNeedsGenerate, seen.generator_option};
  }
  if (options.generate) {
    options.generate->kind = seen.kind.value_or(MazeKind::kPerfect);
    options.generate->percent = seen.percent;
    if (seen.algorithm) {
      options.generate->algorithm = seen.algorithm->algorithm;
      options.generate->newest_percent = seen.algorithm->newest_percent;
    }
    // A shape takes the algorithms that grow over any rooms: not those of rows and columns, nor
    // cells blocked one by one.
    if (options.mask && options.generate->kind == MazeKind::kWalls) {
      return UsageError{Text::kMaskAlgorithm, "--walls"};
    }
    if (options.mask && !takes_shape(options.generate->algorithm)) {
      return UsageError{Text::kMaskAlgorithm, algorithm_name(options.generate->algorithm)};
    }
    // The views draw square cells only, for now.
    const std::vector<std::pair<bool, const char*>> views = {
        {options.picture.has_value(), "--picture"}, {options.gif.has_value(), "--gif"},
        {options.animate.has_value(), "--animate"}, {options.worksheet.has_value(), "--worksheet"},
        {options.edit.has_value(), "--edit"},       {options.mask.has_value(), "--mask"},
        {options.measure, "--measure"},             {options.farthest_ends, "--ends"},
        {options.rooms, "--rooms"}};
    if (auto error = take_grid(seen.grid, seen.rings, views, *options.generate)) return error;
  }
  if (!options.gif && !seen.gif_option.empty()) return UsageError{Text::kNeedsGif, seen.gif_option};
  if (!options.worksheet && !seen.worksheet_option.empty()) {
    return UsageError{Text::kNeedsWorksheet, seen.worksheet_option};
  }
  // Pictures, GIFs and the animation are of one maze.
  if (options.count > 1 && !seen.one_maze_option.empty()) {
    return UsageError{Text::kNotWithCount, seen.one_maze_option};
  }
  // The answer goes onto the picture the maze was read from: FILE must be one (told once read).
  if (options.overlay && !options.input) return UsageError{Text::kOverlayNeedsPicture, "--overlay"};
  return std::nullopt;
}
