// Counts heap allocations made through operator new, so a benchmark can report them per frame.
// Linking this file replaces the program's global operator new and delete.
#pragma once

long AllocationCount();
