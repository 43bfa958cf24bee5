// A scratch store for bytes made long before they can be written where they go (the drawings of
// a worksheet, which its file lists only after they are all made): an unnamed temporary file,
// which the system removes when it is closed or the program ends, so that they take disk and not
// memory; memory where no such file can be made.
#ifndef MAZE_FILES_SPOOL_H_
#define MAZE_FILES_SPOOL_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "search/byte_sink.h"

class Spool {
 public:
  Spool();
  ~Spool();
  Spool(const Spool&) = delete;
  Spool& operator=(const Spool&) = delete;

  // Keeps `bytes` after those kept before. Does nothing once failure() is set.
  void Append(std::string_view bytes);

  // Hands the next `size` bytes kept, from the first on, to `sink` in blocks. A shortfall (the
  // scratch file unreadable, or fewer bytes kept) sets failure() and hands on nothing more; what
  // `sink` throws passes through.
  void Take(uint64_t size, ByteSink& sink);

  // The system's reason the scratch file failed (a full disk), else empty.
  const std::string& failure() const { return failure_; }

 private:
  std::FILE* file_ = nullptr;  // null: the bytes are in memory_
  std::string memory_;
  size_t taken_ = 0;      // from memory_
  bool reading_ = false;  // the file is rewound for Take
  std::string failure_;
};

#endif  // MAZE_FILES_SPOOL_H_
