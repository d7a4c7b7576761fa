// RunCases: a benchmark program's Google Benchmark cases, run as its command line asks,
// before the program prints its figures.
#pragma once

#include <benchmark/benchmark.h>

namespace bench {

// False, with the reason printed, when the command line holds an argument the library
// does not know.
inline bool RunCases(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

}  // namespace bench
