// SETUP in the web page.
#include "platform/web/web_program.h"
#include "setup_shell.h"

int main() { return platform::RunInPage(RunSetup); }
