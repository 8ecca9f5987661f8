/*
 * Moves the process into a fresh folder once, then writes and reads whole files by names relative
 * to it.
 */
#include "fuzz_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

void EnterFuzzFolder() {
  static bool entered = false;
  if (entered) return;
  // mkdtemp overwrites the X's in place, so this must be a writable array; chdir then uses the
  // finished name.
  char pattern[] = "vyx-fuzz-XXXXXX";  // under the folder the fuzzer was started in
  if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
  entered = true;
}

void WriteFuzzFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFuzzFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}
