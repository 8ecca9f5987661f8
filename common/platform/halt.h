#pragma once
// Ending the program from anywhere: Halt throws, RunProgram catches.

// Thrown by Halt; caught by RunProgram, which ends the run with `code`.
struct HaltRequest {
  int code;
};
[[noreturn]] inline void Halt(int code) { throw HaltRequest{code}; }
