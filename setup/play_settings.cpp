/*
 * Lets the user set the players, the word level and the computer's strength, and shows the current
 * choices. Three of the menu's four actions pass a list and a setupState field to
 * ChooseOptionValue, which stores the index of the chosen entry. The summary turns these indexes
 * back into labels, so reordering a list changes what an already saved number means.
 */
#include "play_settings.h"

#include <span>
#include <string_view>

#include "menus.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/screen_keys.h"
#include "setup_screen.h"
#include "setup_state.h"

namespace {

constexpr std::string_view kMenuEntries[] = {
    "Ilosc graczy", "Poziom trudnosci", "Pokaz ustawienia", "IQ komputera", "Powrot",
};

// The value lists; apart from the word level, their entries are also the summary's labels.
constexpr std::string_view kPlayersEntries[] = {
    "Gracz kontra Gracz",
    "Gracz kontra Komputer",
    "Powrot",
};
constexpr std::string_view kWordLevelEntries[] = {
    "Wyrazy latwe", "Wyrazy trudne", "Wyrazy latwe+trudne", "Wyrazy nieokreslone (litery losowane)", "Powrot",
};
// Must keep the order of kWordLevelEntries without its "Powrot": level 3 is the entry with drawn
// letters in both.
constexpr std::string_view kWordLevelLabels[] = {
    "wyrazy latwe",
    "wyrazy trudne",
    "wyrazy latwe+trudne",
    "wyrazy a liter losowanych",
};
constexpr std::string_view kComputerIqEntries[] = {
    "Kiepski", "Dobry", "Bardzo dobry", "SUPER !", "Powrot",
};

// The value entries of a list, without its "Powrot".
constexpr std::span<const std::string_view> ValuesOf(std::span<const std::string_view> entries) {
  // The list must not be empty, because size() - 1 would wrap round. The five IQ entries give four
  // labels, so a stored 4 prints no label instead of "Powrot".
  return entries.first(entries.size() - 1);
}

}  // namespace

void PlaySettingsMenu() {
  WriteMenuList("Co chcesz ustawic ?:", kMenuEntries);
  ChooseMenuRow(10, kWhite);
  switch (ChosenEntry()) {
    case 0:
      ChoosePlayers();
      break;
    case 1:
      ChooseWordLevel();
      break;
    case 2:
      ShowPlaySettings();
      break;
    case 3:
      ChooseComputerIq();
      break;
    default:
      break;  // "Powrot" or Esc
  }
  ClearMenuArea(12);
}

void ChoosePlayers() { ChooseOptionValue("Kto z kim ma grac ?:", kPlayersEntries, setupState.playersMode); }

void ChooseWordLevel() { ChooseOptionValue("Jak chcesz grac ?:", kWordLevelEntries, setupState.wordLevel); }

void ChooseComputerIq() { ChooseOptionValue("Wybierz IQ komputera :", kComputerIqEntries, setupState.computerIq); }

void ShowPlaySettings() {
  const auto& s = setupState;
  ClearMenuArea(10);
  TextColor(kLightGreen);
  GotoXY(6, 5);
  Write("Gral bedzie ");
  WriteLabelLn(ValuesOf(kPlayersEntries), s.playersMode);
  GotoXY(6, 7);
  Write("Poziom trudnosci to: ");
  WriteLabelLn(kWordLevelLabels, s.wordLevel);
  GotoXY(6, 9);
  Write("IQ komputera: ");
  WriteLabelLn(ValuesOf(kComputerIqEntries), s.computerIq);
  GotoXY(kCursorRestX, kCursorRestY);
  // The summary stays up until a key is read; PlaySettingsMenu blanks it after the return.
  platform::AnswerKeys(platform::kEveryKey);
  setupState.lastKey = ReadKey();
}
