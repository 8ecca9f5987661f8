/*
 * Lets the user pick one of three help texts and turn its pages. InstructionsMenu maps the chosen
 * row to a page sequence, and ShowPages opens the page window, redraws it for each turn and closes
 * it on Esc.
 */
#include "instructions.h"

#include <string_view>

#include "menus.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/screen_keys.h"
#include "setup_screen.h"
#include "setup_state.h"

namespace {

constexpr std::string_view kEntries[] = {"Zasady gry", "O programie", "Nauka gry", "Powrot"};

void ShowPage(InstructionPage page) {
  TextColor(kBlue);
  ClrScr();
  TextColor(kLightCyan);
  for (const auto line : page) WriteLn(line);
}

}  // namespace

void InstructionsMenu() {
  WriteMenuList("Wybierz jakas instrukcje:", kEntries);
  ChooseMenuRow(9, kWhite);
  switch (ChosenEntry()) {
    case 0:
      ShowPages(kRulesPages);
      break;
    case 1:
      ShowPages(kAboutPages);
      break;
    case 2:
      ShowPages(kHowToPlayPages);
      break;
    default:
      break;  // "Powrot" or Esc
  }
  ClearMenuArea(8);
}

void ShowPages(PageSequence pages) {
  ClearMenuArea(8);
  OpenPageWindow();
  // The first page is drawn before a key is read, so a sequence must hold at least one page.
  size_t current = 0;
  ShowPage(pages[current]);
  for (;;) {
    // The cursor stays below the page text while a key is read.
    platform::AnswerKeys(platform::kArrowKeys | platform::kEscapeKey);
    setupState.lastKey = ReadKey();
    // With three pages, Down works at index 0 and 1 and is ignored at 2.
    if (setupState.lastKey == kDown && current + 1 < pages.size()) {
      ShowPage(pages[++current]);
    } else if (setupState.lastKey == kUp && current > 0) {
      ShowPage(pages[--current]);
    } else if (setupState.lastKey == kEsc) {
      ClosePageWindow();
      return;
    }
  }
}
