// Clicks on the letter panel and the button row as the keys that do the same.
#include "screen/click_map.h"

#include "game_state.h"
#include "mouse.h"

namespace {

constexpr unsigned char kMissed = '1', kBackspace = 8, kEnter = 13, kEsc = 27;

// The hit areas lie one pixel right of and below the drawn cells, so a click on
// a dividing line counts for the cell left of or above it.
unsigned char LetterAt(int x, unsigned char firstLetter) {
  if (x < 11 || x > 426) return kMissed;
  return static_cast<unsigned char>(firstLetter + (x - 11) / 32);
}

unsigned char ButtonAt(int x) {
  if (x >= 11 && x <= 116) return kBackspace;  // "Cofnij"
  if (x >= 118 && x <= 232) return kEnter;     // "Gotowe"
  if (x >= 331 && x <= 412) return kEsc;       // "Wyjdz"
  return kMissed;                              // a dividing line, "Losuj" or outside
}

}  // namespace

unsigned char KeyForClick(int x, int y) {
  if (y >= 191 && y <= 211) return LetterAt(x, 'A');
  if (y >= 213 && y <= 233) return LetterAt(x, 'N');
  if (y >= 235 && y <= 255) return ButtonAt(x);
  return kMissed;
}

void MouseClickToKey() {
  WaitMouseRelease();
  game.lastKey = KeyForClick(game.mouseX, game.mouseY);
}
