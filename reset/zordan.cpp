/*
 * Asks one question and, on T, fills the settings record with defaults and saves it; N skips both
 * steps. Both answers lead on to the closing text and Halt(0).
 */
#include "zordan.h"

#include <cstring>

#include "platform/console.h"
#include "platform/folder_lock.h"
#include "platform/halt.h"
#include "platform/keyboard.h"
#include "platform/narration.h"
#include "platform/screen_keys.h"
#include "settings.h"
#include "spoken_words.h"

void ZordanMain() {
  platform::LockGameFolder("ZORDAN");
  platform::SetSpokenWords(ZordanSpokenWords());
  // The existing file is never read: whatever state it is in, it can be replaced.
  std::memset(static_cast<void*>(&gameSettings), 0, sizeof gameSettings);
  ClrScr();
  {
    const platform::QuestionDrawing question;
    WriteLn("Czy napewno chcesz utworzyc pli SETUP.GRA na nowo ? [T\\N]:");
  }
  platform::AnswerKeys(platform::kYesNoKeys);
  for (;;) {
    const unsigned char key = ReadKey();
    if (key == 't' || key == 'T') {
      // The record was zeroed at the start, so a byte the defaults leave untouched is zero.
      DefaultSettings(gameSettings);
      SaveSettings();
      break;
    }
    if (key == 'n' || key == 'N') break;
  }
  TextColor(15);
  ClrScr();
  WriteLn("Koniec programu.");
  Halt(0);
}
