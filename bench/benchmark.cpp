// Times the program on five full-size mazes against a floor that only reads the input and
// writes as many bytes as the program does, and checks every answer.
//   maze_benchmark PROGRAM FLOOR [RUNS]
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numeric>
#include <png.h>
#include <random>
#include <sstream>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scan/maze_files.h"

extern char** environ;

namespace {

constexpr int kSide = 1000;

// true: blocked; indexed [row - 1][column - 1].
using Grid = std::vector<std::vector<bool>>;

Grid open_grid() { return Grid(kSide, std::vector<bool>(kSide, false)); }

Grid target_blocked() {
  Grid grid = open_grid();
  grid[kSide - 1][kSide - 1] = true;
  return grid;
}

Grid random_walls() {
  Grid grid = open_grid();
  std::mt19937 random(1);  // a seed that joins the start and the target
  std::bernoulli_distribution wall(0.3);
  for (auto& row : grid) {
    for (size_t c = 0; c < row.size(); ++c) row[c] = wall(random);
  }
  grid[0][0] = grid[kSide - 1][kSide - 1] = false;
  return grid;
}

// Right of the start, a region of rows 1..998 and columns 3..1000 (and the cell (1,2)), sealed
// by column 2 and row 999; the way to the target runs down column 1 and along row 1000.
Grid sealed_region() {
  Grid grid = open_grid();
  for (int r = 2; r <= kSide - 1; ++r) grid[r - 1][1] = true;
  for (int c = 2; c <= kSide; ++c) grid[kSide - 2][c - 1] = true;
  return grid;
}

// A random spanning tree (Kruskal) of the cells at odd rows and columns, corridors one cell
// wide, joined to the target through (999,1000).
Grid spanning_tree() {
  Grid grid(kSide, std::vector<bool>(kSide, true));
  const int nodes = kSide / 2;
  std::vector<int> parent(nodes * nodes);
  std::iota(parent.begin(), parent.end(), 0);
  auto find = [&](int x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  };
  struct Edge {
    int from, to;
  };
  std::vector<Edge> edges;
  for (int r = 0; r < nodes; ++r) {
    for (int c = 0; c < nodes; ++c) {
      grid[2 * r][2 * c] = false;
      if (c + 1 < nodes) edges.push_back({r * nodes + c, r * nodes + c + 1});
      if (r + 1 < nodes) edges.push_back({r * nodes + c, (r + 1) * nodes + c});
    }
  }
  std::mt19937 random(5);
  std::shuffle(edges.begin(), edges.end(), random);
  for (const Edge& edge : edges) {
    const int a = find(edge.from), b = find(edge.to);
    if (a == b) continue;
    parent[a] = b;
    const int row = (edge.from / nodes) + (edge.to / nodes);  // 0-based row of the wall
    const int column = (edge.from % nodes) + (edge.to % nodes);
    grid[row][column] = false;
  }
  grid[kSide - 2][kSide - 1] = grid[kSide - 1][kSide - 1] = false;
  return grid;
}

std::string maze_input(const Grid& grid) {
  std::string input = std::to_string(kSide) + " " + std::to_string(kSide) + "\n";
  for (const auto& row : grid) {
    for (size_t c = 0; c < row.size(); ++c) {
      input += row[c] ? '1' : '0';
      input += c + 1 == row.size() ? '\n' : ' ';
    }
  }
  return input;
}

struct Run {
  double seconds;
  double peak_mib;
  std::string output;
};

// Runs `command` with `input_path` as standard input and its output into `result`, through
// this program started again as a measurer: a process forked from this one would count this
// one's memory in its peak until its exec.
Run run(const std::string& self, const std::vector<std::string>& command,
        const std::string& input_path, const std::string& errors_path = "") {
  std::vector<std::string> arguments = {self, "--measure"};
  arguments.insert(arguments.end(), command.begin(), command.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int out[2], figures[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(figures, O_CLOEXEC) != 0) std::exit(1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, figures[1], 3);
  if (!errors_path.empty()) {
    posix_spawn_file_actions_addopen(&actions, 2, errors_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);  // no terminal: no key wait
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", argv[0]);
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(out[1]);
  close(figures[1]);
  Run result{0, 0, {}};
  static char buffer[1 << 16];
  ssize_t count;
  while ((count = read(out[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, count);
  close(out[0]);
  char text[128] = {};
  const ssize_t length = read(figures[0], text, sizeof text - 1);
  close(figures[0]);
  int status;
  waitpid(pid, &status, 0);
  long peak_kib = 0;
  if (length <= 0 || std::sscanf(text, "%lf %ld", &result.seconds, &peak_kib) != 2 ||
      !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s did not exit with 0\n", command[0].c_str());
    std::exit(1);
  }
  result.peak_mib = peak_kib / 1024.0;
  return result;
}

// The measurer: runs argv[0] with the standard streams it was given, and writes its wall time
// in seconds and peak resident memory in KiB to descriptor 3. Exits 0 only if the program did.
int measure(char** argv) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(3);
    execv(argv[0], argv);
    _exit(127);
  }
  int status;
  rusage usage;
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return 1;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  dprintf(3, "%.6f %ld\n", seconds, usage.ru_maxrss);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

// How many open cells the start reaches, for the answer column.
long reachable_from_start(const Grid& grid) {
  std::vector<std::vector<bool>> seen(kSide, std::vector<bool>(kSide, false));
  std::vector<std::pair<int, int>> stack = {{0, 0}};
  seen[0][0] = true;
  long count = 0;
  while (!stack.empty()) {
    const auto [row, column] = stack.back();
    stack.pop_back();
    ++count;
    const int steps[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    for (const auto& step : steps) {
      const int r = row + step[0], c = column + step[1];
      if (r < 0 || r >= kSide || c < 0 || c >= kSide || seen[r][c] || grid[r][c]) continue;
      seen[r][c] = true;
      stack.push_back({r, c});
    }
  }
  return count;
}

// Checks a report: from (1,1) to (1000,1000) in unit steps through cells typed open (the
// start aside), no cell twice. Returns the number of cells, 0 for "no path", -1 if wrong.
long check_output(const std::string& output, const Grid& grid) {
  const std::string head = "输入迷宫（0可走，1不可走）：\n";
  const size_t begin = output.find(head);
  if (begin == std::string::npos) return -1;
  const std::string rest = output.substr(begin + head.size());
  if (rest.rfind("没有可走的路径!\n", 0) == 0) return 0;
  // A wall follower that came round to where it had been: no path found, a loop.
  if (rest.rfind("沿墙走了 ", 0) == 0) return -2;
  std::vector<std::vector<bool>> seen(kSide, std::vector<bool>(kSide, false));
  long cells = 0;
  long last_row = 0, last_column = 0;
  const char* p = rest.c_str();
  for (;;) {
    // Read by hand: sscanf measures the whole rest of the report at every call, which for a
    // million cells takes minutes.
    char* end;
    if (*p != '(') return -1;
    const long row = std::strtol(p + 1, &end, 10);
    if (*end != ',') return -1;
    const long column = std::strtol(end + 1, &end, 10);
    if (*end != ')') return -1;
    p = end + 1;
    if (row < 1 || row > kSide || column < 1 || column > kSide) return -1;
    if (cells == 0 ? (row != 1 || column != 1)
                   : std::abs(row - last_row) + std::abs(column - last_column) != 1 ||
                         grid[row - 1][column - 1]) {
      return -1;
    }
    if (seen[row - 1][column - 1]) return -1;
    seen[row - 1][column - 1] = true;
    ++cells;
    last_row = row;
    last_column = column;
    if (std::strncmp(p, "->", 2) != 0) break;
    p += 2;
  }
  if (last_row != kSide || last_column != kSide || *p != '\n') return -1;
  return cells;
}

// The search's own milliseconds, and the cells it entered or reached, from the --stats line in
// the file at `path`; the cells are -1 when there is no such line.
std::pair<double, long> search_figures(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {0, -1};
  char line[512] = {};
  const size_t length = std::fread(line, 1, sizeof line - 1, file);
  std::fclose(file);
  const std::string text(line, length);
  size_t cells_at = text.find("走过 ");
  if (cells_at == std::string::npos) cells_at = text.find("到达 ");
  const size_t time_at = text.find("用时 ");
  if (cells_at == std::string::npos || time_at == std::string::npos) return {0, -1};
  return {std::strtod(text.c_str() + time_at + std::strlen("用时 "), nullptr),
          std::strtol(text.c_str() + cells_at + std::strlen("走过 "), nullptr, 10)};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Animation {
  double seconds = 0;  // from the first frame to the final one
  long moves = 0;
  size_t bytes = 0;  // written on the full screen
  bool ended = false;
};

// Starts `program ARGUMENTS` on the maze at `input_path` with standard output on a
// pseudo-terminal of 80 x 24, as a user in a terminal would; returns its pid and sets `*master`
// to the terminal's other side, or returns -1.
pid_t start_in_terminal(const std::string& program, std::vector<std::string> arguments,
                        const std::string& input_path, int* master) {
  int slave;
  winsize size = {24, 80, 0, 0};
  if (openpty(master, &slave, nullptr, nullptr, &size) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    const int input = open(input_path.c_str(), O_RDONLY);
    dup2(input, 0);
    dup2(slave, 1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(*master);
    setenv("TERM", "xterm", 1);
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(slave);
  return pid;
}

// Runs `program --animate=SPEED` on the maze at `input_path` through a terminal, answering the
// final frame and the closing text with a key each.
Animation animate_through_terminal(const std::string& program, long speed,
                                   const std::string& input_path) {
  Animation result;
  int master;
  const pid_t pid =
      start_in_terminal(program, {"--animate=" + std::to_string(speed)}, input_path, &master);
  if (pid < 0) return result;
  const std::string take = "\x1b[?1049h", leave = "\x1b[?1049l";
  const std::string ended = "\xe6\x90\x9c\xe7\xb4\xa2\xe7\xbb\x93\xe6\x9d\x9f";    // 搜索结束
  const std::string closing = "\xe6\x8c\x89\xe4\xbb\xbb\xe6\x84\x8f\xe9\x94\xae";  // 按任意键
  std::string seen;         // the output so far, without what a frame rewrites over and over
  std::string status_tail;  // the last bytes of the full screen, for a status line cut in two
  std::chrono::steady_clock::time_point start, end;
  bool on_screen = false, left = false;
  char buffer[65536];
  for (;;) {
    pollfd readable = {master, POLLIN, 0};
    const bool ready = poll(&readable, 1, 100) > 0;
    if (ready) {
      const ssize_t count = read(master, buffer, sizeof buffer);
      if (count <= 0) break;  // the program has gone and the terminal with it
      std::string_view bytes(buffer, static_cast<size_t>(count));
      if (!on_screen) {
        const size_t at = bytes.find(take);
        if (at != std::string_view::npos) {
          on_screen = true;
          start = std::chrono::steady_clock::now();
          bytes.remove_prefix(at);
        }
      }
      if (on_screen && !left) {
        const size_t at = bytes.find(leave);
        result.bytes += at == std::string_view::npos ? bytes.size() : at;
        if (at != std::string_view::npos) left = true;
        // The last status line says how many moves there were: "第 made/moves 步".
        status_tail.append(bytes.substr(0, at == std::string_view::npos ? bytes.size() : at));
        for (size_t from = 0; (from = status_tail.find("/", from)) != std::string::npos; ++from) {
          const size_t end = status_tail.find_first_not_of("0123456789", from + 1);
          if (end != std::string::npos && end > from + 1 && status_tail[end] == ' ') {
            result.moves = std::atol(status_tail.c_str() + from + 1);
          }
        }
        if (status_tail.size() > 64) status_tail.erase(0, status_tail.size() - 64);
      }
      seen.append(bytes.substr(0, std::min<size_t>(bytes.size(), 4096)));
      if (seen.size() > 65536) seen.erase(0, seen.size() - 4096);
      if (!result.ended && seen.find(ended) != std::string::npos) {
        result.ended = true;
        end = std::chrono::steady_clock::now();
      }
    }
    // A key for the final frame, then for the closing text, until the program has gone.
    if ((result.ended && !left) || (left && seen.find(closing) != std::string::npos)) {
      if (write(master, "x", 1) < 0) break;
    }
    int status;
    if (!ready && waitpid(pid, &status, WNOHANG) == pid) break;
  }
  close(master);
  waitpid(pid, nullptr, 0);
  result.seconds = std::chrono::duration<double>(end - start).count();
  return result;
}

struct Jump {
  double seconds = 0;  // from the key to the frame's last byte
  size_t bytes = 0;
  bool shown = false;
};

// Reads the terminal's output from `master` until it holds `marker`, at most five seconds.
Jump read_frame(int master, const std::string& marker,
                std::chrono::steady_clock::time_point since) {
  Jump jump;
  std::string seen;
  char buffer[65536];
  while (std::chrono::steady_clock::now() - since < std::chrono::seconds(5)) {
    pollfd readable = {master, POLLIN, 0};
    if (poll(&readable, 1, 100) <= 0) continue;
    const ssize_t count = read(master, buffer, sizeof buffer);
    if (count <= 0) break;
    jump.bytes += static_cast<size_t>(count);
    seen.append(buffer, static_cast<size_t>(count));
    if (seen.find(marker) != std::string::npos) {
      jump.shown = true;
      break;
    }
    if (seen.size() > 4096) seen.erase(0, seen.size() - 256);
  }
  jump.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
  return jump;
}

// Starts the animation paused on the maze at `input_path` in a terminal of 80 x 24 and presses
// End, Home and End, each once the frame before is shown; `jumps` gets their times and bytes.
void jump_through_terminal(const std::string& program, const std::string& input_path,
                           Jump jumps[3]) {
  int master;
  const pid_t pid = start_in_terminal(program, {"--animate=0"}, input_path, &master);
  if (pid < 0) return;
  // Each frame ends with its keys line: the final frame's ends "any other key leaves", that of
  // the start "q finishes".
  const std::string final_frame = "\xe7\xa6\xbb\xe5\xbc\x80\x1b[K";  // 离开
  const std::string other_frame = "\xe7\xbb\x93\xe6\x9d\x9f\x1b[K";  // 结束
  const std::string end_key = "\x1b[F", home_key = "\x1b[H";
  if (read_frame(master, other_frame, std::chrono::steady_clock::now()).shown) {
    const std::string* keys[3] = {&end_key, &home_key, &end_key};
    const std::string* frames[3] = {&final_frame, &other_frame, &final_frame};
    for (int i = 0; i < 3; ++i) {
      const auto pressed = std::chrono::steady_clock::now();
      if (write(master, keys[i]->data(), keys[i]->size()) < 0) break;
      jumps[i] = read_frame(master, *frames[i], pressed);
      if (!jumps[i].shown) break;
    }
  }
  kill(pid, SIGTERM);
  close(master);
  waitpid(pid, nullptr, 0);
}

// Edits a new 1000 x 1000 maze in a terminal of 80 x 24: `rounds` times j, l and space (a move
// down, a move right, a toggle), sent at once, until the status line shows where they lead;
// then q and n, so that nothing is written. Returns the time the keys took and the bytes
// written for them in `jump`.
Jump edit_through_terminal(const std::string& program, const std::string& file, int rounds) {
  Jump keys;
  int master;
  const pid_t pid =
      start_in_terminal(program, {"--edit=" + file, "--generate=1000x1000"}, "/dev/null", &master);
  if (pid < 0) return keys;
  // The status line of a new maze at its first cell, then of the cell the keys lead to.
  const std::string first = "\xe7\xac\xac 1 \xe8\xa1\x8c\xe7\xac\xac 1 \xe5\x88\x97";
  const std::string cell = std::to_string(rounds + 1);
  const std::string last =
      "\xe7\xac\xac " + cell + " \xe8\xa1\x8c\xe7\xac\xac " + cell + " \xe5\x88\x97";
  if (read_frame(master, first, std::chrono::steady_clock::now()).shown) {
    std::string typed;
    for (int i = 0; i < rounds; ++i) typed += "jl ";
    const auto pressed = std::chrono::steady_clock::now();
    if (write(master, typed.data(), typed.size()) == static_cast<ssize_t>(typed.size())) {
      keys = read_frame(master, last, pressed);
    }
    if (write(master, "qn", 2) < 0) keys.shown = false;
  }
  kill(pid, SIGTERM);
  close(master);
  waitpid(pid, nullptr, 0);
  return keys;
}

}  // namespace

// Making a 1000x1000 maze on the hexagons and the triangles against the square's, by the same
// algorithms: the square's 1000x1000 cells hold 500x500 rooms, the others a million cells each,
// so the figures a cell are given too.
void grid_table(const char* self, const std::string& program, int runs) {
  std::printf("\n%-24s %10s %10s %10s %12s %12s\n", "grid 1000x1000", "square s", "hex s",
              "triangle s", "hex ÷ square", "a cell ÷");
  for (const char* algorithm : {"wilson", "backtracker", "kruskal", "prim"}) {
    std::vector<double> seconds[3];
    const char* grids[] = {"square", "hex", "triangle"};
    for (int i = 0; i < runs; ++i) {
      for (int g = 0; g < 3; ++g) {
        seconds[g].push_back(run(self, {program, "--grid", grids[g], "--generate", "1000x1000",
                                        "--algorithm", algorithm, "--seed", "1"},
                                 "/dev/null")
                                 .seconds);
      }
    }
    const double square = median(seconds[0]), hex = median(seconds[1]);
    std::printf("%-24s %10.4f %10.4f %10.4f %12.2f %12.2f\n", algorithm, square, hex,
                median(seconds[2]), hex / square, hex / square / 4);
  }
}

// Making a maze with each algorithm against reading and solving the same maze, with the share of
// dead-end rooms that --measure gives; with `other` (another build), its making of each beside
// this one's, their runs taken in turn.
void generator_table(const char* self, const std::string& program, int runs,
                     const std::string& other, const char* directory) {
  const std::string generated_path = std::string(directory) + "/generated.txt";
  std::printf("\n%-24s %10s %9s %10s %7s %10s", "generate 1000x1000", "make s", "make MiB",
              "solve s", "ratio", "dead ends");
  if (!other.empty()) std::printf(" %10s %7s", "other s", "÷ other");
  std::printf("\n");
  for (const char* algorithm : {"wilson", "aldous-broder", "backtracker", "hunt-and-kill",
                                "kruskal", "prim", "eller", "sidewinder", "binary-tree",
                                "growing-tree", "recursive-division"}) {
    const std::vector<std::string> command = {program, "--generate", "1000x1000", "--algorithm",
                                              algorithm, "--seed", "1"};
    std::vector<double> generate_seconds, generate_mib, solve_seconds, other_seconds;
    std::string dead_ends;
    for (int i = 0; i < runs; ++i) {
      const Run made = run(self, command, "/dev/null");
      generate_seconds.push_back(made.seconds);
      generate_mib.push_back(made.peak_mib);
      FILE* file = std::fopen(generated_path.c_str(), "wb");
      std::fwrite(made.output.data(), 1, made.output.size(), file);
      std::fclose(file);
      solve_seconds.push_back(run(self, {program}, generated_path).seconds);
      if (!other.empty()) {
        std::vector<std::string> other_command = command;
        other_command[0] = other;
        const Run theirs = run(self, other_command, "/dev/null");
        if (theirs.output != made.output) std::printf("%s: other bytes from %s\n", algorithm, other.c_str());
        other_seconds.push_back(theirs.seconds);
      }
    }
    // The texture line's last figure: "...占 29.5%".
    const std::string errors_path = std::string(directory) + "/errors.txt";
    run(self, {program, "--measure"}, generated_path, errors_path);
    std::ifstream errors(errors_path);
    const std::string line((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
    std::remove(errors_path.c_str());
    const size_t share = line.rfind(' ');
    if (share != std::string::npos) dead_ends = line.substr(share + 1);
    while (!dead_ends.empty() && dead_ends.back() == '\n') dead_ends.pop_back();
    std::printf("%-24s %10.4f %9.1f %10.4f %7.2f %10s", algorithm, median(generate_seconds),
                *std::max_element(generate_mib.begin(), generate_mib.end()), median(solve_seconds),
                median(generate_seconds) / median(solve_seconds), dead_ends.c_str());
    if (!other.empty()) {
      std::printf(" %10.4f %7.2f", median(other_seconds),
                  median(generate_seconds) / median(other_seconds));
    }
    std::printf("\n");
  }
  // In a shape: a heart, as text art and as a PNG, a cell a character or a pixel (the mask read too),
  // solved between the ends the making gives on standard error.
  const std::string art_path = std::string(directory) + "/heart.txt";
  const std::string png_path = std::string(directory) + "/heart.png";
  {
    const auto in_heart = [](double x, double y) {  // from -1.3 to 1.3 across and down
      y = 0.2 - y;
      return std::pow(x * x + y * y - 1, 3) - x * x * y * y * y <= 0;
    };
    std::ofstream art(art_path);
    for (int row = 0; row < 1000; ++row) {
      std::string line(1000, '.');
      for (int column = 0; column < 1000; ++column) {
        if (in_heart((column - 499.5) / 500 * 1.3, (row - 499.5) / 500 * 1.3)) line[column] = '#';
      }
      art << line << '\n';
    }
    std::vector<uint8_t> grey(1000 * 1000);
    for (int y = 0; y < 1000; ++y) {
      for (int x = 0; x < 1000; ++x) {
        grey[static_cast<size_t>(y) * 1000 + x] =
            in_heart((x - 499.5) / 500 * 1.3, (y - 499.5) / 500 * 1.3) ? 30 : 250;
      }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = 1000;
    image.format = PNG_FORMAT_GRAY;
    png_image_write_to_file(&image, png_path.c_str(), 0, grey.data(), 0, nullptr);
  }
  const std::string errors_path = std::string(directory) + "/errors.txt";
  for (const auto& [algorithm, mask] :
       {std::pair{"wilson", png_path}, {"backtracker", png_path}, {"kruskal", png_path},
        {"wilson", art_path}}) {
    const std::vector<std::string> command = {program, "--generate", "1000x1000", "--algorithm",
                                              algorithm, "--seed", "1", "--mask", mask};
    std::vector<double> generate_seconds, generate_mib, solve_seconds;
    for (int i = 0; i < runs; ++i) {
      const Run made = run(self, command, "/dev/null", errors_path);
      generate_seconds.push_back(made.seconds);
      generate_mib.push_back(made.peak_mib);
      std::ofstream(generated_path, std::ios::binary) << made.output;
      std::ifstream errors(errors_path);
      const std::string line((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
      std::vector<std::string> ends;
      const size_t at = line.find("--start ");
      if (at != std::string::npos) {
        std::istringstream words(line.substr(at));
        for (std::string word; words >> word;) ends.push_back(word);
      }
      ends.insert(ends.begin(), program);
      solve_seconds.push_back(run(self, ends, generated_path).seconds);
    }
    const std::string name = std::string(algorithm) + (mask == png_path ? ", heart PNG" : ", heart art");
    std::printf("%-24s %10.4f %9.1f %10.4f %7.2f\n", name.c_str(),
                median(generate_seconds), *std::max_element(generate_mib.begin(), generate_mib.end()),
                median(solve_seconds), median(generate_seconds) / median(solve_seconds));
  }
  std::remove(errors_path.c_str());
  std::remove(art_path.c_str());
  std::remove(png_path.c_str());
  std::remove(generated_path.c_str());
}

// The size of the file at `path` in bytes; -1 where it cannot be read.
long file_bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  return file ? static_cast<long>(file.tellg()) : -1;
}

// Worksheets beside the SVG pictures of the same mazes: a hundred 40 x 40 mazes with their
// answers against a hundred pictures, one 1000 x 1000 maze's worksheet against its picture
// (time and bytes), and poppler's rendering of that worksheet at 150 dpi.
void worksheet_table(const char* self, const std::string& program, int runs,
                     const char* directory) {
  const std::string dir = directory;
  std::vector<double> sheet, pictures, big_sheet, big_picture, rendering;
  for (int i = 0; i < runs; ++i) {
    sheet.push_back(run(self,
                        {program, "--generate", "40x40", "--seed", "1", "--count", "100", "--paper",
                         "a4", "--worksheet", dir + "/100.pdf"},
                        "/dev/null", "/dev/null")
                        .seconds);
    double total = 0;
    for (int seed = 1; seed <= 100; ++seed) {
      total += run(self, {program, "--generate", "40x40", "--seed", std::to_string(seed),
                          "--picture", dir + "/one.svg"}, "/dev/null").seconds;
    }
    pictures.push_back(total);
    big_sheet.push_back(run(self,
                            {program, "--generate", "1000x1000", "--seed", "1", "--paper", "a4",
                             "--worksheet", dir + "/big.pdf"},
                            "/dev/null", "/dev/null")
                            .seconds);
    big_picture.push_back(run(self, {program, "--generate", "1000x1000", "--seed", "1",
                                     "--picture", dir + "/big.svg"}, "/dev/null").seconds);
    if (access("/usr/bin/pdftoppm", X_OK) == 0) {
      rendering.push_back(run(self, {"/usr/bin/pdftoppm", "-r", "150", dir + "/big.pdf",
                                     dir + "/page"}, "/dev/null").seconds);
    }
  }
  std::printf("\n%-36s %10s %10s %7s\n", "worksheets", "PDF s", "SVG s", "ratio");
  std::printf("%-36s %10.4f %10.4f %7.2f\n", "100 mazes 40x40 with answers", median(sheet),
              median(pictures), median(sheet) / median(pictures));
  std::printf("%-36s %10.4f %10.4f %7.2f\n", "one maze 1000x1000 with its answer",
              median(big_sheet), median(big_picture), median(big_sheet) / median(big_picture));
  const long pdf_bytes = file_bytes(dir + "/big.pdf"), svg_bytes = file_bytes(dir + "/big.svg");
  std::printf("%-36s %10ld %10ld %7.2f\n", "its bytes", pdf_bytes, svg_bytes,
              static_cast<double>(pdf_bytes) / static_cast<double>(svg_bytes));
  if (!rendering.empty()) {
    std::printf("%-36s %10.4f\n", "pdftoppm -r 150, both pages", median(rendering));
  }
  // A large book, once: its pages are written as they are made, so its peak memory is that of
  // one maze's making, not of the book (which is some 800 MB).
  // Its 2 GB of maze texts go to /dev/null, not through this program: the shell execs the
  // program in its place, so the figures are the program's own. (The worksheets' lines on
  // standard error go there too, out of the table.)
  const Run book =
      run(self,
          {"/bin/sh", "-c", "exec \"$0\" \"$@\" > /dev/null", program, "--generate", "1000x1000",
           "--seed", "1", "--count", "1000", "--paper", "a4", "--worksheet", dir + "/book.pdf"},
          "/dev/null", "/dev/null");
  std::printf("\n%-36s %10s %10s %10s\n", "a book", "s", "peak MiB", "MB");
  std::printf("%-36s %10.1f %10.1f %10.1f\n", "1000 mazes 1000x1000 with answers", book.seconds,
              book.peak_mib, static_cast<double>(file_bytes(dir + "/book.pdf")) / 1e6);
  for (const char* name : {"/100.pdf", "/one.svg", "/big.pdf", "/big.svg", "/page-1.ppm", "/page-2.ppm",
                           "/book.pdf"}) {
    std::remove((dir + name).c_str());
  }
}

// Pictures as people have them, which the grid finder reads: a wall maze of 499 x 499 cells
// drawn with lines a pixel wide between insides of 5 (2995 pixels a side), and a block maze of
// 1000 x 1000 at 3 pixels a cell with a 7-pixel margin and no size carried; each against its
// maze text and against decoding its pixels alone (libpng, in this process: the floor of
// reading a picture); the program's own reading of it (read_maze_file, in this process too:
// decoded and read to its maze, nothing searched) and its whole run (read, searched and
// reported) against that decoding; and --overlay against --picture on the block picture.
// Returns whether each picture gave its text's report.
bool picture_table(const char* self, const std::string& program, int runs, const char* directory) {
  bool all_right = true;
    const std::string text_path = std::string(directory) + "/maze.txt";
    const std::string picture_path = std::string(directory) + "/found.png";
    const std::string drawn_path = std::string(directory) + "/drawn.png";
    std::printf("\n%-24s %10s %10s %7s %10s %10s %8s %8s %10s %10s %7s  %s\n",
                "grid found in a picture", "picture s", "text s", "ratio", "decode s", "read s",
                "÷ decode", "run ÷", "overlay s", "+picture", "ratio", "answer");
    std::mt19937 random(11);
    for (const bool walls : {true, false}) {
      const int blocks = walls ? 999 : kSide, margin = walls ? 4 : 7;
      Grid grid(static_cast<size_t>(blocks), std::vector<bool>(static_cast<size_t>(blocks), true));
      for (int r = 0; r < blocks; ++r) {
        for (int c = 0; c < blocks; ++c) {
          if (!walls) {
            // Walled in, a door on the top row and one on the bottom row.
            const bool border = r == 0 || c == 0 || r + 1 == blocks || c + 1 == blocks;
            grid[r][c] = border ? !((r == 0 && c == 1) || (r + 1 == blocks && c + 2 == blocks))
                                : random() % 10 < 3;
          } else if (r % 2 == 1 && c % 2 == 1) {
            grid[r][c] = false;
          } else if ((r + c) % 2 == 1 && r > 0 && c > 0 && r + 1 < blocks && c + 1 < blocks) {
            grid[r][c] = random() % 3 == 0;
          }
        }
      }
      // The blocks' pixels: a wall picture's lines 1 and insides 5, a block picture's 3 each.
      const auto side = [&](int block) { return walls ? (block % 2 == 0 ? 1 : 5) : 3; };
      std::vector<int> at = {margin};
      for (int block = 0; block < blocks; ++block) at.push_back(at.back() + side(block));
      const int size = at.back() + margin;
      std::vector<uint8_t> grey(static_cast<size_t>(size) * size, 255);
      for (int r = 0; r < blocks; ++r) {
        for (int c = 0; c < blocks; ++c) {
          if (!grid[r][c]) continue;
          for (int y = at[r]; y < at[r + 1]; ++y) {
            std::fill(&grey[static_cast<size_t>(y) * size + at[c]],
                      &grey[static_cast<size_t>(y) * size + at[c + 1]], 0);
          }
        }
      }
      png_image image{};
      image.version = PNG_IMAGE_VERSION;
      image.width = image.height = static_cast<png_uint_32>(size);
      image.format = PNG_FORMAT_GRAY;
      png_image_write_to_file(&image, picture_path.c_str(), 0, grey.data(), 0, nullptr);
      std::string input = std::to_string(blocks) + " " + std::to_string(blocks) + "\n";
      for (const auto& row : grid) {
        for (size_t c = 0; c < row.size(); ++c) {
          input += row[c] ? '1' : '0';
          input += c + 1 == row.size() ? '\n' : ' ';
        }
      }
      std::ofstream(text_path, std::ios::binary) << input;
      // The wall picture's ends are its top-left and bottom-right cells, the block picture's its
      // doors; the text's, its corners.
      std::vector<std::string> ends = {"--start", "1,2", "--target", "1000,999"};
      if (walls) ends = {"--start", "2,2", "--target", "998,998"};
      std::vector<double> from_picture, from_text, overlaid, pictured, decoded, read;
      bool same = true;
      std::string bytes;
      {
        std::ifstream in(picture_path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
      for (int turn = 0; turn < runs; ++turn) {
        std::vector<std::string> text_command = {program};
        text_command.insert(text_command.end(), ends.begin(), ends.end());
        text_command.push_back(text_path);
        const Run picture = run(self, {program, picture_path}, "/dev/null");
        const Run text = run(self, text_command, "/dev/null");
        same = same && picture.output == text.output;
        from_picture.push_back(picture.seconds);
        {
          const auto start = std::chrono::steady_clock::now();
          png_image png{};
          png.version = PNG_IMAGE_VERSION;
          std::vector<uint8_t> pixels;
          if (png_image_begin_read_from_file(&png, picture_path.c_str())) {
            png.format = PNG_FORMAT_RGB;
            pixels.resize(PNG_IMAGE_SIZE(png));
            png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr);
          }
          decoded.push_back(
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        {
          // The program's own reading of it, in this process as the decoding is: the file's
          // bytes to the maze, its ends and its grid, nothing searched or written.
          const auto start = std::chrono::steady_clock::now();
          MazeFile file;
          const bool found = !read_maze_file(bytes, picture_path, file).has_value();
          read.push_back(
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
          same = same && found;
        }
        from_text.push_back(text.seconds);
        if (walls) continue;
        overlaid.push_back(
            run(self, {program, "--overlay", drawn_path, picture_path}, "/dev/null").seconds);
        pictured.push_back(
            run(self, {program, "--picture", drawn_path, picture_path}, "/dev/null").seconds);
      }
      all_right = all_right && same;
      const double overlay = walls ? 0 : median(overlaid), plain = walls ? 1 : median(pictured);
      std::printf("%-24s %10.4f %10.4f %7.2f %10.4f %10.4f %8.2f %8.2f %10.4f %10.4f %7.2f  %s\n",
                  walls ? "499 x 499 wall picture" : "1000 x 1000, margin",
                  median(from_picture), median(from_text), median(from_picture) / median(from_text),
                  median(decoded), median(read), median(read) / median(decoded),
                  median(from_picture) / median(decoded), overlay, walls ? 0 : plain,
                  walls ? 0 : overlay / plain, same ? "the same report" : "REPORTS DIFFER");
    }
    // This program's own picture of a maze it generated, which carries its size: each cell read
    // at its middle, the grid finder not asked.
    {
      const Run made = run(self, {program, "--generate", "1000x1000", "--seed", "1"}, "/dev/null");
      std::ofstream(text_path, std::ios::binary) << made.output;
      run(self, {program, "--picture", picture_path, text_path}, "/dev/null");
      std::vector<double> from_picture, from_text;
      bool same = true;
      for (int turn = 0; turn < runs; ++turn) {
        const Run picture = run(self, {program, picture_path}, "/dev/null");
        const Run text = run(self, {program, text_path}, "/dev/null");
        same = same && picture.output == text.output;
        from_picture.push_back(picture.seconds);
        from_text.push_back(text.seconds);
      }
      all_right = all_right && same;
      std::printf("%-24s %10.4f %10.4f %7.2f %10s %10s %8s %8s %10s %10s %7s  %s\n",
                  "1000 x 1000, own picture", median(from_picture), median(from_text),
                  median(from_picture) / median(from_text), "", "", "", "", "", "", "",
                  same ? "the same report" : "REPORTS DIFFER");
    }
    std::remove(text_path.c_str());
    std::remove(picture_path.c_str());
    std::remove(drawn_path.c_str());
  return all_right;
}

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--measure") == 0) return measure(argv + 2);
  if (argc > 2 && std::strcmp(argv[1], "--pictures") == 0) {
    // The pictures' table alone: --pictures PROGRAM [RUNS].
    char directory[] = "/tmp/maze-benchmark-XXXXXX";
    if (mkdtemp(directory) == nullptr) return 1;
    setenv("LC_ALL", "C.UTF-8", 1);
    const int runs = argc > 3 ? std::max(3, std::atoi(argv[3])) : 9;
    const bool right = picture_table(argv[0], argv[2], runs, directory);
    rmdir(directory);
    return right ? 0 : 1;
  }
  if (argc > 2 && std::strcmp(argv[1], "--worksheets") == 0) {
    // The worksheets' table alone: --worksheets PROGRAM [RUNS].
    char directory[] = "/tmp/maze-benchmark-XXXXXX";
    if (mkdtemp(directory) == nullptr) return 1;
    const int runs = argc > 3 ? std::max(3, std::atoi(argv[3])) : 5;
    worksheet_table(argv[0], argv[2], runs, directory);
    rmdir(directory);
    return 0;
  }
  if (argc > 2 && std::strcmp(argv[1], "--grids") == 0) {
    // The grids' table alone: --grids PROGRAM [RUNS].
    setenv("LC_ALL", "C.UTF-8", 1);
    grid_table(argv[0], argv[2], argc > 3 ? std::max(3, std::atoi(argv[3])) : 5);
    return 0;
  }
  if (argc > 2 && std::strcmp(argv[1], "--generators") == 0) {
    // The generators' table alone: --generators PROGRAM [RUNS [OTHER_PROGRAM]].
    char directory[] = "/tmp/maze-benchmark-XXXXXX";
    if (mkdtemp(directory) == nullptr) return 1;
    setenv("LC_ALL", "C.UTF-8", 1);
    const int runs = argc > 3 ? std::max(5, std::atoi(argv[3])) : 9;
    generator_table(argv[0], argv[2], runs, argc > 4 ? argv[4] : "", directory);
    rmdir(directory);
    return 0;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PROGRAM FLOOR [RUNS [OTHER_PROGRAM]]\n"
                 "       %s --generators PROGRAM [RUNS [OTHER_PROGRAM]]\n"
                 "       %s --worksheets PROGRAM [RUNS]\n"
                 "       %s --pictures PROGRAM [RUNS]\n", argv[0], argv[0], argv[0], argv[0]);
    return 2;
  }
  const std::string program = argv[1], floor = argv[2];
  const int runs = argc > 3 ? std::max(5, std::atoi(argv[3])) : 9;
  struct Maze {
    std::string name;
    Grid grid;
    std::vector<std::string> options;  // "PICTURE" stands for a PNG beside the input
  };
  std::vector<Maze> mazes = {{"open", open_grid(), {}},
                             {"target blocked", target_blocked(), {}},
                             {"30% walls", random_walls(), {}},
                             {"sealed region", sealed_region(), {}},
                             {"spanning tree", spanning_tree(), {}}};
  // The same mazes searched by each other search, then the picture's cost.
  const std::string kOtherSearches[] = {"bfs",        "astar",   "greedy",          "left-hand",
                                        "right-hand", "tremaux", "dead-end-filling"};
  for (size_t i = 0, count = mazes.size(); i < count; ++i) {
    for (const std::string& search : kOtherSearches) {
      mazes.push_back({mazes[i].name + ", " + search, mazes[i].grid, {"--search=" + search}});
    }
  }
  mazes.push_back({"open, picture", open_grid(), {"--picture", "PICTURE"}});
  char directory[] = "/tmp/maze-benchmark-XXXXXX";
  if (mkdtemp(directory) == nullptr) return 1;
  setenv("LC_ALL", "C.UTF-8", 1);
  std::printf("%d runs each; median wall time, peak resident memory\n", runs);
  std::printf("%-34s %10s %9s %10s %9s %7s  %s\n", "maze", "maze s", "maze MiB", "floor s",
              "floor MiB", "ratio", "answer");
  bool all_right = true;
  // Each row's median time and peak memory, by its name.
  std::map<std::string, std::pair<double, double>> measured;
  for (const Maze& maze : mazes) {
    const std::string input_path = std::string(directory) + "/maze.txt";
    const std::string picture_path = std::string(directory) + "/maze.png";
    FILE* file = std::fopen(input_path.c_str(), "wb");
    const std::string input = maze_input(maze.grid);
    std::fwrite(input.data(), 1, input.size(), file);
    std::fclose(file);
    std::vector<double> seconds, mib, floor_seconds, floor_mib;
    std::string first;
    bool same = true;
    for (int i = 0; i < runs; ++i) {
      std::vector<std::string> command = {program};
      for (const std::string& option : maze.options) {
        command.push_back(option == "PICTURE" ? picture_path : option);
      }
      const Run result = run(argv[0], command, input_path);
      if (i == 0) first = result.output;
      same = same && result.output == first;
      seconds.push_back(result.seconds);
      mib.push_back(result.peak_mib);
      const Run floor_result = run(argv[0], {floor, std::to_string(first.size())}, input_path);
      floor_seconds.push_back(floor_result.seconds);
      floor_mib.push_back(floor_result.peak_mib);
    }
    const long cells = check_output(first, maze.grid);
    std::string answer = cells == -2  ? "walks a loop"
                         : cells < 0  ? "WRONG REPORT"
                         : cells == 0 ? "no path"
                                      : std::to_string(cells) + "-cell path";
    answer += ", " + std::to_string(reachable_from_start(maze.grid)) + " cells reachable";
    if (!same) answer += ", OUTPUT DIFFERS BETWEEN RUNS";
    all_right = all_right && same && cells >= -2 && cells != -1;
    std::printf("%-34s %10.4f %9.1f %10.4f %9.1f %7.2f  %s\n", maze.name.c_str(), median(seconds),
                *std::max_element(mib.begin(), mib.end()), median(floor_seconds),
                *std::max_element(floor_mib.begin(), floor_mib.end()),
                median(seconds) / median(floor_seconds), answer.c_str());
    measured[maze.name] = {median(seconds), *std::max_element(mib.begin(), mib.end())};
    std::remove(input_path.c_str());
    std::remove(picture_path.c_str());
  }

  // The best-first searches against breadth first's time, and their memory above the default
  // run's.
  std::printf("\n%-24s %12s %12s %14s %14s\n", "maze", "astar/bfs", "greedy/bfs", "astar +MiB",
              "greedy +MiB");
  for (size_t i = 0; i < 5; ++i) {
    const std::string& name = mazes[i].name;
    const auto time = [&](const std::string& search) {
      return measured[name + ", " + search].first;
    };
    const auto memory = [&](const std::string& search) {
      return measured[name + ", " + search].second - measured[name].second;
    };
    std::printf("%-24s %12.2f %12.2f %14.1f %14.1f\n", name.c_str(), time("astar") / time("bfs"),
                time("greedy") / time("bfs"), memory("astar"), memory("greedy"));
  }

  // The ways a person walks, the whole run against the default run's on the same maze, and
  // their memory above it.
  std::printf("\n%-24s %10s %10s %10s %10s %8s %8s %8s %8s\n", "maze / dfs", "left-hand",
              "right-hand", "tremaux", "filling", "+MiB", "+MiB", "+MiB", "+MiB");
  for (size_t i = 0; i < 5; ++i) {
    const std::string& name = mazes[i].name;
    const char* const walkers[] = {"left-hand", "right-hand", "tremaux", "dead-end-filling"};
    std::printf("%-24s", name.c_str());
    for (const char* walker : walkers) {
      std::printf(" %10.2f", measured[name + ", " + walker].first / measured[name].first);
    }
    for (const char* walker : walkers) {
      std::printf(" %8.1f", measured[name + ", " + walker].second - measured[name].second);
    }
    std::printf("\n");
  }

  // Each search on the open maze from the centre to a corner against corner to corner: the
  // search's own time (its --stats figure, without reading and reporting) per cell it entered
  // or reached. Toward (1000,1000) the searches take h's changes as constants, toward (1,1) they
  // work them out a cell at a time.
  {
    const std::string input_path = std::string(directory) + "/maze.txt";
    const std::string errors_path = std::string(directory) + "/errors.txt";
    FILE* file = std::fopen(input_path.c_str(), "wb");
    const std::string input = maze_input(open_grid());
    std::fwrite(input.data(), 1, input.size(), file);
    std::fclose(file);
    struct Ends {
      const char* name;
      std::vector<std::string> options;
    };
    const Ends ends[] = {{"(1,1)->(1000,1000)", {}},
                         {"(500,500)->(1000,1000)", {"--start", "500,500"}},
                         {"(500,500)->(1,1)", {"--start", "500,500", "--target", "1,1"}}};
    std::printf("\n%-24s", "open, ns a cell");
    for (const Ends& end : ends) std::printf(" %24s", end.name);
    std::printf("\n");
    for (const std::string search : {"dfs", "bfs", "astar", "greedy"}) {
      std::printf("%-24s", search.c_str());
      for (const Ends& end : ends) {
        std::vector<std::string> command = {program, "--stats", "--search=" + search};
        command.insert(command.end(), end.options.begin(), end.options.end());
        std::vector<double> nanoseconds;
        long cells = 0;
        for (int i = 0; i < runs; ++i) {
          run(argv[0], command, input_path, errors_path);
          const auto [milliseconds, reached] = search_figures(errors_path);
          if (reached <= 0) {
            all_right = false;
            break;
          }
          cells = reached;
          nanoseconds.push_back(milliseconds * 1e6 / static_cast<double>(reached));
        }
        std::printf(" %13.2f (%8ld)", nanoseconds.empty() ? 0.0 : median(nanoseconds), cells);
      }
      std::printf("\n");
    }
    std::remove(input_path.c_str());
    std::remove(errors_path.c_str());
  }

  // A maze read from its picture (one pixel a cell at this size) against the same maze read
  // from its text, both named as FILE: decoding and telling the cells against parsing numbers.
  // Not the open maze: a picture whose pixels all read alike is one large cell.
  {
    const std::string text_path = std::string(directory) + "/maze.txt";
    const std::string picture_path = std::string(directory) + "/maze.png";
    std::printf("\n%-24s %10s %10s %7s %10s %10s %7s  %s\n", "read from a picture", "picture s",
                "text s", "ratio", "overlay s", "+picture", "ratio", "answer");
    for (size_t i = 1; i < 5; ++i) {
      FILE* file = std::fopen(text_path.c_str(), "wb");
      const std::string input = maze_input(mazes[i].grid);
      std::fwrite(input.data(), 1, input.size(), file);
      std::fclose(file);
      run(argv[0], {program, "--picture", picture_path, text_path}, "/dev/null");
      // And the answer drawn onto that picture, against a picture of the answer written.
      const std::string drawn_path = std::string(directory) + "/drawn.png";
      std::vector<double> from_picture, from_text, overlaid, pictured, decoded;
      bool same = true;
      for (int turn = 0; turn < runs; ++turn) {
        const Run picture = run(argv[0], {program, picture_path}, "/dev/null");
        const Run text = run(argv[0], {program, text_path}, "/dev/null");
        const Run overlay = run(argv[0], {program, "--overlay", drawn_path, picture_path}, "/dev/null");
        const Run picture_too =
            run(argv[0], {program, "--picture", drawn_path, picture_path}, "/dev/null");
        same = same && picture.output == text.output && overlay.output == picture.output;
        from_picture.push_back(picture.seconds);
        from_text.push_back(text.seconds);
        overlaid.push_back(overlay.seconds);
        pictured.push_back(picture_too.seconds);
      }
      std::remove(drawn_path.c_str());
      all_right = all_right && same;
      std::printf("%-24s %10.4f %10.4f %7.2f %10.4f %10.4f %7.2f  %s\n", mazes[i].name.c_str(),
                  median(from_picture), median(from_text), median(from_picture) / median(from_text),
                  median(overlaid), median(pictured), median(overlaid) / median(pictured),
                  same ? "the same report" : "REPORTS DIFFER");
    }
    std::remove(text_path.c_str());
    std::remove(picture_path.c_str());
  }

  all_right = picture_table(argv[0], program, runs, directory) && all_right;

  // The search as a GIF of 200 frames against the picture of the same run, and its size.
  {
    static const char* const kSearchNames[] = {"dfs", "bfs", "astar", "greedy"};
    const std::string text_path = std::string(directory) + "/maze.txt";
    const std::string gif_path = std::string(directory) + "/maze.gif";
    const std::string picture_path = std::string(directory) + "/maze.png";
    std::printf("\n%-24s %10s %10s %7s %10s\n", "--gif, 200 frames", "gif s", "picture s", "ratio",
                "gif KiB");
    for (size_t index = 0; index < 20; ++index) {
      // Each maze with each search: a breadth-first frontier spans the open maze.
      const size_t i = index % 5;
      const std::string search = std::string("--search=") + kSearchNames[index / 5];
      FILE* file = std::fopen(text_path.c_str(), "wb");
      const std::string input = maze_input(mazes[i].grid);
      std::fwrite(input.data(), 1, input.size(), file);
      std::fclose(file);
      std::vector<double> gif_seconds, picture_seconds;
      for (int turn = 0; turn < runs; ++turn) {
        gif_seconds.push_back(
            run(argv[0], {program, search, "--gif", gif_path, text_path}, "/dev/null").seconds);
        picture_seconds.push_back(
            run(argv[0], {program, search, "--picture", picture_path, text_path}, "/dev/null")
                .seconds);
      }
      const long size = file_bytes(gif_path);
      all_right = all_right && size > 0;
      const std::string name = mazes[i].name + ", " + kSearchNames[index / 5];
      std::printf("%-24s %10.4f %10.4f %7.2f %10.1f\n", name.c_str(), median(gif_seconds),
                  median(picture_seconds), median(gif_seconds) / median(picture_seconds),
                  size / 1024.0);
    }
    std::remove(text_path.c_str());
    std::remove(gif_path.c_str());
    std::remove(picture_path.c_str());
  }

  // Another build of the program (say, one without the hardening flags) against this one on
  // the five mazes, their runs taken in turn so that the machine's moods fall on both alike.
  if (argc > 4) {
    const std::string other = argv[4];
    std::printf("\n%-24s %10s %10s %7s   (against %s)\n", "maze", "maze s", "other s", "ratio",
                other.c_str());
    for (size_t i = 0; i < 5; ++i) {
      const std::string input_path = std::string(directory) + "/maze.txt";
      FILE* file = std::fopen(input_path.c_str(), "wb");
      const std::string input = maze_input(mazes[i].grid);
      std::fwrite(input.data(), 1, input.size(), file);
      std::fclose(file);
      std::vector<double> these, others;
      for (int turn = 0; turn < runs; ++turn) {
        these.push_back(run(argv[0], {program}, input_path).seconds);
        others.push_back(run(argv[0], {other}, input_path).seconds);
      }
      std::printf("%-24s %10.4f %10.4f %7.3f\n", mazes[i].name.c_str(), median(these),
                  median(others), median(these) / median(others));
      std::remove(input_path.c_str());
    }
  }

  generator_table(argv[0], program, runs, argc > 4 ? argv[4] : "", directory);
  grid_table(argv[0], program, runs);

  // The animation at full speed on the open maze, through a terminal: its time against
  // moves / speed, and the bytes it writes a move.
  const std::string open_path = std::string(directory) + "/open.txt";
  FILE* open_file = std::fopen(open_path.c_str(), "wb");
  const std::string open_input = maze_input(open_grid());
  std::fwrite(open_input.data(), 1, open_input.size(), open_file);
  std::fclose(open_file);
  constexpr long kSpeed = 1000000;
  std::vector<double> animation_seconds;
  Animation animation;
  for (int i = 0; i < std::min(runs, 5); ++i) {
    animation = animate_through_terminal(program, kSpeed, open_path);
    animation_seconds.push_back(animation.seconds);
  }
  const double expected = static_cast<double>(animation.moves) / kSpeed;
  std::printf(
      "%-24s %10.4f s for %ld moves (moves / speed: %.4f s, ratio %.3f), %zu bytes, "
      "%.2f a move%s\n",
      "animate=1000000, open", median(animation_seconds), animation.moves, expected,
      median(animation_seconds) / expected, animation.bytes,
      animation.moves > 0 ? static_cast<double>(animation.bytes) / animation.moves : 0.0,
      animation.ended ? "" : ", NO FINAL FRAME");
  all_right = all_right && animation.ended;

  // End, Home and End on the same maze: each makes or undoes every move and draws once.
  std::vector<double> jump_seconds[3];
  Jump jumps[3];
  for (int i = 0; i < std::min(runs, 5); ++i) {
    jump_through_terminal(program, open_path, jumps);
    for (int j = 0; j < 3; ++j) jump_seconds[j].push_back(jumps[j].seconds);
  }
  const bool jumped = jumps[0].shown && jumps[1].shown && jumps[2].shown;
  std::printf("%-24s End %.4f s (%zu bytes), Home %.4f s (%zu bytes), End %.4f s (%zu bytes)%s\n",
              "animate=0, open, jumps", median(jump_seconds[0]), jumps[0].bytes,
              median(jump_seconds[1]), jumps[1].bytes, median(jump_seconds[2]), jumps[2].bytes,
              jumped ? "" : ", A FRAME NOT SHOWN");
  all_right = all_right && jumped;

  // The editor on a new 1000 x 1000 maze: keys a second and bytes a key.
  const std::string edited_path = std::string(directory) + "/edited.txt";
  constexpr int kRounds = 400;
  std::vector<double> edit_seconds;
  Jump edited;
  for (int i = 0; i < std::min(runs, 5); ++i) {
    edited = edit_through_terminal(program, edited_path, kRounds);
    edit_seconds.push_back(edited.seconds);
  }
  const double edit_keys = 3.0 * kRounds;
  std::printf("%-24s %.0f keys a second (%d keys in %.4f s), %.1f bytes a key%s\n",
              "edit 1000x1000", edit_keys / median(edit_seconds), 3 * kRounds, median(edit_seconds),
              static_cast<double>(edited.bytes) / edit_keys,
              edited.shown ? "" : ", THE KEYS' FRAME NOT SHOWN");
  all_right = all_right && edited.shown;
  std::remove(edited_path.c_str());
  std::remove(open_path.c_str());
  rmdir(directory);
  return all_right ? 0 : 1;
}
