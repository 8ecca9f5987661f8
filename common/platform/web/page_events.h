#pragma once
// The kinds of the events the page hands the program in its queue. The build writes
// them for the page (web_protocol.js, by tools/web-protocol), so both sides read one list.
namespace platform {

enum PageEventKind : int {
  kNoPageEvent = 0,
  kKeyEvent = 1,      // a keyboard's key, a page key or a typed character
  kPointerEvent = 2,  // the mouse or a finger on the picture
  kKeepEvent = 3,     // the page is hidden: keep what the close button would save
  kPasteEvent = 4,    // a paste's text
};

}  // namespace platform
