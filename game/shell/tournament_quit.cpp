// The question after ESC or "Wyjdz" during a guess.
#include "game_state.h"
#include "mouse.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/narration.h"
#include "platform/screen_keys.h"
#include "platform/timing.h"
#include "screen/click_map.h"
#include "screen/mouse_cursor.h"
#include "screen/screen.h"
#include "shell/shell.h"

namespace {
// None covers every other key and keeps WaitForAnswer polling.
enum class Answer { None, Yes, No };

Answer AnswerFor(unsigned char key, bool lowerCaseToo) {
  if (key == 'T' || (lowerCaseToo && key == 't')) return Answer::Yes;
  if (key == 'N' || (lowerCaseToo && key == 'n')) return Answer::No;
  return Answer::None;
}

// Polls without pause: typed t/T or n/N, or a click on T or N of the letter panel.
Answer WaitForAnswer() {
  const bool keyboard = UsesKeyboard(game.controlMode);
  const bool mouse = UsesMouse(game.controlMode);
  // Mouse-only play announces no keys, matching the loop below, which then never reads the
  // keyboard.
  platform::AnswerKeys(keyboard ? platform::kYesNoKeys : platform::kNoKeys);
  for (;;) {
    if (keyboard && KeyPressed()) {
      game.lastKey = ReadKey();
      if (const Answer answer = AnswerFor(game.lastKey, true); answer != Answer::None) return answer;
    }
    if (mouse && MouseButtonDown(1)) {
      MousePosition(game.mouseX, game.mouseY);
      MouseClickToKey();
      // A click counts only when lastKey then holds a capital T or N; otherwise polling goes on.
      if (const Answer answer = AnswerFor(game.lastKey, false); answer != Answer::None) return answer;
    }
  }
}
}  // namespace

bool ConfirmQuit() {
  HideMouseCursor();
  SetMessageStyle();
  {
    // The inner block ends the lifetime of `question` once the text is drawn, before the cursor
    // returns and the wait begins.
    const platform::QuestionDrawing question;
    OutTextXY(20, 268, "Czy napewno chcesz zakonczyc gre ? [T\\N]");
  }
  ShowMouseCursor();
  // WaitForAnswer never returns None, so whatever is not No here is Yes.
  if (WaitForAnswer() == Answer::No) return false;
  Delay(200);
  return true;
}
