// The icon of Vyx: a corner of the word board, drawn headless by the game's own
// board and mark drawing, written as the hicolor theme's PNG sizes and as an SVG
// of its pixels, and as the source of the windows' own icon.
//
//   vyx-icon NAME OUT-FOLDER      (run from a folder holding EGAVGA.BGI)
//   vyx-icon --source FILE.cpp
//   vyx-icon --web OUT-FOLDER
//
// The first writes OUT-FOLDER/SxS/apps/NAME.png for S = 16, 32, 48, 64, 128, 256
// and OUT-FOLDER/scalable/apps/NAME.svg; the second the window icon's images
// (window_icon.h) as a C++ source; the third the web app's icon-192.png,
// icon-512.png and icon-maskable.png. Every size shows the same picture.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/headless_device.h"
#include "platform/program.h"
#include "platform/raster.h"
#include "png_shot.h"
#include "screen/screen.h"
#include "window_icon.h"

namespace {

// Three by three cells of the board's top left corner with its bevel: DrawGrid(6, 6)
// draws the bevel from 0, the cells' lines every 30 pixels from 6.
constexpr int kIconWidth = 97, kIconHeight = 97;
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

// The icon's palette indices, row by row: a guess "VYX" on the middle row, its Y
// in place (red square), its V elsewhere in the word (circle), as the board shows them.
std::vector<uint8_t> DrawIconPixels() {
  std::vector<uint8_t> board;
  platform::HeadlessDevice device;
  RunProgram(device, [&] {
    int16_t driver = 0, mode = 0;
    InitGraph(driver, mode, "");
    DrawGrid(6, 6);
    DrawMisplacedMark(6, 36);
    DrawExactMark(36, 36);
    SetLetterStyle();
    OutTextXY(12, 42, "V");
    OutTextXY(42, 42, "Y");
    OutTextXY(72, 42, "X");
    for (int y = 0; y < kIconHeight; ++y)
      for (int x = 0; x < kIconWidth; ++x) board.push_back(platform::Frame().pixels[y][x]);
  });
  return board;
}

// How much of [a0, a1) lies in [b0, b1).
double Overlap(double a0, double a1, double b0, double b1) {
  return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
}

// The square of the board every icon shows: the cell of the letter in place,
// so that the letter stays readable at 16 px; the same picture at every size.
// The letter lies on even pixels of it, so that at 16 px it comes out as the
// 8x8 font's own glyph.
struct Crop {
  int x, y, side;
};
constexpr Crop kCrop{36, 36, 32};

// The board's crop filling a square of `size` pixels, each icon pixel the
// average of the board's pixels it covers (a whole multiple keeps every pixel sharp).
std::vector<uint32_t> Resample(const std::vector<uint8_t>& board, int size) {
  const Crop crop = kCrop;
  const double scale = static_cast<double>(size) / crop.side;
  const double left = -crop.x * scale, top = -crop.y * scale;
  const int right = std::min(crop.x + crop.side, kIconWidth), bottom = std::min(crop.y + crop.side, kIconHeight);
  std::vector<uint32_t> icon(static_cast<size_t>(size) * size);
  for (int ty = 0; ty < size; ++ty) {
    const double y0 = (ty - top) / scale, y1 = (ty + 1 - top) / scale;
    for (int tx = 0; tx < size; ++tx) {
      const double x0 = (tx - left) / scale, x1 = (tx + 1 - left) / scale;
      double covered = 0, red = 0, green = 0, blue = 0;
      for (int ly = std::max(crop.y, static_cast<int>(std::floor(y0)));
           ly < std::min(bottom, static_cast<int>(std::ceil(y1))); ++ly)
        for (int lx = std::max(crop.x, static_cast<int>(std::floor(x0)));
             lx < std::min(right, static_cast<int>(std::ceil(x1))); ++lx) {
          const double weight = Overlap(x0, x1, lx, lx + 1) * Overlap(y0, y1, ly, ly + 1);
          const uint32_t rgb = platform::kPalette[board[static_cast<size_t>(ly) * kIconWidth + lx]];
          covered += weight;
          red += weight * (rgb >> 16 & 0xff);
          green += weight * (rgb >> 8 & 0xff);
          blue += weight * (rgb & 0xff);
        }
      if (covered <= 0) continue;
      const double area = (x1 - x0) * (y1 - y0);
      const auto channel = [&](double sum) { return static_cast<uint32_t>(std::lround(sum / covered)); };
      const auto alpha = static_cast<uint32_t>(std::lround(255 * std::min(1.0, covered / area)));
      icon[static_cast<size_t>(ty) * size + tx] =
          alpha << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
    }
  }
  return icon;
}

// One rectangle per run of a colour along a row of the crop.
std::string IconSvg(const std::vector<uint8_t>& board) {
  char head[300];
  std::snprintf(head, sizeof head,
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"%d %d %d %d\" "
                "shape-rendering=\"crispEdges\">\n",
                kCrop.side, kCrop.side, kCrop.x, kCrop.y, kCrop.side, kCrop.side);
  std::string svg = head;
  for (int y = kCrop.y; y < kCrop.y + kCrop.side; ++y)
    for (int x = kCrop.x; x < kCrop.x + kCrop.side;) {
      const uint8_t colour = board[static_cast<size_t>(y) * kIconWidth + x];
      int end = x + 1;
      while (end < kCrop.x + kCrop.side && board[static_cast<size_t>(y) * kIconWidth + end] == colour) ++end;
      char rect[120];
      std::snprintf(rect, sizeof rect, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%06x\"/>\n", x,
                    y, end - x, platform::kPalette[colour]);
      svg += rect;
      x = end;
    }
  return svg + "</svg>\n";
}

// The window icon's images as a source for window_icon.h.
bool WriteIconSource(const std::vector<uint8_t>& board, const std::string& path) {
  std::ofstream source(path, std::ios::trunc);
  source << "// Made by vyx-icon from the board the game draws.\n#include \"window_icon.h\"\n\n"
            "const uint32_t window_icon::kIcons[window_icon::kIconsLength] = {\n";
  for (int size : window_icon::kSizes) {
    source << size << ", " << size << ",\n";
    const auto pixels = Resample(board, size);
    for (size_t i = 0; i < pixels.size(); ++i) {
      char word[16];
      std::snprintf(word, sizeof word, "0x%08x,", pixels[i]);
      source << word << ((i + 1) % 8 == 0 ? "\n" : " ");
    }
  }
  source << "};\n";
  source.close();
  return static_cast<bool>(source);
}

// The web app's icons: 192 and 512 pixels, and a maskable 512 whose board lies in the
// middle 75 %, inside the circle a launcher's mask may leave, on the page's black.
bool WriteWebIcons(const std::vector<uint8_t>& board, const std::filesystem::path& out) {
  for (int size : {192, 512})
    if (!WriteRgbaPng(Resample(board, size).data(), size, size,
                      (out / ("icon-" + std::to_string(size) + ".png")).string()))
      return false;
  constexpr int kMaskable = 512, kInner = 384;
  const auto inner = Resample(board, kInner);
  constexpr uint32_t kOpaqueBlack = 0xFF000000u;
  std::vector<uint32_t> icon(static_cast<size_t>(kMaskable) * kMaskable, kOpaqueBlack);
  constexpr int kMargin = (kMaskable - kInner) / 2;
  for (int y = 0; y < kInner; ++y)
    for (int x = 0; x < kInner; ++x) {
      const uint32_t pixel = inner[static_cast<size_t>(y) * kInner + x], alpha = pixel >> 24;
      const auto over = [&](int shift) { return ((pixel >> shift & 0xFF) * alpha + 127) / 255 << shift; };
      icon[static_cast<size_t>(y + kMargin) * kMaskable + x + kMargin] =
          kOpaqueBlack | over(16) | over(8) | over(0);
    }
  return WriteRgbaPng(icon.data(), kMaskable, kMaskable, (out / "icon-maskable.png").string());
}

}  // namespace

int main(int argc, char** argv) {
  const bool sourceOnly = argc == 3 && std::string(argv[1]) == "--source";
  const bool web = argc == 3 && std::string(argv[1]) == "--web";
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s NAME OUT-FOLDER | --source FILE.cpp | --web OUT-FOLDER\n", argv[0]);
    return 2;
  }
  const std::vector<uint8_t> board = DrawIconPixels();
  if (board.size() != static_cast<size_t>(kIconWidth) * kIconHeight) {
    std::fprintf(stderr, "the icon could not be drawn (is EGAVGA.BGI in the current folder?)\n");
    return 1;
  }
  if (sourceOnly) {
    if (WriteIconSource(board, argv[2])) return 0;
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  if (web) {
    if (WriteWebIcons(board, argv[2])) return 0;
    std::fprintf(stderr, "cannot write the web icons in %s\n", argv[2]);
    return 1;
  }
  const std::string name = argv[1];
  const std::filesystem::path out = argv[2];
  for (int size : kSizes) {
    const auto folder = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::filesystem::create_directories(folder);
    const auto icon = Resample(board, size);
    if (!WriteRgbaPng(icon.data(), size, size, (folder / (name + ".png")).string())) {
      std::fprintf(stderr, "cannot write %s\n", (folder / (name + ".png")).c_str());
      return 1;
    }
  }
  const auto folder = out / "scalable" / "apps";
  std::filesystem::create_directories(folder);
  std::ofstream svg(folder / (name + ".svg"), std::ios::trunc);
  svg << IconSvg(board);
  svg.close();
  if (!svg) {
    std::fprintf(stderr, "cannot write %s\n", (folder / (name + ".svg")).c_str());
    return 1;
  }
  return 0;
}
