// Runs the built program as a user would, but with no controlling terminal, so that its key
// wait returns at once.
#ifndef MAZE_TESTS_PROGRAM_RUNNER_H_
#define MAZE_TESTS_PROGRAM_RUNNER_H_

#include <string>
#include <vector>

struct ProgramRun {
  std::string output;  // everything written to standard output
  int exit_status;     // -1 when the program did not exit normally
};

// Starts `command` (the program, or a launcher and the program) in a session of its own with
// `input` as standard input. The environment is this process's without any locale variable,
// plus `environment` (NAME=value entries).
ProgramRun run_program(const std::vector<std::string>& command, const std::string& input,
                       const std::vector<std::string>& environment);

#endif  // MAZE_TESTS_PROGRAM_RUNNER_H_
