// Runs the built program as a user would, but with no controlling terminal, so that its key
// wait returns at once.
#ifndef MAZE_TESTS_PROGRAM_RUNNER_H_
#define MAZE_TESTS_PROGRAM_RUNNER_H_

#include <stdlib.h>
#include <sys/types.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct ProgramRun {
  std::string output;  // everything written to standard output
  std::string errors;  // everything written to standard error
  int exit_status;     // -1 when the program did not exit normally
  int signal;          // the signal that ended it, else 0
};

// Standard streams other than the usual ones, for runs that meet a failure.
struct Streams {
  static constexpr int kClosed = -2;
  int input = -1;   // a descriptor to be standard input instead of a file that holds `input`
  int output = -1;  // a descriptor to be standard output (or kClosed) instead of a pipe
  int errors = -1;  // a descriptor to be standard error (or kClosed) instead of a file; the
                    // run's `errors` are then empty
};

// No test expects more output than this, nor a run longer than this: beyond either the program
// has run away, and run_program kills it and fails the test.
constexpr size_t kMaxOutputBytes = 64u << 20;
constexpr int kMaxRunSeconds = 120;

// Starts `command` (the program, or a launcher and the program) in a session of its own with
// `input` as standard input. The environment is this process's without any locale variable,
// plus `environment` (NAME=value entries). Signals that this process ignores stay ignored.
// A run that writes more than kMaxOutputBytes or lasts longer than kMaxRunSeconds is killed
// (SIGKILL) and fails the current test with a message that says which.
// `started`, when given, is told the program's process id once it runs.
ProgramRun run_program(const std::vector<std::string>& command, const std::string& input,
                       const std::vector<std::string>& environment, const Streams& streams = {},
                       const std::function<void(pid_t)>& started = {});

// The value of the argument `--NAME=VALUE` in argv (`name` given as "--NAME"), or "" when there
// is none; the last one counts.
std::string argument_value(int argc, char** argv, const std::string& name);

// Runs `program` with `arguments`, no input, and the locale C.UTF-8 (the program's texts in
// UTF-8), as run_program does.
ProgramRun run_in_utf8(const std::string& program, std::vector<std::string> arguments);

// Writes `bytes` to the file at `path` as they are (no line ends changed), replacing it.
void write_file(const std::string& path, const std::string& bytes);

// The start of an end-to-end test's main: GoogleTest takes its own arguments, then the program
// to test is read from `--program=PATH` into `*program` and, where `windows_program` is given,
// the Windows program from `--windows-program=PATH` (empty when there is none). Returns false,
// with the usage line on standard error, when no program is named: main then returns 2.
bool read_program_arguments(int argc, char** argv, std::string* program,
                            std::string* windows_program = nullptr);

// The bytes of a file; empty when it cannot be read (a stored case's optional files).
std::string read_file(const std::string& path);

// `gbk` (the Windows program's lines under Wine, its console's code page 936) in UTF-8, each
// line's CR left out; "?" where it is no GBK.
std::string from_gbk(const std::string& gbk);

// A folder of its own for each test, removed afterwards.
class Folder {
 public:
  Folder() {
    char name[] = "/tmp/maze-test-XXXXXX";
    path_ = mkdtemp(name);
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

#endif  // MAZE_TESTS_PROGRAM_RUNNER_H_
