/*
 * Compares what a test produced with a stored golden file, as decoded pictures or as raw bytes.
 * Both comparisons first delete the copy kept from an earlier failure, then either overwrite the
 * golden file and succeed, or compare and keep the actual output for inspection on a mismatch. The
 * environment is read on each comparison to choose between the two.
 */
#include "golden_files.h"

#include <cstdlib>
#include <cstring>

#include "png_read.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kHowToAccept = "look at it, then run with VYX_REWRITE_GOLDEN=1 to accept it";

testing::AssertionResult Stored(const fs::path& golden) {
  return testing::AssertionSuccess() << "rewrote " << golden;
}

}  // namespace

bool RewritingGolden() {
  const char* flag = std::getenv("VYX_REWRITE_GOLDEN");
  return flag != nullptr && std::strcmp(flag, "1") == 0;
}

fs::path GoldenPath(const std::string& relative) {
  return fs::path(VYX_SOURCE_DIR) / "tests" / "golden" / relative;
}

fs::path ActualPath(const std::string& fileName) {
  const fs::path folder = fs::path(VYX_BINARY_DIR) / "golden-actual";
  fs::create_directories(folder);
  return folder / fileName;
}

testing::AssertionResult MatchesGoldenPicture(const std::string& name, const fs::path& actualPng) {
  const fs::path golden = GoldenPath("pictures/" + name + ".png");
  const fs::path kept = ActualPath(name + ".png");
  // The error code overload keeps remove from throwing; a leftover picture would otherwise look
  // like the result of this run.
  std::error_code ignored;
  fs::remove(kept, ignored);
  if (RewritingGolden()) {
    fs::copy_file(actualPng, golden, fs::copy_options::overwrite_existing);
    return Stored(golden);
  }
  PngPixels actual, expected;
  std::string why;
  // An unreadable actual picture fails here even when no golden one exists, and no copy of it is
  // kept.
  if (!ReadPalettePng(actualPng, actual, why)) return testing::AssertionFailure() << name << ": " << why;
  const bool stored = ReadPalettePng(golden, expected, why);
  // Keeps the actual picture before the failure is built, so the path named in each message below
  // exists.
  auto differs = [&] {
    fs::copy_file(actualPng, kept, fs::copy_options::overwrite_existing);
    return testing::AssertionFailure();
  };
  if (!stored)
    return differs() << name << ": " << why << "; the actual picture is " << kept << ": " << kHowToAccept;
  if (actual.width != expected.width || actual.height != expected.height)
    return differs() << name << ": " << actual.width << "x" << actual.height << " instead of " << expected.width
                     << "x" << expected.height << "; the actual picture is " << kept;
  long count = 0;
  size_t first = 0;
  // One offset indexes both pictures, which is why the sizes are compared first. count++ runs only
  // for a differing pixel, so first is set once, at the earliest one.
  for (size_t i = 0; i < actual.indices.size(); ++i)
    if (actual.indices[i] != expected.indices[i] && count++ == 0) first = i;
  if (count > 0) {
    // Pixels are stored row by row: in a picture 320 wide, offset 645 is x 5, y 2.
    const int x = static_cast<int>(first % actual.width), y = static_cast<int>(first / actual.width);
    return differs() << name << ": " << count << " pixels differ, the first at (" << x << ", " << y << "): colour "
                     << int(actual.indices[first]) << " instead of " << int(expected.indices[first])
                     << "; the actual picture is " << kept << ": " << kHowToAccept;
  }
  if (actual.palette != expected.palette)
    return differs() << name << ": the same pixels with another palette; the actual picture is " << kept;
  return testing::AssertionSuccess();
}

testing::AssertionResult MatchesGoldenBytes(const std::string& relative, const std::string& bytes) {
  const fs::path golden = GoldenPath(relative);
  const fs::path kept = ActualPath(golden.filename().string());
  std::error_code ignored;
  fs::remove(kept, ignored);
  if (RewritingGolden()) {
    WriteBytes(golden, bytes);
    return Stored(golden);
  }
  const std::string expected = ReadBytes(golden);
  if (bytes == expected) return testing::AssertionSuccess();
  WriteBytes(kept, bytes);
  // When one side is a prefix of the other, the scan stops at the shorter length: 190 bytes
  // against 200 with the same start reports offset 190.
  size_t first = 0;
  while (first < bytes.size() && first < expected.size() && bytes[first] == expected[first]) ++first;
  return testing::AssertionFailure() << relative << ": " << bytes.size() << " bytes against " << expected.size()
                                     << " stored, the first difference at offset " << first
                                     << "; the actual file is " << kept << ": " << kHowToAccept;
}
