// PNG through the Windows Imaging Component, encoded and decoded in memory.
#include <wincodec.h>
#include <windows.h>

#include <string>
#include <vector>

#include "formats/com_win32.h"
#include "formats/picture_size.h"
#include "formats/png_file.h"
#include "text/windows_text.h"

namespace {

// Encodes the picture of `width` x `height` pixels whose colours `colour_at(x, y)` gives as
// 24-bit BGR pixels into `png`; returns S_OK or the failure.
template <typename ColourAt>
HRESULT encode(UINT width, UINT height, const ColourAt& colour_at, std::string& png) {
  Releaser<IWICImagingFactory> factory;
  HRESULT result = com().create_instance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_PPV_ARGS(&factory.pointer));
  if (FAILED(result)) return result;
  Releaser<IStream> stream;
  // With a null handle the stream allocates its own memory, which grows as the encoder writes;
  // TRUE frees it with the stream's last release.
  if (FAILED(result = com().create_stream(nullptr, TRUE, &stream.pointer))) return result;
  Releaser<IWICBitmapEncoder> encoder;
  if (FAILED(result = factory.pointer->CreateEncoder(GUID_ContainerFormatPng, nullptr,
                                                     &encoder.pointer)) ||
      FAILED(result = encoder.pointer->Initialize(stream.pointer, WICBitmapEncoderNoCache))) {
    return result;
  }
  Releaser<IWICBitmapFrameEncode> frame;
  Releaser<IPropertyBag2> properties;
  // WIC fixes the order: the frame is initialized with its properties before its size and pixel
  // format are set, and both come before any pixels.
  if (FAILED(result = encoder.pointer->CreateNewFrame(&frame.pointer, &properties.pointer)) ||
      FAILED(result = frame.pointer->Initialize(properties.pointer)) ||
      FAILED(result = frame.pointer->SetSize(width, height))) {
    return result;
  }
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  if (FAILED(result = frame.pointer->SetPixelFormat(&format))) return result;
  // SetPixelFormat writes back the format the encoder will really use, which may be another than
  // asked. The buffer below is laid out for three bytes a pixel, so any other format has to end
  // here.
  if (!IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) return WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
  // Rows are padded to a multiple of 4 bytes: a width of 5 takes 15 bytes of colour and a stride
  // of (15 + 3) / 4 * 4 = 16. The padding stays zero.
  const UINT stride = (width * 3 + 3) / 4 * 4;
  std::vector<BYTE> pixels(static_cast<size_t>(stride) * height);
  for (UINT y = 0; y < height; ++y) {
    BYTE* out = pixels.data() + static_cast<size_t>(y) * stride;
    for (UINT x = 0; x < width; ++x, out += 3) {
      const Rgb colour = colour_at(x, y);
      out[0] = colour.blue;
      out[1] = colour.green;
      out[2] = colour.red;
    }
  }
  // All rows go in one call. The frame is committed before the encoder, and the stream holds a
  // finished PNG only after both, so it is read last.
  if (FAILED(result = frame.pointer->WritePixels(
                 height, stride, static_cast<UINT>(pixels.size()), pixels.data())) ||
      FAILED(result = frame.pointer->Commit()) || FAILED(result = encoder.pointer->Commit())) {
    return result;
  }
  return bytes_of_stream(stream.pointer, &png);
}

// Decodes `png` into `image`; returns S_OK or the failure, and in `*too_large` whether the
// picture has more than kMaxPixels.
HRESULT decode(std::string_view png, RgbImage& image, bool* too_large) {
  // Asked before a decoder is opened, so a picture refused here costs no decoding.
  if (too_large_by_header(png, image)) {
    *too_large = true;
    return E_FAIL;
  }
  WicDecoder source;
  Releaser<IWICBitmapFrameDecode> frame;
  HRESULT result;
  if (FAILED(result = open_wic_decoder(png, &source)) ||
      FAILED(result = source.decoder.pointer->GetFrame(0, &frame.pointer))) {
    return result;
  }
  Releaser<IWICImagingFactory>& factory = source.factory;
  UINT width, height;
  if (FAILED(result = frame.pointer->GetSize(&width, &height))) return result;
  // Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in a 32-bit UINT and pass the limit. The
  // size is still handed back, without pixels, and the flag tells this E_FAIL from others.
  if (static_cast<uint64_t>(width) * height > kMaxPixels) {
    *too_large = true;
    image.width = width;
    image.height = height;
    return E_FAIL;
  }
  // Straight alpha, composited here as on POSIX, so that both read a picture alike. Samples of
  // 16 bits are copied as the decoder gives them and their top bytes kept, as libpng strips
  // them, rather than scaled by a converter (which Wine's has none for).
  WICPixelFormatGUID native;
  if (FAILED(result = frame.pointer->GetPixelFormat(&native))) return result;
  // The number of 16-bit samples a pixel has; 0 sends every other format through the converter.
  const int wide_channels = IsEqualGUID(native, GUID_WICPixelFormat16bppGray)    ? 1
                            : IsEqualGUID(native, GUID_WICPixelFormat48bppRGB)   ? 3
                            : IsEqualGUID(native, GUID_WICPixelFormat64bppRGBA)  ? 4
                                                                                 : 0;
  // Both branches fill this one layout, 8-bit BGRA without row padding, so the compositing below
  // needs no cases.
  std::vector<BYTE> bgra(static_cast<size_t>(width) * height * 4);
  if (wide_channels > 0) {
    // Two bytes a sample and no padding; top() depends on that, as it counts pixels through the
    // whole picture and not by row.
    const UINT stride = width * 2 * static_cast<UINT>(wide_channels);
    std::vector<BYTE> samples(static_cast<size_t>(stride) * height);
    if (FAILED(result = frame.pointer->CopyPixels(nullptr, stride,
                                                  static_cast<UINT>(samples.size()),
                                                  samples.data()))) {
      return result;
    }
    // Each sample little-endian: its top byte the second.
    const auto top = [&](size_t pixel, int channel) {
      // For pixel 2, channel 1 of three: (2 * 3 + 1) * 2 + 1 = 15, the high byte of the sample in
      // bytes 14 and 15.
      return samples[(pixel * static_cast<size_t>(wide_channels) + static_cast<size_t>(channel)) * 2 + 1];
    };
    for (size_t pixel = 0, count = static_cast<size_t>(width) * height; pixel < count; ++pixel) {
      for (int channel = 0; channel < 3; ++channel) {
        // Samples come red first and are stored blue first, so channel 0 goes to byte 2 and
        // channel 2 to byte 0. Grey repeats its single sample in all three.
        bgra[pixel * 4 + 2 - static_cast<size_t>(channel)] = top(pixel, wide_channels == 1 ? 0 : channel);
      }
      // Formats without an alpha sample count as opaque.
      bgra[pixel * 4 + 3] = wide_channels == 4 ? top(pixel, 3) : 0xff;
    }
  } else {
    Releaser<IWICFormatConverter> converter;
    if (FAILED(result = factory.pointer->CreateFormatConverter(&converter.pointer)) ||
        FAILED(result = converter.pointer->Initialize(frame.pointer, GUID_WICPixelFormat32bppBGRA,
                                                      WICBitmapDitherTypeNone, nullptr, 0.0,
                                                      WICBitmapPaletteTypeCustom)) ||
        FAILED(result = converter.pointer->CopyPixels(nullptr, width * 4,
                                                      static_cast<UINT>(bgra.size()), bgra.data()))) {
      return result;
    }
  }
  image.width = width;
  image.height = height;
  image.rgb.resize(static_cast<size_t>(width) * height * 3);
  for (size_t pixel = 0, count = static_cast<size_t>(width) * height; pixel < count; ++pixel) {
    const unsigned alpha = bgra[pixel * 4 + 3];
    for (size_t channel = 0; channel < 3; ++channel) {
      const unsigned value = bgra[pixel * 4 + 2 - channel];
      // Composited over white, rounded to nearest. Value 100 at alpha 128 gives (12800 + 32385 +
      // 127) / 255 = 177; alpha 0 gives 255 and alpha 255 the value itself. The weights add up to
      // 255, so the result fits a byte.
      image.rgb[pixel * 3 + channel] =
          static_cast<uint8_t>((value * alpha + 255 * (255 - alpha) + 127) / 255);
    }
  }
  return S_OK;
}

}  // namespace

bool is_png(std::string_view bytes) {
  // Only the 8-byte signature is compared, so true does not promise that the rest decodes.
  return bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8);
}

// The last parameter is ignored here.
std::string decode_png(std::string_view png, RgbImage& image, bool) {
  // The callback captures nothing and gets its arguments through the context pointer. They live on
  // this stack frame, so they are valid only until decode_through_com returns.
  struct Call {
    std::string_view png;
    RgbImage& image;
  } call = {png, image};
  return decode_through_com(
      [](bool* too_large, void* context) {
        Call& call = *static_cast<Call*>(context);
        return decode(call.png, call.image, too_large);
      },
      &call);
}

namespace {

// Encodes through COM, set up for the call alone.
template <typename ColourAt>
std::string encode_through_com(UINT width, UINT height, const ColourAt& colour_at,
                               std::string& png) {
  if (FAILED(com().loaded)) return windows_reason(static_cast<unsigned long>(com().loaded));
  // A failure is not fatal: a thread already in a single-threaded apartment refuses this mode, yet
  // COM works there.
  const HRESULT initialized = com().initialize(nullptr, COINIT_MULTITHREADED);
  // The interfaces are locals of encode(), so they are gone before COM is uninitialized.
  const HRESULT result = encode(width, height, colour_at, png);
  // Only a successful initialization, S_FALSE included, may be balanced by an uninitialize.
  if (SUCCEEDED(initialized)) com().uninitialize();
  // Comes after the uninitialize, which a throw would otherwise skip.
  throw_if_out_of_memory(result);
  return SUCCEEDED(result) ? std::string() : windows_reason(static_cast<unsigned long>(result));
}

}  // namespace

std::string encode_png(const IndexedImage& image, std::string& png) {
  return encode_through_com(
      image.width, image.height,
      [&](UINT x, UINT y) {
        // Palette indices are resolved here, so an indexed picture is also written as 24-bit
        // colour.
        return image.palette[image.pixels[static_cast<size_t>(y) * image.width + x]];
      },
      png);
}

std::string encode_png(const RgbImage& image, std::string& png) {
  return encode_through_com(
      image.width, image.height,
      [&](UINT x, UINT y) {
        // At width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 3 = 69.
        const uint8_t* rgb = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
        return Rgb{rgb[0], rgb[1], rgb[2]};
      },
      png);
}
