// ZORDAN in the web page.
#include "zordan.h"
#include "platform/web/web_program.h"

int main() { return platform::RunInPage(ZordanMain); }
