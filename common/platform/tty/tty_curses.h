#pragma once
// curses with its wide-character calls (get_wch, setcchar, add_wch).
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
