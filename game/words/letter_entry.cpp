#include "words/letter_entry.h"

#include "game_state.h"
#include "mouse.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/narration.h"
#include "platform/screen_keys.h"
#include "platform/timing.h"
#include "screen/click_map.h"
#include "screen/descriptions.h"
#include "screen/mouse_cursor.h"
#include "screen/screen.h"
#include "words/word_places.h"
#include "words/words.h"

namespace {

constexpr unsigned char kBackspace = 8, kEnter = 13, kEscape = 27;
constexpr int kLettersToEnter = 4;  // letters 2 to 5; the first is given
constexpr int kPollMs = 200;

bool IsLetter(unsigned char key) { return key >= 'A' && key <= 'Z'; }

// One poll: true when a key or a click came in; its code is in game.lastKey.
// Waiting for Enter, a key other than Backspace, Enter or ESC still lets a click count.
bool PollInput(bool waitingForEnter) {
  Delay(kPollMs);
  if (!waitingForEnter) SetColor(15);
  const bool mouse = UsesMouse(game.controlMode);
  if (mouse) MousePosition(game.mouseX, game.mouseY);
  bool keyRead = false;
  if (UsesKeyboard(game.controlMode) && KeyPressed()) {
    game.lastKey = ReadKey();
    if (!waitingForEnter) UpcaseKey();
    keyRead = true;
  }
  const bool keyCounts = keyRead && (!waitingForEnter || game.lastKey == kBackspace || game.lastKey == kEnter ||
                                     game.lastKey == kEscape);
  if (mouse && !keyCounts && MouseButtonDown(1)) {
    MouseClickToKey();
    return true;
  }
  return keyRead;
}

}  // namespace

void UpcaseKey() {
  if (game.lastKey >= 'a' && game.lastKey <= 'z') game.lastKey = static_cast<unsigned char>(game.lastKey - 32);
}

// `entered` letters are in: 0 to 3 wait for letters 2 to 5, 4 waits for Enter.
bool EnterGuess() {
  int entered = 0;
  // In Mouse mode a guess takes no key: the picture's letter panel takes its taps.
  platform::AnswerKeys(UsesKeyboard(game.controlMode) ? platform::kLetterKeys | platform::kBackspaceKey |
                                                            platform::kEnterKey | platform::kEscapeKey
                                                      : platform::kNoKeys);
  for (;;) {
    if (!PollInput(entered == kLettersToEnter)) continue;
    const unsigned char key = game.lastKey;
    if (key == kEscape) return false;
    if (IsLetter(key) && entered < kLettersToEnter) {
      ++entered;
      game.guess[entered] = static_cast<char>(key);
      // Told as typed: a letter typed again where it was taken back is drawn the same.
      const platform::UntoldDrawing described;
      DescribeTypedLetter(game.guess[entered]);
      HideMouseCursor();
      DrawLetter(StripLetterX(entered), kStripLetterY, game.guess[entered]);
      ShowMouseCursor();
    } else if (key == kBackspace && entered > 0) {
      // The letter stays in game.guess until it is typed over.
      HideMouseCursor();
      EraseLetterCell(StripCellX(entered), kStripTop);
      ShowMouseCursor();
      DescribeErasedLetter(game.guess[entered]);
      --entered;
    } else if (key == kEnter && entered == kLettersToEnter) {
      return true;
    } else if (key == kEnter) {
      DescribeTooFewLetters(entered);
    }
  }
}
