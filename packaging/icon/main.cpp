// The icon of Vyx: the logo of the game screen, drawn headless by the game's own
// DrawLogo, written as the hicolor theme's PNG sizes and as an SVG of its pixels.
//
//   vyx-icon NAME OUT-FOLDER      (run from a folder holding EGAVGA.BGI)
//
// writes OUT-FOLDER/SxS/apps/NAME.png for S = 16, 32, 48, 64, 128, 256 and
// OUT-FOLDER/scalable/apps/NAME.svg.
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

namespace {

// DrawLogo(x, y) draws from (x - 7, y - 7) to (x + 107, y + 52).
constexpr int kLogoWidth = 115, kLogoHeight = 60, kLogoInset = 7;
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

// The logo's palette indices, row by row.
std::vector<uint8_t> DrawLogoPixels() {
  std::vector<uint8_t> logo;
  platform::HeadlessDevice device;
  RunProgram(device, [&] {
    int16_t driver = 0, mode = 0;
    InitGraph(driver, mode, "");
    DrawLogo(kLogoInset, kLogoInset);
    for (int y = 0; y < kLogoHeight; ++y)
      for (int x = 0; x < kLogoWidth; ++x) logo.push_back(platform::Frame().pixels[y][x]);
  });
  return logo;
}

// How much of [a0, a1) lies in [b0, b1).
double Overlap(double a0, double a1, double b0, double b1) { return std::max(0.0, std::min(a1, b1) - std::max(a0, b0)); }

// The logo centred on a transparent square of `size` pixels: scaled by whole steps
// where it fits (every pixel stays sharp), averaged over each icon pixel where not.
std::vector<uint32_t> Resample(const std::vector<uint8_t>& logo, int size) {
  const int steps = size / kLogoWidth;
  const double scale = steps >= 1 ? steps : static_cast<double>(size) / kLogoWidth;
  double left = (size - kLogoWidth * scale) / 2, top = (size - kLogoHeight * scale) / 2;
  if (steps >= 1) left = std::floor(left), top = std::floor(top);
  std::vector<uint32_t> icon(static_cast<size_t>(size) * size);
  for (int ty = 0; ty < size; ++ty) {
    const double y0 = (ty - top) / scale, y1 = (ty + 1 - top) / scale;
    for (int tx = 0; tx < size; ++tx) {
      const double x0 = (tx - left) / scale, x1 = (tx + 1 - left) / scale;
      double covered = 0, red = 0, green = 0, blue = 0;
      for (int ly = std::max(0, static_cast<int>(std::floor(y0))); ly < std::min(kLogoHeight, static_cast<int>(std::ceil(y1))); ++ly)
        for (int lx = std::max(0, static_cast<int>(std::floor(x0))); lx < std::min(kLogoWidth, static_cast<int>(std::ceil(x1))); ++lx) {
          const double weight = Overlap(x0, x1, lx, lx + 1) * Overlap(y0, y1, ly, ly + 1);
          const uint32_t rgb = platform::kPalette[logo[static_cast<size_t>(ly) * kLogoWidth + lx]];
          covered += weight;
          red += weight * (rgb >> 16 & 0xff);
          green += weight * (rgb >> 8 & 0xff);
          blue += weight * (rgb & 0xff);
        }
      if (covered <= 0) continue;
      const double area = (x1 - x0) * (y1 - y0);
      const auto channel = [&](double sum) { return static_cast<uint32_t>(std::lround(sum / covered)); };
      const auto alpha = static_cast<uint32_t>(std::lround(255 * std::min(1.0, covered / area)));
      icon[static_cast<size_t>(ty) * size + tx] = alpha << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
    }
  }
  return icon;
}

// One rectangle per run of a colour along a row, on a square canvas the logo is centred in.
std::string LogoSvg(const std::vector<uint8_t>& logo) {
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"115\" height=\"115\" viewBox=\"0 -27.5 115 115\" "
                    "shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < kLogoHeight; ++y)
    for (int x = 0; x < kLogoWidth;) {
      const uint8_t colour = logo[static_cast<size_t>(y) * kLogoWidth + x];
      int end = x + 1;
      while (end < kLogoWidth && logo[static_cast<size_t>(y) * kLogoWidth + end] == colour) ++end;
      char rect[120];
      std::snprintf(rect, sizeof rect, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%06x\"/>\n", x, y,
                    end - x, platform::kPalette[colour]);
      svg += rect;
      x = end;
    }
  return svg + "</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s NAME OUT-FOLDER\n", argv[0]);
    return 2;
  }
  const std::string name = argv[1];
  const std::filesystem::path out = argv[2];
  const std::vector<uint8_t> logo = DrawLogoPixels();
  if (logo.size() != static_cast<size_t>(kLogoWidth) * kLogoHeight) {
    std::fprintf(stderr, "the logo could not be drawn (is EGAVGA.BGI in the current folder?)\n");
    return 1;
  }
  for (int size : kSizes) {
    const auto folder = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::filesystem::create_directories(folder);
    const auto icon = Resample(logo, size);
    if (!WriteRgbaPng(icon.data(), size, size, (folder / (name + ".png")).string())) {
      std::fprintf(stderr, "cannot write %s\n", (folder / (name + ".png")).c_str());
      return 1;
    }
  }
  const auto folder = out / "scalable" / "apps";
  std::filesystem::create_directories(folder);
  std::ofstream svg(folder / (name + ".svg"), std::ios::trunc);
  svg << LogoSvg(logo);
  svg.close();
  if (!svg) {
    std::fprintf(stderr, "cannot write %s\n", (folder / (name + ".svg")).c_str());
    return 1;
  }
  return 0;
}
