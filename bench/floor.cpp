// The floor for the benchmark: reads all of standard input in 64 KiB blocks and writes the
// given number of bytes to standard output in 64 KiB blocks, solving nothing.
//   maze_floor BYTES < input > output
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  size_t remaining = std::strtoull(argv[1], nullptr, 10);
  static char buffer[64 * 1024];
  while (read(0, buffer, sizeof buffer) > 0) {
  }
  std::memset(buffer, '0', sizeof buffer);
  while (remaining > 0) {
    const ssize_t count = write(1, buffer, std::min(remaining, sizeof buffer));
    if (count <= 0) return 1;
    remaining -= static_cast<size_t>(count);
  }
  return 0;
}
