// Writes EGAVGA.BGI, the description of the display the game draws on: our own
// small text file, read by InitGraph (common/platform/graphics.cpp).
//
//   vyx-bgi-driver OUT
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT\n", argv[0]);
    return 2;
  }
  FILE* file = std::fopen(argv[1], "w");
  if (!file) {
    std::perror(argv[1]);
    return 1;
  }
  // Driver 9 and mode 2 are the numbers a detecting InitGraph hands back for
  // the VGA's 640x480 mode in 16 colours.
  std::fputs(
      "VYX display driver 1\n"
      "driver 9 VGA\n"
      "mode 2 640x480 16\n",
      file);
  if (std::fclose(file) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
