#include "monkey.h"

#include <string_view>

#include "platform/keyboard.h"

namespace {

// Keys a player of Vyx presses: letters for guesses and names, Enter, Backspace,
// space for the draws, "a" to start, "n" against the quit question; rarely the rest.
unsigned char VyxKey(std::mt19937& random) {
  static constexpr std::string_view kCommon = "ABCDEFGHIJKLMNOPRSTUWYZaeikmnorstwyz";
  const int roll = static_cast<int>(random() % 10000);
  if (roll < 5200) return static_cast<unsigned char>(kCommon[random() % kCommon.size()]);
  if (roll < 7000) return 13;
  if (roll < 7600) return 8;
  if (roll < 9100) return ' ';
  if (roll < 9600) return 'a';
  if (roll < 9850) return 'n';
  if (roll < 9950) return static_cast<unsigned char>('0' + random() % 10);
  if (roll < 9960) return 27;  // a quit question (or, in the main menu, leaving)
  if (roll < 9965) return 't';
  if (roll < 9985) return 'c';
  return 'b';
}

// Places a player clicks: the letter panel, the buttons, "Losuj", the main menu's
// Start; rarely anywhere.
void VyxClick(std::mt19937& random, platform::Script& script) {
  const int roll = static_cast<int>(random() % 1000);
  int x, y;
  if (roll < 550) {  // a letter
    x = 11 + 32 * static_cast<int>(random() % 13) + 10;
    y = (random() % 2) ? 200 : 222;
  } else if (roll < 700) {  // Gotowe
    x = 170, y = 245;
  } else if (roll < 760) {  // Cofnij
    x = 60, y = 245;
  } else if (roll < 900) {  // Losuj
    x = 280, y = 245;
  } else if (roll < 960) {  // Start in the main menu
    x = 300, y = 235;
  } else if (roll < 961) {  // Wyjdz
    x = 370, y = 245;
  } else {
    x = static_cast<int>(random() % 640), y = static_cast<int>(random() % 480);
  }
  script.Click(x, y, 220);
}

}  // namespace

MonkeyInput VyxMonkey(std::mt19937& random, int minutes) {
  MonkeyInput input;
  input.script.At(500).Key(13);  // past the title
  const int64_t end = int64_t{minutes} * 60'000;
  int64_t now = 1000;
  while (now < end) {
    now += 250 + static_cast<int64_t>(random() % 100);
    input.script.At(now);
    const int roll = static_cast<int>(random() % 100);
    if (roll < 50) {
      input.script.Key(VyxKey(random));
    } else if (roll < 95) {
      VyxClick(random, input.script);
    } else if (roll < 98) {
      input.script.Extended(static_cast<uint8_t>(platform::kScanUp + (random() % 9)));
    } else {
      input.script.Move(static_cast<int>(random() % 640), static_cast<int>(random() % 480));
    }
    ++input.inputs;
  }
  input.script.At(end + 1000).Close();
  ++input.inputs;
  return input;
}

MonkeyInput SetupMonkey(std::mt19937& random, int keys) {
  static constexpr std::string_view kKeys = "ouiOUIHP\r\r\r\x1b\x1b abcxyz\b";
  MonkeyInput input;
  int64_t now = 0;
  for (int i = 0; i < keys; ++i) {
    now += 5;
    input.script.At(now);
    const int roll = static_cast<int>(random() % 500);
    if (roll < 1) {
      input.script.Key('w');  // now and then the exit question
    } else if (roll < 400) {
      input.script.Key(static_cast<unsigned char>(kKeys[random() % kKeys.size()]));
    } else if (roll < 450) {
      input.script.Extended((random() % 2) ? platform::kScanUp : platform::kScanDown);
    } else {  // a click on the menu bar or elsewhere
      input.script.Click(static_cast<int>(random() % 640), (random() % 3) ? 8 : static_cast<int>(random() % 200),
                         5);
    }
    ++input.inputs;
  }
  // Out of any menu, page or line input, then "Wyjscie", "Tak".
  for (int round = 0; round < 3; ++round) {
    input.script.After(5).Keys("\r\x1b\x1b\x1bw\r");
    input.inputs += 6;
  }
  return input;
}
