// GIF through giflib, encoded in memory.
#include <gif_lib.h>

#include <cstring>

#include "files/gif_file.h"

// Encodes an animated GIF into a string. The constructor writes the header, colour table and loop
// extension, Add appends one frame per call, and Finish closes the stream and hands the bytes
// over. giflib holds a pointer to `bytes`, so the Encoder must stay in place until the stream is
// closed. The first failure is kept, turns later Add calls into no-ops and is what Finish returns.
struct GifWriter::Encoder {
  std::string bytes;
  GifFileType* gif = nullptr;
  std::string failure;  // the first, when any

  void Fail(int error) {
    if (failure.empty()) {
      const char* text = GifErrorString(error);
      failure = text != nullptr ? text : "giflib failed";
    }
  }
};

namespace {

// giflib takes a count other than `size` as a failed write.
int append_bytes(GifFileType* gif, const GifByteType* bytes, int size) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes),
                                                   static_cast<size_t>(size));
  return size;
}

}  // namespace

GifWriter::GifWriter(uint32_t width, uint32_t height, const Rgb* palette, int colours)
    : width_(width), height_(height), colours_(colours), encoder_(new Encoder) {
  int error = 0;
  encoder_->gif = EGifOpen(&encoder_->bytes, append_bytes, &error);
  if (encoder_->gif == nullptr) {
    encoder_->Fail(error);
    return;
  }
  // Must come before the screen descriptor, which writes the version; transparency and looping
  // need GIF89a.
  EGifSetGifVersion(encoder_->gif, true);
  // The table's size is a power of two, the transparent index included.
  int size = 2;
  while (size < colours + 1) size *= 2;
  // Four colours need five entries, so the size becomes 8 and index 4 is free for transparency.
  ColorMapObject* map = GifMakeMapObject(size, nullptr);
  if (map == nullptr) {
    encoder_->Fail(E_GIF_ERR_NOT_ENOUGH_MEM);
    return;
  }
  for (int i = 0; i < size; ++i) {
    const Rgb colour = i < colours ? palette[i] : Rgb{0xff, 0xff, 0xff};
    map->Colors[i] = {colour.red, colour.green, colour.blue};
  }
  const int written = EGifPutScreenDesc(encoder_->gif, static_cast<int>(width),
                                        static_cast<int>(height), 8, 0, map);
  // giflib keeps its own copy of the map.
  GifFreeMapObject(map);
  if (written != GIF_OK) {
    encoder_->Fail(encoder_->gif->Error);
    return;
  }
  // Loop forever: the NETSCAPE2.0 application extension with a count of 0.
  static const GifByteType kLoop[] = {1, 0, 0};
  if (EGifPutExtensionLeader(encoder_->gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
      EGifPutExtensionBlock(encoder_->gif, 11, "NETSCAPE2.0") != GIF_OK ||
      EGifPutExtensionBlock(encoder_->gif, 3, kLoop) != GIF_OK ||
      EGifPutExtensionTrailer(encoder_->gif) != GIF_OK) {
    encoder_->Fail(encoder_->gif->Error);
  }
}

GifWriter::~GifWriter() {
  // Reached with an open stream only if Finish was not called; closing still writes into `bytes`.
  if (encoder_->gif != nullptr) EGifCloseFile(encoder_->gif, nullptr);
}

void GifWriter::Add(const GifFrame& frame) {
  // This also covers a failed open, where `gif` is null. Finish nulls it too, so no frame may be
  // added afterwards.
  if (!encoder_->failure.empty()) return;
  GifFileType* gif = encoder_->gif;
  GraphicsControlBlock control = {};
  // The earlier picture stays, so a frame may cover just a part of it and let it show through
  // transparent pixels.
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = frame.delay;
  control.TransparentColor = frame.transparent ? colours_ : NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const size_t length = EGifGCBToExtension(&control, extension);
  // The control block applies to the image that follows, so it goes first.
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) !=
          GIF_OK ||
      EGifPutImageDesc(gif, static_cast<int>(frame.left), static_cast<int>(frame.top),
                       static_cast<int>(frame.width), static_cast<int>(frame.height), false,
                       nullptr) != GIF_OK) {
    return encoder_->Fail(gif->Error);
  }
  for (uint32_t row = 0; row < frame.height; ++row) {
    // giflib takes the line as its own to write, not to keep.
    auto* line = const_cast<GifPixelType*>(frame.pixels + static_cast<size_t>(row) * frame.width);
    if (EGifPutLine(gif, line, static_cast<int>(frame.width)) != GIF_OK) {
      return encoder_->Fail(gif->Error);
    }
  }
}

std::string GifWriter::Finish(std::string* bytes) {
  if (encoder_->gif != nullptr) {
    int error = 0;
    // Closing writes the GIF's end, so it must precede the move of `bytes`.
    if (EGifCloseFile(encoder_->gif, &error) != GIF_OK) encoder_->Fail(error);
    // Keeps the destructor from closing the stream again.
    encoder_->gif = nullptr;
  }
  // On failure the caller's `*bytes` is left untouched.
  if (!encoder_->failure.empty()) return encoder_->failure;
  *bytes = std::move(encoder_->bytes);
  return std::string();
}
