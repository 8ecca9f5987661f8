#pragma once
// Tests that start a real terminal (tmux) or display (Xvfb) carry its CTest label,
// so that `-L`/`-LE` pick them (the sanitizer pass leaves them out by label). Under
// CTest the running test's labels are in VYX_TEST_LABELS; a fixture that starts
// one calls this and the test fails when the label is missing. Run by hand,
// outside CTest, nothing is checked.
#include <string_view>

void ExpectTestLabel(std::string_view label, std::string_view what);
