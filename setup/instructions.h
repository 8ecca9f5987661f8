#pragma once
// The instructions menu: three help texts shown page by page in the page window.
#include "instruction_pages.h"

void InstructionsMenu();
// Shows `pages` from the first; Down and Up turn them, Esc leaves from any page.
void ShowPages(PageSequence pages);
