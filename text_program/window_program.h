#pragma once
// Where the terminal program finds its window program, and the step into it.

// Becomes the window program beside the running executable, with the same
// arguments. It is found from the file the kernel started (/proc/self/exe),
// never from the current folder, PATH or argv[0], which whoever starts the
// program chooses. Returns only when that fails: one line on standard error,
// exit code 1.
int BecomeWindowProgram(const char* name, char** argv);
