// A GIF's frames laid on its screen as a browser lays them, for the tests that read the
// program's GIFs back with giflib.
#ifndef MAZE_TESTS_GIF_FRAMES_H_
#define MAZE_TESTS_GIF_FRAMES_H_

#include <gif_lib.h>

// The graphic control of frame `index` of the slurped `gif` (its delay, disposal and transparent
// colour); no transparent colour where the frame has no such block.
inline GraphicsControlBlock gif_frame_control(GifFileType* gif, int index) {
  GraphicsControlBlock control{};
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  DGifSavedExtensionToGCB(gif, index, &control);
  return control;
}

// Calls `paint(x, y, colour)` with the screen's pixel for each pixel that frame `index` of the
// slurped `gif` draws: not of the `transparent` colour, on the screen, and with a colour in the
// frame's map (or the screen's where the frame has none).
template <typename Paint>
void paint_gif_frame(const GifFileType* gif, int index, int transparent, const Paint& paint) {
  const SavedImage& image = gif->SavedImages[index];
  const GifImageDesc& at = image.ImageDesc;
  const ColorMapObject* map = at.ColorMap != nullptr ? at.ColorMap : gif->SColorMap;
  for (int y = 0; y < at.Height && at.Top + y < gif->SHeight; ++y) {
    for (int x = 0; x < at.Width && at.Left + x < gif->SWidth; ++x) {
      const int colour = image.RasterBits[y * at.Width + x];
      if (colour == transparent || map == nullptr || colour >= map->ColorCount) continue;
      paint(at.Left + x, at.Top + y, map->Colors[colour]);
    }
  }
}

#endif  // MAZE_TESTS_GIF_FRAMES_H_
