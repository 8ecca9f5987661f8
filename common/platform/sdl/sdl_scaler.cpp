#include "sdl_scaler.h"

#include <cstring>
#include <vector>

namespace platform::sdl_scaler {
namespace {

// The first output offset whose picture pixel is `source` or beyond:
// ceil(source * size / pictureSize).
int FirstOutput(int source, int size, int pictureSize) {
  return static_cast<int>((static_cast<long>(source) * size + pictureSize - 1) / pictureSize);
}

template <typename Pixel>
void WriteRow(const uint8_t* in, const uint32_t colours[16], const int* sources, int count, uint8_t* out) {
  auto* pixel = reinterpret_cast<Pixel*>(out);
  for (int i = 0; i < count; ++i) pixel[i] = static_cast<Pixel>(colours[in[sources[i]] & 15]);
}

void WriteRow3(const uint8_t* in, const uint32_t colours[16], const int* sources, int count, uint8_t* out) {
  for (int i = 0; i < count; ++i) std::memcpy(out + 3 * i, &colours[in[sources[i]] & 15], 3);
}

}  // namespace

sdl_view::Rect Scale(const uint8_t* const* rows, const ScreenArea& changed, const uint32_t colours[16],
                     const sdl_view::Rect& picture, const Output& output, sdl_view::Size size) {
  if (changed.Empty()) return {};
  const int left = FirstOutput(changed.x0, picture.w, size.w);
  const int right = FirstOutput(changed.x1, picture.w, size.w);
  const int top = FirstOutput(changed.y0, picture.h, size.h);
  const int bottom = FirstOutput(changed.y1, picture.h, size.h);
  const int count = right - left;
  if (count <= 0 || bottom <= top) return {};
  // The picture column of every output column, worked out once per present.
  std::vector<int> sources(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) sources[i] = (left + i) * size.w / picture.w;
  const int bytes = output.bytesPerPixel;
  const size_t rowBytes = static_cast<size_t>(count) * bytes;
  int lastSource = -1;
  uint8_t* lastRow = nullptr;
  for (int y = top; y < bottom; ++y) {
    uint8_t* out = output.pixels + static_cast<long>(picture.y + y) * output.pitch +
                   static_cast<long>(picture.x + left) * bytes;
    const int source = static_cast<int>(static_cast<long>(y) * size.h / picture.h);
    if (source == lastSource) {
      std::memcpy(out, lastRow, rowBytes);  // the same picture row, scaled up
      continue;
    }
    const uint8_t* in = rows[source];
    switch (bytes) {
      case 4:
        WriteRow<uint32_t>(in, colours, sources.data(), count, out);
        break;
      case 3:
        WriteRow3(in, colours, sources.data(), count, out);
        break;
      case 2:
        WriteRow<uint16_t>(in, colours, sources.data(), count, out);
        break;
      default:
        WriteRow<uint8_t>(in, colours, sources.data(), count, out);
        break;
    }
    lastSource = source;
    lastRow = out;
  }
  return {picture.x + left, picture.y + top, count, bottom - top};
}

}  // namespace platform::sdl_scaler
