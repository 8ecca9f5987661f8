// What a listener is told of the drawn texts and the text screen: reading order,
// no repeats of unchanged redraws, untold drawing, questions, the spoken form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics_fixture.h"
#include "platform/console.h"
#include "platform/narration.h"
#include "platform/timing.h"

namespace {

using Told = platform::HeadlessDevice::Told;
using Texts = std::vector<std::string>;

// The body runs with graphics started (or on the text screen); Delay is a poll.
std::vector<Told> Narrated(const std::function<void()>& body, bool graphics = true,
                           const platform::Script& keys = {}) {
  TestFolder folder(kGraphicsFiles);
  platform::HeadlessDevice device(keys);
  const auto program = [&] {
    if (graphics) {
      int16_t driver = 0, mode = 0;
      InitGraph(driver, mode, "");
    }
    body();
  };
  EXPECT_EQ(RunHeadless(device, program).exitCode, 0);
  return device.Narrated();
}

std::vector<std::string> NarratedTexts(const std::function<void()>& body, bool graphics = true,
                                       const platform::Script& keys = {}) {
  std::vector<std::string> texts;
  for (const auto& told : Narrated(body, graphics, keys)) texts.push_back(told.text);
  return texts;
}

TEST(SpokenText, TheWordsAsAListenerHearsThem) {
  const struct {
    const char* drawn;
    const char* spoken;
  } cases[] = {
      {"V y x", "Vyx"},
      {"1 9 9 6", "1996"},
      {"C + +", "C++"},
      {"n r.  12", "nr. 12"},
      {"T u r n i e j", "Turniej"},
      {"A - Start", "A - Start"},
      {"Gracz:      Premia:      Pieniadze:", "Gracz: Premia: Pieniadze:"},
      {"  Teraz gra ", "Teraz gra"},
      {"\xAF  Tak", "Tak"},                          // the menu marker
      {"\xB1\xB1 Vyx \xB1\xB1", "Vyx"},              // the frame's shade
      {"Caf\x82", "Caf\xC3\xA9"},                    // a code page letter as UTF-8
      {"A - Latwe   \xFB", "A - Latwe zaznaczone"},  // the option in force
      {"\xB1\xB1\xB1", ""},
      {" - 0", "- 0"},  // a score of the list, not a negative
      {"Ktos - 7", "Ktos - 7"},
      {"V * x", "V*x"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::SpokenText(c.drawn), c.spoken) << c.drawn;
}

// The first poll collects three texts and orders them by height, then from the left: the two at y
// = 100 join as "left right", and y = 200 follows. The text at y = 10 comes last despite its
// height, because ordering works within one poll and the earlier ones have already been told.
TEST(Narration, DrawnTextsAreToldInReadingOrderAtTheNextPollALineAsOne) {
  EXPECT_EQ(NarratedTexts([] {
              OutTextXY(300, 100, "right");
              OutTextXY(10, 200, "below");
              OutTextXY(10, 100, "left");
              Delay(10);
              OutTextXY(10, 10, "later, higher");
              Delay(10);
            }),
            (Texts{"left right", "below", "later, higher"}));
}

// Five polls give four texts. The second poll finds "Menu" as it was and tells nothing; the last
// two tell "Inne" again because it was erased or cleared in between, even though the same words
// stand in the same place at both polls.
TEST(Narration, AnUnchangedRedrawIsNotToldAgainAChangedOrClearedOneIs) {
  EXPECT_EQ(NarratedTexts([] {
              OutTextXY(10, 10, "Menu");
              Delay(10);
              OutTextXY(10, 10, "Menu");  // redrawn as it was
              Delay(10);
              OutTextXY(10, 10, "Inne");  // another text in its place
              Delay(10);
              // Colour 0 wipes the text by drawing over it, and colour 15 must be set again before
              // the redraw, or that would be an erasure too.
              SetColor(0);
              OutTextXY(10, 10, "Inne");  // erased in the background colour
              SetColor(15);
              OutTextXY(10, 10, "Inne");
              Delay(10);
              ClearDevice();
              OutTextXY(10, 10, "Inne");
              Delay(10);
            }),
            (Texts{"Menu", "Inne", "Inne", "Inne"}));
}

TEST(Narration, DescriptionsFollowTheTextsDrawnBeforeThemUntoldDrawingIsSilent) {
  EXPECT_EQ(NarratedTexts([] {
              OutTextXY(10, 300, "low");
              // A description closes the batch before it. Without that, "high" at y = 10 would be
              // sorted ahead of "low" at y = 300, since both are drawn before the same poll.
              platform::Describe("opis");
              OutTextXY(10, 10, "high");
              {
                // The guard works by scope: texts drawn until the closing brace are left out for
                // good, so the later poll does not bring "silent" up.
                const platform::UntoldDrawing untold;
                OutTextXY(10, 50, "silent");
              }
              // A guard built with false mutes nothing, although it is still alive when "heard" is
              // drawn and at the poll.
              const platform::UntoldDrawing notThisOne(false);
              OutTextXY(10, 60, "heard");
              Delay(10);
            }),
            (Texts{"low", "opis", "high", "heard"}));
}

TEST(Narration, AQuestionIsAssertiveOnBothScreens) {
  for (const bool graphics : {true, false}) {
    SCOPED_TRACE(graphics ? "graphics" : "text screen");
    const auto told = Narrated(
        [graphics] {
          const auto show = [graphics](int line, const char* text) {
            if (graphics) {
              OutTextXY(10, 10 * line, text);
            } else {
              GotoXY(1, line);
              Write(text);
            }
          };
          show(1, "Plain");
          Delay(10);
          {
            // The guard ends before the poll that tells the text, so the assertive mark has to
            // outlast the scope in which the question was drawn.
            const platform::QuestionDrawing question;
            show(2, "Sure? [T\\N]");
          }
          Delay(10);
          show(3, "After");
          Delay(10);
        },
        graphics);
    // A wrong count must stop the test here, because the checks below index the three entries.
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[1].text, "Sure? [T\\N]");
    EXPECT_FALSE(told[0].assertive);
    EXPECT_TRUE(told[1].assertive);
    EXPECT_FALSE(told[2].assertive);
  }
}

TEST(Narration, TheTextScreenIsToldByWhatChangedOnItsRowsEachChangedRowWhole) {
  EXPECT_EQ(NarratedTexts(
                [] {
                  GotoXY(6, 4);
                  Write("Pytanie");
                  GotoXY(6, 6);
                  Write("Tak");
                  GotoXY(6, 7);
                  Write("Nie");
                  GotoXY(3, 6);
                  Write('\xAF');  // the marker on the first entry: said after the screen
                  GotoXY(1, 10);
                  Write("Left            Right");
                  Delay(10);
                  GotoXY(3, 6);
                  Write(' ');
                  GotoXY(3, 7);
                  Write('\xAF');  // moved down: the entry is read
                  GotoXY(1, 10);
                  Write("Left            Other");  // the row whole
                  GotoXY(1, 12);
                  Write("Poziom");
                  Delay(10);
                  GotoXY(1, 12);
                  Write("Poziom to: latwe");  // a summary over a menu entry: whole
                  Delay(10);
                  GotoXY(1, 7);
                  Write("      ");  // the menu cleared ...
                  GotoXY(6, 7);
                  Write("Nie");  // ... and drawn again as it was: read again
                  Delay(10);
                  ClrScr();
                  GotoXY(6, 7);
                  Write("Nie");  // the same after a cleared screen
                  Delay(10);
                  ClrScr();
                  GotoXY(1, 1);
                  Write("Koniec programu.");  // told when the program ends
                },
                false),
            (Texts{"Pytanie", "Tak", "Nie", "Left", "Right", "Wskaźnik: Tak", "Nie", "Left", "Other", "Poziom",
                   "Poziom to: latwe", "Nie", "Nie", "Koniec programu."}));
}

// Only a line input is typing: there a grown text is told by what was added.
TEST(Narration, TypingInALineInputIsToldByTheLettersAdded) {
  EXPECT_EQ(NarratedTexts(
                [] {
                  GotoXY(1, 5);
                  Write("Imie:");
                  GotoXY(1, 6);
                  String255 line;
                  ReadLn(line);
                },
                false, platform::Script().Keys("Ala\b\r")),
            (Texts{"Imie:", "A", "l", "a", "Al"}));
}

// The second "Imie" goes to the same cells as the first. It is told again only if what was known
// of the text screen before InitGraph is forgotten once graphics closes.
TEST(Narration, TheTextScreenIsReadAfreshAfterGraphics) {
  EXPECT_EQ(NarratedTexts(
                [] {
                  GotoXY(1, 1);
                  Write("Imie");
                  Delay(10);
                  int16_t driver = 0, mode = 0;
                  InitGraph(driver, mode, "");
                  OutTextXY(10, 10, "Gra");
                  Delay(10);
                  CloseGraph();  // a blank text screen: nothing to tell
                  Delay(10);
                  GotoXY(1, 1);
                  Write("Imie");  // the same text again is told again
                  Delay(10);
                },
                false),
            (Texts{"Imie", "Gra", "Imie"}));
}

}  // namespace
