/*
 * Defines the one record the menus and main loop share.
 */
#include "setup_state.h"

SetupState setupState;
