#include "platform/graphics.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/device.h"
#include "platform/error_line.h"
#include "platform/font_bitmap.h"
#include "platform/font_stroked.h"
#include "platform/narration.h"
#include "platform/raster.h"
#include "platform/regular_file.h"

namespace platform {
namespace {

// What EGAVGA.BGI describes: our own text file, written by tools/bgi.
//   VYX display driver 1
//   driver 9 VGA
//   mode 2 640x480 16
struct DriverDescription {
  int driver = 0;
  int mode = 0;
};

constexpr char kDriverFile[] = "EGAVGA.BGI";
constexpr char kDriverMagic[] = "VYX display driver 1";

struct StrokedFontSlot {
  int font;
  const char* file;
  std::optional<StrokedFont> loaded;
};

// clang-tidy 14 takes the implicit copy of the array members for a reserved name.
struct GraphicsState {  // NOLINT(bugprone-reserved-identifier)
  bool active = false;
  std::string folder;  // the driver path of the last InitGraph
  uint8_t colour = 15;
  uint8_t background = 0;
  int font = kDefaultFont;  // the font in force: a failed stroked font falls back to 0
  int size = 1;
  StrokedFontSlot stroked[2] = {{kTriplexFont, "TRIP.CHR", {}}, {kSansSerifFont, "SANS.CHR", {}}};
};

GraphicsState state;

std::string InFolder(const std::string& folder, const char* name) {
  if (folder.empty()) return name;
  const char last = folder.back();
  return folder + (last == '/' || last == '\\' ? "" : "/") + name;
}

// The next line of `rest` without its line feed, taken off `rest`; none at the end.
std::optional<std::string_view> NextLine(std::string_view& rest) {
  if (rest.empty()) return std::nullopt;
  const size_t end = std::min(rest.find('\n'), rest.size());
  const std::string_view line = rest.substr(0, end);
  rest.remove_prefix(std::min(end + 1, rest.size()));
  return line;
}

// The blank-separated words of a line.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t start = 0;
  while ((start = line.find_first_not_of(" \t", start)) != std::string_view::npos) {
    const size_t end = std::min(line.find_first_of(" \t", start), line.size());
    words.push_back(line.substr(start, end - start));
    start = end;
  }
  return words;
}

std::optional<int> Number(std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::optional<DriverDescription> ReadDriver(const std::string& path) {
  // A driver file is a few lines; anything longer is not one.
  constexpr size_t kMaxDriverFile = 4096;
  const auto bytes = ReadRegularFile(path, kMaxDriverFile);
  if (!bytes) return std::nullopt;
  std::string_view rest = *bytes;
  const auto magic = NextLine(rest), driverLine = NextLine(rest), modeLine = NextLine(rest);
  if (!modeLine || *magic != kDriverMagic) return std::nullopt;
  // "driver 9 VGA", "mode 2 640x480 16"; words after these are not read.
  const auto driverWords = Words(*driverLine), modeWords = Words(*modeLine);
  if (driverWords.size() < 3 || driverWords[0] != "driver" || modeWords.size() < 4 || modeWords[0] != "mode")
    return std::nullopt;
  const auto driver = Number(driverWords[1]), mode = Number(modeWords[1]), colours = Number(modeWords[3]);
  // The game's screens need 640x480 in 16 colours; a driver for anything else cannot serve it.
  if (!driver || !mode || !colours || *driver <= 0 || *mode < 0 || modeWords[2] != "640x480" || *colours != 16)
    return std::nullopt;
  return DriverDescription{*driver, *mode};
}

// Every graphics operation before a successful InitGraph ends the program, as
// the graphics library does.
void RequireGraphics() {
  if (state.active) return;
  EndWithError(1, "BGI Error: Graphics not initialized (use InitGraph)");
}

const StrokedFont* StrokedFontInForce() {
  for (auto& slot : state.stroked)
    if (slot.font == state.font && slot.loaded) return &*slot.loaded;
  return nullptr;
}

}  // namespace

bool GraphicsActive() { return state.active; }

void ResetGraphics() {
  state = GraphicsState{};
  ClearFrame(0);
}

}  // namespace platform

using platform::state;

void InitGraph(int16_t& driver, int16_t& mode, std::string_view path) {
  auto& device = platform::CurrentDevice();
  CloseGraph();
  state = platform::GraphicsState{};
  state.folder = std::string(path);
  const auto description = platform::ReadDriver(platform::InFolder(state.folder, platform::kDriverFile));
  if (!description) return;
  // Detection (driver 0) takes what the driver offers; a named driver and mode must be it.
  if (driver != 0 && (driver != description->driver || mode != description->mode)) return;
  if (!device.EnterGraphics()) return;
  driver = static_cast<int16_t>(description->driver);
  mode = static_cast<int16_t>(description->mode);
  state.active = true;
  platform::ClearFrame(0);
  platform::ForgetDrawnTexts();
}

void CloseGraph() {
  if (!state.active) return;
  platform::CurrentDevice().LeaveGraphics();
  platform::BlankTextScreen();
  state.active = false;
}

void ClearDevice() {
  platform::RequireGraphics();
  platform::ClearFrame(state.background);
  platform::ForgetDrawnTexts();
}

void SetBkColor(int colour) {
  platform::RequireGraphics();
  state.background = static_cast<uint8_t>(colour & 15);
}

void SetColor(int colour) {
  platform::RequireGraphics();
  state.colour = static_cast<uint8_t>(colour & 15);
}

void Rectangle(int x1, int y1, int x2, int y2) {
  platform::RequireGraphics();
  platform::RasterLine(x1, y1, x2, y1, state.colour);
  platform::RasterLine(x2, y1, x2, y2, state.colour);
  platform::RasterLine(x2, y2, x1, y2, state.colour);
  platform::RasterLine(x1, y2, x1, y1, state.colour);
}

void Line(int x1, int y1, int x2, int y2) {
  platform::RequireGraphics();
  platform::RasterLine(x1, y1, x2, y2, state.colour);
}

void Circle(int x, int y, int radius) {
  platform::RequireGraphics();
  platform::RasterCircle(x, y, radius, state.colour);
}

// Only horizontal text is drawn: the game never asks for another direction.
void SetTextStyle(int font, int, int size) {
  platform::RequireGraphics();
  state.font = platform::kDefaultFont;
  state.size = size < 1 ? 1 : size > 10 ? 10 : size;
  if (font == platform::kDefaultFont) return;
  for (auto& slot : state.stroked) {
    if (slot.font != font) continue;
    if (!slot.loaded) slot.loaded = platform::LoadStrokedFont(platform::InFolder(state.folder, slot.file));
    if (slot.loaded) {
      state.font = font;
      return;
    }
  }
  // A font that cannot be had shows its text in font 0 at size 1.
  state.size = 1;
}

void OutTextXY(int x, int y, std::string_view text) {
  platform::RequireGraphics();
  platform::NoteDrawnText(x, y, text, state.colour == state.background);
  if (const auto* font = platform::StrokedFontInForce()) {
    platform::DrawStrokedText(*font, x, y, state.size, text, state.colour);
  } else {
    platform::DrawBitmapText(x, y, state.size, text, state.colour);
  }
}
