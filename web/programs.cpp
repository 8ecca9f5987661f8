// The three programs in the web page, in one module: they share all but their
// own code, and the page loads and compiles it once. The page names the program
// to run as the first argument.
#include <string_view>

#include "platform/web/web_program.h"
#include "setup_shell.h"
#include "shell/shell.h"
#include "zordan.h"

int main(int argc, char** argv) {
  const std::string_view program = argc > 1 ? argv[1] : "Vyx";
  if (program == "SETUP") return platform::RunInPage(RunSetup);
  if (program == "ZORDAN") return platform::RunInPage(ZordanMain);
  return platform::RunInPage(VyxMain);
}
