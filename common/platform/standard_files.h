#pragma once
// Standard input, output and error always open, so that no file a program opens
// takes their numbers (a library's message would then land in SETUP.GRA).

namespace platform {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Called first
// in a program's main.
void OpenClosedStandardFiles();

}  // namespace platform
