#pragma once
// The score list that GameState holds, as five (name, score) entries to set and compare.
#include <cstdint>
#include <string>
#include <vector>

#include "game_state.h"

struct ListedScore {
  std::string name;
  int16_t score;
  bool operator==(const ListedScore&) const = default;
};

inline void SetListedScores(const std::vector<ListedScore>& entries) {
  for (int i = 0; i < 5; ++i) {
    game.scoreNames[i].Assign(entries[i].name);
    game.scoreValues[i] = entries[i].score;
  }
}

inline std::vector<ListedScore> ListedScores() {
  std::vector<ListedScore> entries;
  entries.reserve(5);
  for (int i = 0; i < 5; ++i) entries.push_back({game.scoreNames[i].Text(), game.scoreValues[i]});
  return entries;
}
