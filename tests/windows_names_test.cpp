// The names Windows takes for devices and for a file's streams, as the outputs are refused.
#include "files/windows_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WindowsNames, DevicesInAnyCaseWithAnyExtension) {
  // The name counts up to its first dot, less trailing spaces, and after any folder or drive:
  // "prn.tar.gz" is prn, "C:con" is con.
  for (const std::string device :
       {"aux.png", "AUX", "con", "Con.svg", "prn.tar.gz", "nul.png", "NUL.gif", "com1.png", "COM9",
        "lpt1.txt", "LPT9.png", "aux .png", "C:\\maps\\aux.png", "out/lpt3.gif", "C:con"}) {
    EXPECT_TRUE(names_windows_device(device)) << device;
  }
  // Bare NUL is let through, though "nul.png" above is not. Only digits 1 to 9 make a port, and a
  // device name as a folder does not count.
  for (const std::string file :
       {"NUL", "nul", "C:\\nul", "maze.png", "com0.png", "com10.png", "lpt.png", "auxiliary.png",
        "aux-1.png", "console.gif", "aux\\maze.png", "con/maze.png", "my con.png"}) {
    EXPECT_FALSE(names_windows_device(file)) << file;
  }
}

TEST(WindowsNames, StreamsAfterAnyDrive) {
  // A colon is allowed only after a leading drive letter: "a:b:c" fails on its second,
  // "dir\x:y.png" because x is not leading.
  for (const std::string stream : {"m.txt::$DATA", "m.txt:hidden", "C:\\m.txt:s", "a:b:c",
                                   "\\\\?\\C:\\m.txt::$DATA", "dir\\x:y.png"}) {
    EXPECT_TRUE(names_file_stream(stream)) << stream;
  }
  for (const std::string file :
       {"C:\\maps\\m.png", "C:m.png", "m.png", "\\\\?\\C:\\m.png", "\\\\.\\NUL", "/tmp/m.png"}) {
    EXPECT_FALSE(names_file_stream(file)) << file;
  }
}

}  // namespace
