#pragma once
// The integrity level of a process, read from its token.
#include <windows.h>

#include "context/elevation.h"

// Unknown when the process handle is null or its token cannot be opened or read.
IntegritySample process_integrity(HANDLE process);
