#pragma once
// The one way the build's generators write a script for the web page: the output
// file named on the command line, written whole or the run fails with its reason.
#include <cstdio>

template <typename Write>
int WritePageScript(int argc, char** argv, Write write) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.js\n", argv[0]);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  write(out);
  const bool written = std::ferror(out) == 0;
  if (std::fclose(out) != 0 || !written) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
