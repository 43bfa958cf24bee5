// What the Windows Imaging Component's GIF encoder is told of the animation, by the metadata
// names that its documentation gives (WICGif*Properties): the loop in the file's application
// extension, each frame's place in its image descriptor, and its delay, disposal and
// transparency in its graphic control extension. Portable, so that it is tested everywhere.
#ifndef MAZE_FORMATS_GIF_METADATA_H_
#define MAZE_FORMATS_GIF_METADATA_H_

#include <cstdint>
#include <string>
#include <vector>

#include "formats/gif_file.h"

// One value, named as SetMetadataByName takes it, of the type its documentation gives.
struct GifMetadata {
  enum class Type {
    kByte,           // VT_UI1
    kUnsignedShort,  // VT_UI2
    kBool,           // VT_BOOL
    kBytes,          // VT_UI1 | VT_VECTOR
  };
  std::string name;
  Type type;
  uint32_t number;             // the value of the first three types
  std::vector<uint8_t> bytes;  // the value of kBytes
};

// GIF's disposal methods, as the graphic control extension numbers them.
constexpr uint8_t kGifLeaveInPlace = 1;  // the next frame is drawn over this one

// The encoder's metadata: the animation loops forever (the NETSCAPE2.0 application extension,
// its data the sub-block of a loop count of 0 and the end of the blocks).
std::vector<GifMetadata> gif_file_metadata();

// A frame's metadata: its place, its delay, left in place under the next frame, and the
// palette's index `transparent` see-through where the frame says so.
std::vector<GifMetadata> gif_frame_metadata(const GifFrame& frame, uint8_t transparent);

#endif  // MAZE_FORMATS_GIF_METADATA_H_
