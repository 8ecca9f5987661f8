#include "words/words.h"

#include "game_state.h"
#include "platform/random.h"
#include "platform/typed_file.h"

namespace {

// One record of a word-list file: a length byte (never read) and five letters.
struct WordRecord {
  unsigned char length;
  char letters[5];
};
static_assert(sizeof(WordRecord) == 6);

struct WordList {
  const char* fileName;
  int count;  // records the game draws from; later ones are never read
};
constexpr WordList kEasyList{"Vyx1.dat", 890};
constexpr WordList kHardList{"Vyx2.dat", 299};

void PickRandomLetters() {
  for (char& letter : game.secretWord) letter = static_cast<char>('A' + Random(26));
}

// One open, seek, read and close per pick: no handle survives the call.
void PickFromList(const WordList& list) {
  TypedFile file;
  Assign(file, list.fileName);
  Reset(file, sizeof(WordRecord), FileAccess::ReadOnly);
  Seek(file, Random(list.count));
  WordRecord record;
  Read(file, &record);
  for (int i = 0; i < 5; ++i) game.secretWord[i] = record.letters[i];
  Close(file);
}

}  // namespace

void PickWord() {
  switch (game.wordLevel) {
    case RandomLetters:
      PickRandomLetters();
      return;
    case Hard:
      PickFromList(kHardList);
      return;
    case EasyAndHard:
      PickFromList(Random(2) == 1 ? kHardList : kEasyList);
      return;
    default:
      PickFromList(kEasyList);
      return;  // Easy, and any level the settings never write
  }
}
