#include "web_device.h"

#include <emscripten.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "page_events.h"
#include "platform/console.h"
#include "platform/key_down.h"
#include "platform/keyboard.h"
#include "platform/raster.h"
#include "platform/screen_keys.h"
#include "platform/text_screen_picture.h"
#include "web_keys.h"

// The page side: Module.vyxHost (web/site/page.js) owns the canvas and queues
// the page's input events until the program takes them.

// The page's JavaScript, kept as written.
// clang-format off
// The 640x480 RGBA picture, of which the rectangle x, y, width, height changed.
EM_JS(void, vyx_web_present, (const uint8_t* rgba, int x, int y, int width, int height), {
  Module.vyxHost.present(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4), x, y, width, height);
});

EM_JS(void, vyx_web_set_cursor, (int visible), { Module.vyxHost.setCursorVisible(!!visible); });

// Takes the front event: a key's modifiers into numbers[0..2] and its code and key
// as UTF-8; a pointer's x, y, buttons and touch flag into numbers[0..3]; a
// paste's text as UTF-8 into key. A keep event (the page hidden) carries nothing.
// The kinds are PageEventKind's.
EM_JS(int, vyx_web_take_event, (int* numbers, char* code, char* key, int textSize, int keyKind, int pointerKind,
                                int pasteKind), {
  const event = Module.vyxHost.events.shift();
  if (!event) return 0;
  if (event.kind == keyKind) {
    HEAP32[numbers >> 2] = event.ctrl;
    HEAP32[(numbers >> 2) + 1] = event.alt;
    HEAP32[(numbers >> 2) + 2] = event.altGraph;
    stringToUTF8(event.code, code, textSize);
    stringToUTF8(event.key, key, textSize);
  } else if (event.kind == pasteKind) {
    stringToUTF8(event.text, key, textSize);
  } else if (event.kind == pointerKind) {
    HEAP32[numbers >> 2] = event.x;
    HEAP32[(numbers >> 2) + 1] = event.y;
    HEAP32[(numbers >> 2) + 2] = event.buttons;
    HEAP32[(numbers >> 2) + 3] = event.touch;
  }
  return event.kind;
});

// The keys the running screen answers to (platform/screen_keys.h), for the page's keys;
// a page without keys of its own has no listener.
EM_JS(void, vyx_web_answer_keys, (unsigned keys), {
  if (Module.vyxHost.answerKeys) Module.vyxHost.answerKeys(keys);
});

// Gives the browser its turn for up to `ms`; input wakes the program earlier.
EM_JS(void, vyx_web_wait, (int ms), {
  return Asyncify.handleSleep(function(wakeUp) { Module.vyxHost.waitForInput(ms, wakeUp); });
});

// The page's fixed seed (index.html?seed=N, for replays and tests), or -1.
EM_JS(double, vyx_web_seed, (), { return Module.vyxHost.seed === null ? -1 : Module.vyxHost.seed; });

EM_JS(void, vyx_web_toggle_fullscreen, (), { Module.vyxHost.toggleFullscreen(); });

// A text for the page's screen-reader regions (web/site/narration.js); a page
// without them has no listener.
EM_JS(void, vyx_web_narrate, (const char* text, int assertive), {
  if (Module.vyxHost.narrate) Module.vyxHost.narrate(UTF8ToString(text), !!assertive);
});
// What the listener's repeat key tells now.
EM_JS(void, vyx_web_recap, (const char* text), {
  if (Module.vyxHost.recap) Module.vyxHost.recap(UTF8ToString(text));
});
// clang-format on

namespace platform {
namespace {

using picture::kPictureHeight;
using picture::kPictureWidth;

// A paste longer than this is cut: the type-ahead buffer keeps far less anyway.
constexpr size_t kLongestPaste = 1024;
// A program that never waits still lets the page run this often.
constexpr int64_t kLongestBusyMs = 50;
// A touch's press shows this long after it moved the pointer, and lasts at least
// this long: longer than any wait between two polls of the mouse. Unseen by a poll
// (the program in a pause), it lasts up to kTouchUnseenMs more.
constexpr int64_t kTouchPressDelayMs = 30, kTouchHoldMs = 300, kTouchUnseenMs = 250;

}  // namespace

WebDevice::WebDevice() : rgba_(kPictureWidth * kPictureHeight) {
  SetScreenKeysListener([](unsigned keys) { vyx_web_answer_keys(keys); });
  // Canvas pixels are bytes R, G, B, A in memory order.
  for (int i = 0; i < 16; ++i) {
    const uint32_t rgb = kPalette[i];
    colours_[i] = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
  }
  for (int i = 0; i < 256; ++i) colourPairs_[i] = colours_[i & 15] | uint64_t{colours_[i >> 4]} << 32;
}

int64_t WebDevice::NowMs() { return static_cast<int64_t>(emscripten_get_now()); }

uint64_t WebDevice::ClockSeed() {
  const double seed = vyx_web_seed();
  return seed >= 0 ? static_cast<uint64_t>(seed) : Device::ClockSeed();
}

bool WebDevice::EnterGraphics() {
  graphics_ = true;
  return true;
}

void WebDevice::Step(int waitMs) {
  PresentIfChanged();
  if (TakeEvents()) {
    idleWaits_.Reset();
    PresentIfChanged();
    return;
  }
  if (waitMs <= 0 && NowMs() - lastYieldMs_ < kLongestBusyMs) return;
  vyx_web_wait(std::max(waitMs, 0));
  lastYieldMs_ = NowMs();
  if (TakeEvents()) idleWaits_.Reset();
  PresentIfChanged();
}

void WebDevice::Poll(int maxWaitMs) { Step(idleWaits_.Next(std::max(maxWaitMs, 0))); }

void WebDevice::SleepUntil(int64_t deadlineMs) {
  idleWaits_.Reset();
  do {
    Step(static_cast<int>(std::clamp<int64_t>(deadlineMs - NowMs(), 0, INT_MAX)));
  } while (NowMs() < deadlineMs);
}

bool WebDevice::TakeEvents() {
  bool any = false;
  int numbers[4] = {};
  char code[kLongestPaste], key[kLongestPaste];
  for (;;) {
    const int kind = vyx_web_take_event(numbers, code, key, sizeof code, kKeyEvent, kPointerEvent, kPasteEvent);
    if (kind == kNoPageEvent) break;
    any = true;
    if (kind == kKeyEvent) {
      if (DeliverKeyDown(
              web_keys::TranslateKeyDown(code, key, {numbers[0] != 0, numbers[1] != 0, numbers[2] != 0})))
        vyx_web_toggle_fullscreen();
      continue;
    }
    if (kind == kKeepEvent) {
      RequestKeep();
      continue;
    }
    if (kind == kPasteEvent) {
      PushPaste(key);
      continue;
    }
    pointer_ = {std::clamp(numbers[0], 0, kPictureWidth - 1), std::clamp(numbers[1], 0, kPictureHeight - 1)};
    const auto buttons = static_cast<unsigned>(numbers[2]) & 7;
    if (numbers[3] == 0) {  // the mouse: its buttons as they are now
      buttons_ = buttons;
      continue;
    }
    // A touch has no pointer that moved there before: the press shows a little
    // after the move, and lasts until a poll has seen it.
    const int64_t now = NowMs();
    if (buttons != 0 && touchUntilMs_ != kTouching) {
      touchFromMs_ = now + kTouchPressDelayMs;
      touchUntilMs_ = kTouching;
      touchSeen_ = false;
    } else if (buttons == 0 && touchUntilMs_ == kTouching) {
      touchUntilMs_ = std::max(now, touchFromMs_ + kTouchHoldMs);
    }
  }
  return any;
}

void WebDevice::PresentIfChanged() {
  // The pointer follows with the picture: hidden for a drawing and shown again
  // after it, it costs the page no change of style.
  if (pointerVisible_ != shownPointerVisible_) {
    vyx_web_set_cursor(pointerVisible_ ? 1 : 0);
    shownPointerVisible_ = pointerVisible_;
  }
  constexpr ScreenArea kWholePicture{0, 0, kPictureWidth, kPictureHeight};
  const bool whole = !shownAny_ || graphics_ != shownGraphics_;
  ScreenArea changed = kWholePicture;
  // The picture row y as palette indexes, or null for the text screen's black bands.
  const auto rowOf = [this](int y) -> const uint8_t* {
    if (graphics_) return Frame().pixels[y];
    const int row = y - picture::kTextTop;
    return row < 0 || row >= kTextPixelHeight ? nullptr : textPicture_.Row(row);
  };
  if (graphics_) {
    if (!whole) changed = Frame().changed;
  } else {
    // Only what differs from the shown text screen goes to the page; the bands
    // above and below stay black.
    const ScreenArea text = textPicture_.Compose(Text(), picture::kTextTop, whole);
    if (!whole) changed = text;
  }
  if (changed.Empty()) return;
  for (int y = changed.y0; y < changed.y1; ++y) {
    uint32_t* out = &rgba_[static_cast<size_t>(y) * kPictureWidth];
    const uint8_t* in = rowOf(y);
    if (!in) {
      std::fill(out + changed.x0, out + changed.x1, colours_[0]);
      continue;
    }
    int x = changed.x0;
    for (; x + 1 < changed.x1; x += 2) {
      const uint64_t pair = colourPairs_[(in[x] & 15) | (in[x + 1] & 15) << 4];
      std::memcpy(&out[x], &pair, sizeof pair);
    }
    if (x < changed.x1) out[x] = colours_[in[x] & 15];
  }
  vyx_web_present(reinterpret_cast<const uint8_t*>(rgba_.data()), changed.x0, changed.y0, changed.x1 - changed.x0,
                  changed.y1 - changed.y0);
  shownAny_ = true;
  shownGraphics_ = graphics_;
  if (graphics_) Frame().changed = {};
  if (!graphics_) textPicture_.MarkShown();
}

void WebDevice::SetPointerVisible(bool visible) { pointerVisible_ = visible; }

void WebDevice::MovePointer(int x, int y) { pointer_ = picture::PictureFromVirtual({x, y}, graphics_); }

PointerState WebDevice::Pointer() {
  const auto point = picture::VirtualFromPicture(pointer_, graphics_);
  const int64_t now = NowMs();
  const bool touching =
      now >= touchFromMs_ && (now < touchUntilMs_ || (!touchSeen_ && now < touchUntilMs_ + kTouchUnseenMs));
  if (touching) touchSeen_ = true;
  return {point.x, point.y, buttons_ | (touching ? 1u : 0u)};
}

void WebDevice::Shutdown() { PresentIfChanged(); }

void WebDevice::Narrate(std::string_view text, bool assertive) {
  vyx_web_narrate(std::string(text).c_str(), assertive ? 1 : 0);
}

void WebDevice::Recap(std::string_view text) { vyx_web_recap(std::string(text).c_str()); }

}  // namespace platform
