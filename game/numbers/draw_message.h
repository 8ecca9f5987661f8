#pragma once
// Messages of the number draws, in the message bar at (20, 268).
#include <string_view>

void WriteDrawMessage(std::string_view text);    // on what the bar shows
void ReplaceDrawMessage(std::string_view text);  // on a cleared bar
