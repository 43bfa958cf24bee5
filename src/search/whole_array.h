// An array of plain values that a search writes whole before it begins.
#ifndef MAZE_SEARCH_WHOLE_ARRAY_H_
#define MAZE_SEARCH_WHOLE_ARRAY_H_

#include <cstddef>
#include <type_traits>

// Memory for `bytes` bytes, not initialised, every page of it already handed over by the
// system where it can do so in one call (Linux), rather than a page at a time as each is first
// written: on a million cells the faults cost as much as the search. Throws std::bad_alloc.
void* allocate_whole(size_t bytes);
void release_whole(void* memory, size_t bytes);

template <typename T>
class WholeArray {
  static_assert(std::is_trivial<T>::value, "plain values only");

 public:
  explicit WholeArray(size_t size)
      : size_(size), values_(static_cast<T*>(allocate_whole(size * sizeof(T)))) {}
  ~WholeArray() { release_whole(values_, size_ * sizeof(T)); }
  WholeArray(const WholeArray&) = delete;
  WholeArray& operator=(const WholeArray&) = delete;

  T& operator[](size_t i) { return values_[i]; }
  const T& operator[](size_t i) const { return values_[i]; }
  T* begin() { return values_; }
  T* end() { return values_ + size_; }

 private:
  size_t size_;
  T* values_;
};

#endif  // MAZE_SEARCH_WHOLE_ARRAY_H_
