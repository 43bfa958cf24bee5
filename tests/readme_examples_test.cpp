// Every example of the manual's markdown files (README.md and every *.md of docs/) run as it
// is shown: its commands' output against the lines under them, the pictures they make against
// the pictures shown, and every picture shown either made by an example or named as drawn
// elsewhere. The examples are found by their markers (markdown_examples.h); each one run is
// listed.
//
//   readme_examples_test --program=PATH --root=REPOSITORY
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <regex>
#include <set>
#include <thread>

#include "example_pictures.h"
#include "markdown_examples.h"
#include "program_runner.h"

namespace {

std::string program_path;
std::filesystem::path root;

// The markdown files whose examples are run: those of the repository's root and of docs/.
std::vector<std::string> markdown_files() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    if (entry.path().extension() == ".md") files.push_back(entry.path().filename().string());
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "docs")) {
    if (entry.path().extension() == ".md") {
      files.push_back(std::filesystem::relative(entry.path(), root).string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A time's figure made any figure, in the shown lines and the output alike.
std::string without_times(const std::string& line) {
  static const std::regex kTime("用时 [0-9]+\\.[0-9]+"), kColumn(" +[0-9]+\\.[0-9]+$");
  return std::regex_replace(std::regex_replace(line, kTime, "用时 #"), kColumn, " #");
}

// Whether `text` is `pattern`, each `…` in it standing for any text.
bool line_matches(const std::string& pattern, const std::string& text) {
  const std::string any = "…";
  const size_t at = pattern.find(any);
  if (at == std::string::npos) return pattern == text;
  if (text.compare(0, at, pattern, 0, at) != 0) return false;
  const std::string rest = pattern.substr(at + any.size());
  for (size_t from = at; from <= text.size(); ++from) {
    if (line_matches(rest, text.substr(from))) return true;
  }
  return false;
}

// Whether the lines `text` (from `t`) are the lines `pattern` (from `p`), a line `…` standing
// for any lines.
bool lines_match(const std::vector<std::string>& pattern, size_t p,
                 const std::vector<std::string>& text, size_t t) {
  if (p == pattern.size()) return t == text.size();
  if (pattern[p] == "…") {
    for (size_t skip = t; skip <= text.size(); ++skip) {
      if (lines_match(pattern, p + 1, text, skip)) return true;
    }
    return false;
  }
  return t < text.size() && line_matches(pattern[p], text[t]) &&
         lines_match(pattern, p + 1, text, t + 1);
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "    " + line + "\n";
  return text;
}

// A command run as the manual shows it, by the shell in `folder`, `maze` the built program.
ProgramRun run_shell(const std::filesystem::path& folder, const std::string& command,
                     const std::string& input) {
  const std::string bin = std::filesystem::absolute(program_path).parent_path().string();
  const std::string script =
      "cd '" + folder.string() + "' && PATH='" + bin + "':\"$PATH\" && export PATH && " + command;
  return run_program({"/bin/sh", "-c", script}, input, {});
}

// What is wrong with `example` when it is run, or "".
std::string run_example(const MarkdownExample& example) {
  Folder folder;
  std::filesystem::copy(root / "docs", folder.path() / "docs",
                        std::filesystem::copy_options::recursive);
  const std::filesystem::path where = folder.path() / example.folder;
  for (const auto& [name, bytes] : example.files) {
    std::ofstream(where / name, std::ios::binary) << bytes;
  }
  for (const std::string& given : example.given) {
    const ProgramRun run = run_shell(where, given, "");
    if (run.exit_status != 0) return "`" + given + "` failed: " + run.errors;
  }
  std::string faults;
  for (const ShownRun& shown : example.runs) {
    const ProgramRun run = run_shell(where, shown.command, shown.input);
    std::string text = example.stream == "stderr" ? run.errors : run.output;
    if (example.stream == "both" && !run.errors.empty()) {
      if (!text.empty() && text.back() != '\n') text += '\n';
      text += run.errors;
    }
    std::vector<std::string> made = lines_of(text), pattern = shown.output;
    if (example.excerpt) {
      pattern.insert(pattern.begin(), "…");
      pattern.push_back("…");
    }
    if (example.times) {
      for (std::string& line : made) line = without_times(line);
      for (std::string& line : pattern) line = without_times(line);
    }
    if (example.status >= 0 && run.exit_status != example.status) {
      faults += "`" + shown.command + "` exits with " + std::to_string(run.exit_status) + ", not " +
                std::to_string(example.status) + "\n";
    }
    if (!lines_match(pattern, 0, made, 0)) {
      faults += "`" + shown.command + "` shows\n" + joined(shown.output) + "but gives (" +
                example.stream + ")\n" + joined(lines_of(text));
    }
  }
  for (const ShownPicture& picture : example.pictures) {
    std::string made_error, shown_error;
    const auto made = decode_frames((where / picture.made).string(), made_error);
    const auto shown = decode_frames((root / picture.shown).string(), shown_error);
    if (!made_error.empty() || !shown_error.empty()) {
      faults += made_error + shown_error + "\n";
      continue;
    }
    const std::string differs = compare_frames(made, shown, picture.tolerance_percent);
    if (!differs.empty())
      faults += picture.made + " against " + picture.shown + ": " + differs + "\n";
  }
  return faults;
}

std::string described(const MarkdownExample& example) {
  std::string text;
  for (const std::string& given : example.given) text += "given `" + given + "`; ";
  for (const ShownRun& run : example.runs) text += "`" + run.command + "`; ";
  for (const ShownPicture& picture : example.pictures) text += picture.shown + "; ";
  return text;
}

TEST(ReadmeExamples, EveryExampleGivesWhatItShows) {
  const MarkdownExamples found = find_examples(root.string(), markdown_files());
  for (const std::string& fault : found.faults) ADD_FAILURE() << fault;
  ASSERT_FALSE(found.examples.empty()) << "no example found";

  // Every picture shown is made by an example or named as drawn elsewhere.
  std::set<std::string> accounted(found.drawn_elsewhere.begin(), found.drawn_elsewhere.end());
  for (const MarkdownExample& example : found.examples) {
    for (const ShownPicture& picture : example.pictures) accounted.insert(picture.shown);
  }
  for (const auto& [path, place] : found.images) {
    EXPECT_TRUE(accounted.count(path))
        << place << ": " << path << " is made by no example and named as drawn by nothing";
  }
  for (const std::string& path : found.drawn_elsewhere) {
    EXPECT_TRUE(std::filesystem::exists(root / path)) << path << " (drawn elsewhere) is missing";
  }

  // Side by side: a few runs at a time, each example in a folder of its own.
  std::vector<std::string> faults(found.examples.size());
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w) {
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < found.examples.size();) {
        if (found.examples[i].unchecked.empty()) faults[i] = run_example(found.examples[i]);
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  size_t checked = 0;
  for (size_t i = 0; i < found.examples.size(); ++i) {
    const MarkdownExample& example = found.examples[i];
    if (!example.unchecked.empty()) {
      std::cout << "not checked  " << example.place << ": " << example.unchecked << "\n";
      continue;
    }
    ++checked;
    std::cout << (faults[i].empty() ? "as shown     " : "NOT AS SHOWN ") << example.place << ": "
              << described(example) << "\n";
    EXPECT_TRUE(faults[i].empty()) << example.place << ":\n" << faults[i];
  }
  std::cout << checked << " examples checked, " << found.examples.size() - checked
            << " not checked, " << found.images.size() << " pictures shown, "
            << found.drawn_elsewhere.size() << " of them drawn elsewhere\n";
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  program_path = argument_value(argc, argv, "--program");
  root = argument_value(argc, argv, "--root");
  if (program_path.empty() || root.empty()) {
    std::cerr << "usage: readme_examples_test --program=PATH --root=REPOSITORY\n";
    return 2;
  }
  return RUN_ALL_TESTS();
}
