#include "resume_player.h"

#include <filesystem>

#include "game_state.h"
#include "mouse.h"
#include "platform/graphics.h"
#include "platform/journal.h"
#include "platform/keyboard.h"
#include "platform/raster.h"
#include "screen_probes.h"
#include "text_screen.h"
#include "tournament_player.h"
#include "words/word_places.h"

namespace {

// The title takes longer than this to come to its first wait for a key.
constexpr long kQuestionWithin = 3;

// Letters 2 to 5 of the guess in the entry strip so far.
int LettersEntered() {
  int entered = 0;
  for (int position = 1; position < 5; ++position) {
    bool drawn = false;
    for (int y = kStripLetterY; y < kStripLetterY + 16 && !drawn; ++y)
      for (int x = StripLetterX(position); x < StripLetterX(position) + 16 && !drawn; ++x)
        drawn = platform::GetPixel(x, y) == 15;
    if (!drawn) break;
    ++entered;
  }
  return entered;
}

bool TextShows(const std::string& text) {
  for (int row = 1; row <= 25; ++row)
    if (Row(row).find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

ResumePlayer::ResumePlayer(WatchedDevice& device, int16_t controlMode, char resumeAnswer)
    : device_(device), mouse_(UsesMouse(controlMode)), resumeAnswer_(resumeAnswer) {
  device.onStep = [this] { ++steps_; };
  device.onInputPoll = [this] {
    if (onInputPoll) onInputPoll(steps_);
    if (Clicking()) return;
    if (mouse_ && unsent_.empty() && platform::GraphicsActive() && GameScreenShown() && !DrawAsked())
      return ClickNow();
    if (unsent_.empty()) unsent_ = KeysNow();
    size_t sent = 0;
    while (sent < unsent_.size() && platform::PushKey(static_cast<uint8_t>(unsent_[sent]))) ++sent;
    unsent_.erase(0, sent);
  };
}

// Held longer than the letter entry's 200 ms between polls, so a poll sees it.
void ResumePlayer::ClickNow() {
  const int entered = LettersEntered();
  int x = 170, y = 245;  // "Gotowe"
  if (entered < 4) {
    const char letter = GuessKeys(MixedWrongGuesses(game.wordNumber))[static_cast<size_t>(entered)];
    const int index = letter - 'A';
    x = 11 + 32 * (index % 13) + 16;
    y = index < 13 ? 201 : 223;
  }
  const int64_t now = device_.NowMs();
  releaseAt_ = now + 300;
  // Let go where the mouse's reset leaves the pointer at start: a resumed run's pointer
  // rests there too, so the same input follows.
  device_.AddEvents(platform::Script().At(now).Move(x, y).Press().At(releaseAt_).Release().Move(320, 96));
}

std::string ResumePlayer::KeysNow() {
  // The question comes first, before the title, and only when there is a journal.
  if (!asked_ && steps_ < kQuestionWithin && std::filesystem::exists(platform::kJournalFileName)) {
    asked_ = true;
    return std::string(1, resumeAnswer_);
  }
  if (!platform::GraphicsActive()) {
    if (TextShows("Podaj imie gracza")) return "Ala\r";
    if (TextShows("Teraz imie drugiego gracza")) return "Ola\r";
    return "";
  }
  if (GameScreenShown()) return DrawAsked() ? " " : GuessKeys(MixedWrongGuesses(game.wordNumber));
  if (MainMenuShown()) {
    if (game.wordNumber != 0) return "\x1b";
    tournamentStart_ = steps_;
    return "a";
  }
  return game.wordNumber == 0 ? "\r" : " ";  // the title; the tie screen or the result
}

std::string TournamentSummary() {
  std::string summary;
  const auto add = [&](const char* name, long value) {
    summary += std::string(name) + "=" + std::to_string(value) + " ";
  };
  add("word", game.wordNumber);
  add("money1", game.money1);
  add("money2", game.money2);
  add("bonus1", game.bonus1);
  add("bonus2", game.bonus2);
  add("red1", game.redBalls1);
  add("red2", game.redBalls2);
  add("mouseX", game.mouseX);
  add("mouseY", game.mouseY);
  for (int i = 0; i < 25; ++i) {
    add("board1", game.boardNumbers1[i] * 10 + game.boardMarks1[i]);
    add("board2", game.boardNumbers2[i] * 10 + game.boardMarks2[i]);
  }
  summary += "winner=" + game.currentName.Text();
  return summary;
}
