#pragma once
// The heap allocations made so far in the bench executable: its operator new counts
// them (allocations.cpp), so that a benchmark can show that a path allocates nothing.
#include <cstddef>

std::size_t allocations_so_far();
