/*
 * Moves the settings record between the global gameSettings and its file as one raw block, and
 * builds the default record in whichever record the caller passes.
 */
#include "settings.h"

#include <cstring>

#include "platform/typed_file.h"

GameSettings gameSettings;

void LoadSettings() {
  TypedFile file;
  Assign(file, kSettingsFileName);
  // With the record size set to the whole struct, a single Read fills it.
  Reset(file, sizeof(GameSettings));
  Read(file, &gameSettings);
  Close(file);
}

void SaveSettings() {
  TypedFile file;
  Assign(file, kSettingsFileName);
  Rewrite(file, sizeof(GameSettings));
  Write(file, &gameSettings);
  Close(file);
}

void DefaultSettings(GameSettings& settings) {
  std::memset(static_cast<void*>(&settings), 0, sizeof settings);  // every byte, the unused ones too
  constexpr int16_t kScores[5] = {3000, 2000, 1500, 1300, 1100};
  for (int i = 0; i < 5; ++i) {
    settings.scores[i].score = kScores[i];
    settings.scores[i].name.Assign("Ktos");
  }
  settings.noteText.Assign("Pusta notatka");
}
