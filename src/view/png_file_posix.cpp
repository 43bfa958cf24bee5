// PNG files through libpng, written beside their destination and renamed over it.
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "view/png_file.h"

namespace {

// What went wrong inside libpng, kept for the message after its longjmp.
struct PngFailure {
  std::FILE* file;
  int error;  // errno of a failed write, else 0
  char message[128];
};

void on_png_error(png_structp png, png_const_charp message) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  std::snprintf(failure->message, sizeof failure->message, "%s", message);
  png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// libpng's own writer says only "Write Error"; this one keeps errno for the message.
void write_bytes(png_structp png, png_bytep bytes, size_t size) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  if (std::fwrite(bytes, 1, size, failure->file) != size) {
    failure->error = errno;
    png_error(png, "write error");
  }
}

void flush_bytes(png_structp) {}

// Encodes `image` into `file`; false with `failure` filled in when libpng or a write fails.
// `rows` must hold a packed row of the image. No object with a destructor lives between the
// setjmp and libpng's longjmp.
bool encode(const IndexedImage& image, std::FILE* file, std::vector<png_byte>& row,
            PngFailure& failure) {
  failure = {file, 0, ""};
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, on_png_error, on_png_warning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &failure, write_bytes, flush_bytes);
  // Four colours take two bits a pixel: a 1000 x 1000 picture is 250 KB before compression.
  png_set_IHDR(png, info, image.width, image.height, 2, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[4];
  for (int i = 0; i < 4; ++i) {
    palette[i] = {image.palette[i].red, image.palette[i].green, image.palette[i].blue};
  }
  png_set_PLTE(png, info, palette, 4);
  png_write_info(png, info);
  const uint8_t* pixel = image.pixels;
  for (uint32_t y = 0; y < image.height; ++y) {
    std::fill(row.begin(), row.end(), 0);
    for (uint32_t x = 0; x < image.width; ++x, ++pixel) {
      row[x / 4] |= static_cast<png_byte>(*pixel << (6 - 2 * (x % 4)));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string save_png(const IndexedImage& image, const std::string& path) {
  std::string temporary = folder_of(path) + "/.maze-picture-XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  // mkostemp makes the file private; a picture gets the permissions any new file would.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);

  std::FILE* file = fdopen(fd, "wb");
  std::string reason;
  if (file == nullptr) {
    reason = std::strerror(errno);
    close(fd);
  } else {
    std::vector<png_byte> row((image.width + 3) / 4);
    PngFailure failure;
    if (!encode(image, file, row, failure)) {
      reason = failure.error != 0 ? std::strerror(failure.error) : failure.message;
    }
    // The data must be on the disk before the name points at it, or a crash could leave an
    // empty picture where the old one was.
    if (reason.empty() && (std::fflush(file) != 0 || fsync(fileno(file)) != 0)) {
      reason = std::strerror(errno);
    }
    if (std::fclose(file) != 0 && reason.empty()) reason = std::strerror(errno);
  }
  if (reason.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) {
    reason = std::strerror(errno);
  }
  if (!reason.empty()) unlink(temporary.c_str());
  return reason;
}
