#pragma once
// The keys the running screen answers to, said at a program's input points, for a
// backend that shows keys of its own (the page's keys on a phone). The other
// backends set no listener: for them the call does nothing.
namespace platform {

enum ScreenKeys : unsigned {
  kNoKeys = 0,
  kLetterKeys = 1u << 0,      // every letter (a name, a guess, SETUP's menu bar)
  kMenuLetterKeys = 1u << 1,  // A to D: Vyx's menu entries
  kYesNoKeys = 1u << 2,       // T and N
  kDigitKeys = 1u << 3,
  kArrowKeys = 1u << 4,
  kEnterKey = 1u << 5,
  kEscapeKey = 1u << 6,
  kBackspaceKey = 1u << 7,
  kSpaceKey = 1u << 8,
  kEveryKey = (1u << 9) - 1,  // any key goes on
};

using ScreenKeysListener = void (*)(unsigned keys);

namespace screen_keys_detail {
inline ScreenKeysListener listener = nullptr;
inline unsigned told = kEveryKey;
}  // namespace screen_keys_detail

// The backend's listener, told only of a change; a run starts with every key.
inline void SetScreenKeysListener(ScreenKeysListener listener) {
  screen_keys_detail::listener = listener;
  screen_keys_detail::told = kEveryKey;
}

inline void AnswerKeys(unsigned keys) {
  if (!screen_keys_detail::listener || keys == screen_keys_detail::told) return;
  screen_keys_detail::told = keys;
  screen_keys_detail::listener(keys);
}

}  // namespace platform
