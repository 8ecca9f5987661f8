#pragma once
// What the programs show, told to a listener (the page's screen reader): the texts
// drawn with graphics text and on the text screen, in reading order, and short
// descriptions of what the game does. Gathered between polls and handed to the
// device at the next one; a text redrawn unchanged is not told again. The device
// also holds a recap, what the player's repeat key tells: the screen as it stands,
// or the program's own account of where it is.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Graphics text as drawn (code page 437). `erasing` when drawn in the background colour.
void NoteDrawnText(int x, int y, std::string_view text, bool erasing);
// The picture was cleared: every text drawn from now on is new.
void ForgetDrawnTexts();
// The text screen's menu is current again (a program's top menu after one of its own):
// the screen is told whole at the next tell.
void TellScreenAgain();
// A description in UTF-8, told after the texts drawn before it.
void Describe(std::string_view utf8);

// Drawing that says nothing to a listener, or that the program describes itself.
class UntoldDrawing {
 public:
  explicit UntoldDrawing(bool applies = true);
  ~UntoldDrawing();
  UntoldDrawing(const UntoldDrawing&) = delete;
  UntoldDrawing& operator=(const UntoldDrawing&) = delete;

 private:
  bool applies_;
};

// Text shown while this lives asks a question that waits for an answer: told at once.
class QuestionDrawing {
 public:
  QuestionDrawing();
  ~QuestionDrawing();
  QuestionDrawing(const QuestionDrawing&) = delete;
  QuestionDrawing& operator=(const QuestionDrawing&) = delete;
};

// A program's words as a listener hears them: its texts are written without
// diacritics ("Haslo"), spoken with them ("Hasło"). A word without an entry is said as written.
struct SpokenWord {
  std::string_view written, spoken;
};
// The program's table, for the run (the table outlives it).
void SetSpokenWords(std::span<const SpokenWord> words);
// The words of a drawn text (code page 437) that the table lacks.
std::vector<std::string> WordsWithoutSpokenForm(std::string_view cp437);

// What the repeat key tells while the current picture shows (until it is cleared):
// lines, each its own text. Without one, the screen's texts in reading order.
using RecapTeller = std::string (*)();
void SetRecapTeller(RecapTeller teller);

// Hands the device what was gathered since the last call: at every poll and wait.
// `pictureShown` while graphics are on, when the text screen is not read.
void TellNarration(bool pictureShown);
void ResetNarration();  // a new program run

// How a listener hears a drawn text: code page 437 bytes as UTF-8, frame and marker
// glyphs as blanks, letters spaced out for the picture ("V y x") joined, each word
// in its spoken form; trimmed.
std::string SpokenText(std::string_view cp437);

}  // namespace platform
