// Where the search writes its report: an interface, so the search does not depend on how the
// console buffers and writes its output.
#ifndef MAZE_SEARCH_BYTE_SINK_H_
#define MAZE_SEARCH_BYTE_SINK_H_

#include <cstddef>

class ByteSink {
 public:
  // Takes `size` bytes, in order after everything taken before. A sink that cannot deliver
  // them throws, and its owner, not the caller, handles that.
  virtual void Append(const char* bytes, size_t size) = 0;
  // Hands on everything taken so far, for a sink that holds bytes back; throws as Append does.
  virtual void Flush() {}

 protected:
  ~ByteSink() = default;
};

#endif  // MAZE_SEARCH_BYTE_SINK_H_
