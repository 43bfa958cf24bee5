#include "files/spool.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

Spool::Spool() : file_(std::tmpfile()) {}

Spool::~Spool() {
  if (file_ != nullptr) std::fclose(file_);
}

void Spool::Append(std::string_view bytes) {
  if (!failure_.empty()) return;
  if (file_ == nullptr) {
    memory_.append(bytes);
    return;
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    failure_ = std::strerror(errno);
  }
}

void Spool::Take(uint64_t size, ByteSink& sink) {
  if (!failure_.empty()) return;
  if (file_ == nullptr) {
    if (size > memory_.size() - taken_) {
      failure_ = std::strerror(EIO);
      return;
    }
    sink.Append(memory_.data() + taken_, static_cast<size_t>(size));
    taken_ += static_cast<size_t>(size);
    return;
  }
  // Everything is kept before anything is taken, so one rewind turns the file from writing to
  // reading; the stream's flush tells a full disk that the writes themselves did not.
  if (!reading_) {
    reading_ = true;
    if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0) {
      failure_ = std::strerror(errno);
      return;
    }
  }
  std::vector<char> block(static_cast<size_t>(std::min<uint64_t>(size, 1 << 20)));
  while (size > 0) {
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(size, block.size()));
    if (std::fread(block.data(), 1, wanted, file_) != wanted) {
      failure_ = std::strerror(std::ferror(file_) ? errno : EIO);
      return;
    }
    sink.Append(block.data(), wanted);
    size -= wanted;
  }
}
