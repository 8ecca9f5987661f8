#pragma once
// Stored results that runs are compared with: pictures under tests/golden/pictures/,
// the replay's files under tests/golden/replay/. With VYX_REWRITE_GOLDEN=1 in the
// environment every comparison stores the actual result instead and passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "file_bytes.h"

bool RewritingGolden();

// `relative` below tests/golden/ in the source tree.
std::filesystem::path GoldenPath(const std::string& relative);
// Where a result that differs from its stored one is left: golden-actual/ in the build folder.
std::filesystem::path ActualPath(const std::string& fileName);

// `actualPng` (a picture just written) against pictures/NAME.png, pixel for pixel.
// On a difference the picture is kept as golden-actual/NAME.png and named in the
// message with the count of differing pixels and the first of them.
testing::AssertionResult MatchesGoldenPicture(const std::string& name, const std::filesystem::path& actualPng);

// `bytes` against the stored file `relative`; on a difference they are kept in
// golden-actual/ under the file's name.
testing::AssertionResult MatchesGoldenBytes(const std::string& relative, const std::string& bytes);
