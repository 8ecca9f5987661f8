#pragma once
// Ending the program from anywhere. Natively Halt throws and RunProgram catches.
// The page's programs are built without C++ exceptions (they cost the page a
// tenth of its weight and a call into JavaScript around every call that may
// throw): there Halt finishes the run itself (the browser backend's
// web_program.cpp) and leaves the program's stack to the browser.

// Thrown by Halt natively; caught by RunProgram, which ends the run with `code`.
struct HaltRequest {
  int code;
};
#ifdef __EMSCRIPTEN__
[[noreturn]] void Halt(int code);
#else
[[noreturn]] inline void Halt(int code) { throw HaltRequest{code}; }
#endif
