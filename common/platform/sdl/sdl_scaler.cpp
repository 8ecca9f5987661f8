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
void WriteRowByTable(const uint8_t* in, const uint32_t colours[16], const int* sources, int count, uint8_t* out) {
  auto* pixel = reinterpret_cast<Pixel*>(out);
  for (int i = 0; i < count; ++i) pixel[i] = static_cast<Pixel>(colours[in[sources[i]] & 15]);
}

// At a whole scale each picture pixel is `kScale` output pixels wide: written as
// runs, without the column table (the same pixels, in half the time at scale 3).
template <typename Pixel, int kScale>
void WriteRuns(const uint8_t* in, const uint32_t colours[16], int pixels, uint8_t* out) {
  auto* pixel = reinterpret_cast<Pixel*>(out);
  for (int x = 0; x < pixels; ++x) {
    const auto colour = static_cast<Pixel>(colours[in[x] & 15]);
    for (int k = 0; k < kScale; ++k) pixel[kScale * x + k] = colour;
  }
}

// One output row: `in` is the picture row from the changed area's left edge, `sources`
// the column table from it, `scale` the whole scale or 0.
template <typename Pixel>
void WriteRow(const uint8_t* in, int x0, const uint32_t colours[16], const int* sources, int count, int scale,
              uint8_t* out) {
  switch (scale) {
    case 1:
      return WriteRuns<Pixel, 1>(in + x0, colours, count, out);
    case 2:
      return WriteRuns<Pixel, 2>(in + x0, colours, count / 2, out);
    case 3:
      return WriteRuns<Pixel, 3>(in + x0, colours, count / 3, out);
    default:
      return WriteRowByTable<Pixel>(in, colours, sources, count, out);
  }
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
  // Whole columns: every picture column then spans the same number of output columns.
  const int scale = picture.w % size.w == 0 ? picture.w / size.w : 0;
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
        WriteRow<uint32_t>(in, changed.x0, colours, sources.data(), count, scale, out);
        break;
      case 3:
        WriteRow3(in, colours, sources.data(), count, out);
        break;
      case 2:
        WriteRow<uint16_t>(in, changed.x0, colours, sources.data(), count, scale, out);
        break;
      default:
        WriteRow<uint8_t>(in, changed.x0, colours, sources.data(), count, scale, out);
        break;
    }
    lastSource = source;
    lastRow = out;
  }
  return {picture.x + left, picture.y + top, count, bottom - top};
}

}  // namespace platform::sdl_scaler
