/*
 * Defines the one shared ModeState, which starts with its declared defaults.
 */
#include "context/mode_state.h"

ModeState mode;
