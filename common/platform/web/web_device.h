#pragma once
// The browser backend: the framebuffer or the text screen in the page's canvas,
// the page's keys and pointer (a touch as the left button), the page's clock.
// Every wait gives the browser its turn (asyncify), so the page stays live and
// a waiting program costs next to nothing.
#include <cstdint>
#include <vector>

#include "platform/device.h"
#include "platform/idle_waits.h"
#include "platform/picture.h"
#include "platform/text_screen_picture.h"

namespace platform {

class WebDevice : public Device {
 public:
  WebDevice();

  int64_t NowMs() override;
  uint64_t ClockSeed() override;
  void Poll(int maxWaitMs) override;
  void SleepUntil(int64_t deadlineMs) override;
  bool EnterGraphics() override;
  void LeaveGraphics() override { graphics_ = false; }
  bool PointerPresent() override { return true; }
  void SetPointerVisible(bool visible) override;
  void MovePointer(int x, int y) override;
  // A touch reads as the left button held from a little after the finger went down
  // for at least kTouchHoldMs and until it is up, and then on until a poll has seen
  // it (a program in a pause sees it at its next poll), at most kTouchUnseenMs more.
  PointerState Pointer() override;
  // Shows the last screen: it stays in the canvas when the program has ended.
  void Shutdown() override;
  void Narrate(std::string_view text, bool assertive) override;
  void Recap(std::string_view text) override;

  bool EndedInGraphics() const { return graphics_; }

 private:
  // Shows what changed, takes in input and, when none came, waits up to
  // `waitMs` for some while the browser runs.
  void Step(int waitMs);
  bool TakeEvents();  // true when there was an event
  void PresentIfChanged();

  bool graphics_ = false;
  bool shownGraphics_ = false;
  bool shownAny_ = false;
  // The pointer's visibility as the program set it, and as the page shows it (it
  // starts each run shown).
  bool pointerVisible_ = true, shownPointerVisible_ = true;
  int64_t lastYieldMs_ = 0;
  // The pointer in picture pixels, and the buttons as the page last reported them.
  picture::Point pointer_{picture::kPictureWidth / 2, picture::kPictureHeight / 2};
  unsigned buttons_ = 0;
  // The left button as a touch holds it: from, until the finger left (kTouching while it
  // is down), and whether a poll has seen it held.
  static constexpr int64_t kTouching = INT64_MAX;
  int64_t touchFromMs_ = 0, touchUntilMs_ = 0;
  bool touchSeen_ = true;
  // A page's wake-up costs more than a native one (the stack unwound and rewound, a
  // browser task), and its wait too ends at once on input, a tap or the page's hiding.
  IdleWaits idleWaits_{250};
  uint32_t colours_[16];
  // Two pixels' colours at once, by their indexes a | b << 4: half the lookups.
  uint64_t colourPairs_[256];
  std::vector<uint32_t> rgba_;
  TextScreenPicture textPicture_;
};

}  // namespace platform
