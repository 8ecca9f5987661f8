// Any bytes as the word-list files, picked from at every word level: the pick ends
// normally or with I/O error 100 (a record beyond a short file), never otherwise.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_folder.h"
#include "game_state.h"
#include "platform/headless/headless_device.h"
#include "platform/program.h"
#include "words/words.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  EnterFuzzFolder();
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  WriteFuzzFile("Vyx1.dat", bytes);
  WriteFuzzFile("Vyx2.dat", bytes.substr(bytes.size() / 2));
  for (int16_t level : {int16_t{0}, int16_t{1}, int16_t{2}, int16_t{3}, static_cast<int16_t>(data[0])}) {
    platform::HeadlessDevice device;
    const int code = RunProgram(device, [level] {
      game = GameState{};
      game.wordLevel = level;
      for (int i = 0; i < 8; ++i) {
        PickWord();
        if (level == RandomLetters)
          for (char letter : game.secretWord)
            if (letter < 'A' || letter > 'Z') std::abort();
      }
    });
    if (code != 0 && code != 100) std::abort();
  }
  return 0;
}
