#pragma once

// Operator new calls made by this test program so far; the counting replacement of the global
// operator new lives in AllocationCounter.cpp.
long allocationCount();
