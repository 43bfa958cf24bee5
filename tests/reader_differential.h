// Runs NumberReader and C++ stream extraction side by side on the same input; shared by the
// unit test and the fuzzer.
#ifndef MAZE_TESTS_READER_DIFFERENTIAL_H_
#define MAZE_TESTS_READER_DIFFERENTIAL_H_

#include <cstddef>
#include <string>
#include <vector>

enum class ReaderStep { kInt, kCell, kClear, kDiscard };

// Applies `steps` to a NumberReader that gets `input` at most `chunk` bytes per read, and to an
// std::istringstream (>> int, >> bool, clear(), ignore(max, '\n')). Returns "" when after every
// step both hold the same int and bool, the same failed and end states and the same position;
// otherwise a description of the first difference.
std::string compare_with_stream_extraction(const std::string& input, size_t chunk,
                                           const std::vector<ReaderStep>& steps);

#endif  // MAZE_TESTS_READER_DIFFERENTIAL_H_
