// Counts every allocation of a test program that links menagerie_allocation_count (it replaces
// the global operator new), so a test can say "nothing was allocated here".
#pragma once

namespace menagerie::testing {

// Allocations through operator new since the program started.
long allocationCount();

}  // namespace menagerie::testing
