// Vyx in the web page.
#include "platform/web/web_program.h"
#include "shell/shell.h"

int main() { return platform::RunInPage(VyxMain); }
