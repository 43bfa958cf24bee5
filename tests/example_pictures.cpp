/*
 * Decodes a PNG or GIF file into whole RGB frames and compares two such lists pixel by pixel. The
 * file's first bytes, not its extension, choose the decoder. A PNG gives one frame; a GIF gives
 * one full canvas per stored image, with earlier images already composed under it. Failures come
 * back as an empty list with the reason in `error`, while the comparison returns its first
 * mismatch as text.
 */
#include "example_pictures.h"

#include <gif_lib.h>
#include <png.h>

#include <cstdlib>
#include <fstream>

#include "gif_frames.h"

namespace {

// A file shorter than `length` fails the read and so does not match.
bool starts_with(const std::string& path, const char* signature, size_t length) {
  std::ifstream in(path, std::ios::binary);
  std::string head(length, '\0');
  return in.read(head.data(), static_cast<std::streamsize>(length)) &&
         head == std::string(signature, length);
}

std::vector<ExampleFrame> decode_png(const std::string& path, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ExampleFrame frame;
  if (png_image_begin_read_from_file(&image, path.c_str())) {
    // Set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format.
    image.format = PNG_FORMAT_RGB;
    frame.width = static_cast<int>(image.width);
    frame.height = static_cast<int>(image.height);
    frame.rgb.resize(PNG_IMAGE_SIZE(image));
    // Transparency laid on white, as the program reads a picture.
    const png_color white{255, 255, 255};
    if (png_image_finish_read(&image, &white, frame.rgb.data(), 0, nullptr)) return {frame};
  }
  // Reached when either the begin or the finish step fails; the message is copied before the image
  // is freed.
  error = path + ": " + image.message;
  png_image_free(&image);
  return {};
}

std::vector<ExampleFrame> decode_gif(const std::string& path, std::string& error) {
  int code = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
  if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
    // Without a handle the reason is in `code`; after a failed slurp it is in the handle, so the
    // text is built before closing.
    error = path + ": " + GifErrorString(gif != nullptr ? gif->Error : code);
    if (gif != nullptr) DGifCloseFile(gif, &code);
    return {};
  }
  std::vector<ExampleFrame> frames;
  ExampleFrame canvas;
  canvas.width = gif->SWidth;
  canvas.height = gif->SHeight;
  canvas.rgb.assign(static_cast<size_t>(canvas.width) * canvas.height * 3, 255);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const GraphicsControlBlock control = gif_frame_control(gif, i);
    const GifImageDesc& at = image.ImageDesc;
    // Kept from before painting, for a frame whose disposal restores what was there.
    const ExampleFrame before = canvas;
    paint_gif_frame(gif, i, control.TransparentColor, [&](int x, int y, GifColorType colour) {
      uint8_t* pixel = &canvas.rgb[(static_cast<size_t>(y) * canvas.width + x) * 3];
      pixel[0] = colour.Red;
      pixel[1] = colour.Green;
      pixel[2] = colour.Blue;
    });
    canvas.delay = control.DelayTime;
    // Stored before disposal, which affects only what the next frame is painted on.
    frames.push_back(canvas);
    if (control.DisposalMode == DISPOSE_BACKGROUND) {
      // Clears only the frame's own rectangle, clipped to the canvas, back to white.
      for (int y = 0; y < at.Height && at.Top + y < canvas.height; ++y) {
        for (int x = 0; x < at.Width && at.Left + x < canvas.width; ++x) {
          uint8_t* pixel =
              &canvas.rgb[(static_cast<size_t>(at.Top + y) * canvas.width + at.Left + x) * 3];
          pixel[0] = pixel[1] = pixel[2] = 255;
        }
      }
    } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
      canvas = before;
    }
  }
  DGifCloseFile(gif, &code);
  return frames;
}

}  // namespace

std::vector<ExampleFrame> decode_frames(const std::string& path, std::string& error) {
  if (starts_with(path, "GIF8", 4)) return decode_gif(path, error);
  if (starts_with(path, "\x89PNG\r\n\x1a\n", 8)) return decode_png(path, error);
  error = path + ": neither a PNG nor a GIF (or missing)";
  return {};
}

// An empty result means a match. Two empty lists match too, so a failed decode shows only in its
// `error`.
std::string compare_frames(const std::vector<ExampleFrame>& made,
                           const std::vector<ExampleFrame>& shown, double tolerance_percent) {
  if (made.size() != shown.size()) {
    return std::to_string(made.size()) + " frames made, " + std::to_string(shown.size()) + " shown";
  }
  for (size_t i = 0; i < made.size(); ++i) {
    const ExampleFrame &a = made[i], &b = shown[i];
    const std::string frame = made.size() > 1 ? "frame " + std::to_string(i) + ": " : "";
    // Equal sizes are also what lets one index serve both buffers below.
    if (a.width != b.width || a.height != b.height) {
      return frame + std::to_string(a.width) + " x " + std::to_string(a.height) + " pixels made, " +
             std::to_string(b.width) + " x " + std::to_string(b.height) + " shown";
    }
    if (a.delay != b.delay) {
      return frame + "delay " + std::to_string(a.delay) + " made, " + std::to_string(b.delay) +
             " shown";
    }
    size_t apart = 0, first = 0;
    const size_t pixels = a.rgb.size() / 3;
    for (size_t p = 0; p < pixels; ++p) {
      bool differs = false;
      for (int c = 0; c < 3; ++c) {
        const int d = std::abs(int{a.rgb[p * 3 + c]} - int{b.rgb[p * 3 + c]});
        // With a tolerance, a channel may be off by 8 and 9 counts as different; at zero
        // tolerance, 1 does.
        differs = differs || (tolerance_percent > 0 ? d > 8 : d > 0);
      }
      if (differs && apart++ == 0) first = p;
    }
    // At 1 percent of 200 pixels, 2 may differ and 3 fail; at zero, one is enough.
    if (apart > static_cast<double>(pixels) * tolerance_percent / 100) {
      return frame + std::to_string(apart) + " of " + std::to_string(pixels) +
             " pixels differ, the first at x " + std::to_string(first % a.width) + ", y " +
             std::to_string(first / a.width);
    }
  }
  return "";
}
