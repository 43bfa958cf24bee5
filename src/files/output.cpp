#include "files/output.h"

#include <cstring>

void Output::Append(const char* bytes, size_t size) {
  if (size <= kCapacity - used_) {
    std::memcpy(buffer_ + used_, bytes, size);
    used_ += size;
    return;
  }
  Flush();
  // A large block (the report comes in blocks of nearly 64 KiB) goes straight on rather than
  // being copied once more.
  if (size >= kCapacity / 2) {
    Deliver(bytes, size);
  } else {
    std::memcpy(buffer_, bytes, size);
    used_ = size;
  }
}

void Output::Flush() {
  if (used_ == 0) return;
  Deliver(buffer_, used_);
  used_ = 0;
}
