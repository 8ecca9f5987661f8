// ZORDAN in the web page.
#include "platform/web/web_program.h"
#include "zordan.h"

int main() { return platform::RunInPage(ZordanMain); }
