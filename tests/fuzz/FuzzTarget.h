#pragma once

// The two entry points every fuzz target defines. The same source builds into
// a libFuzzer program (scripts/fuzz) and into a replay program that CTest runs
// over the target's committed corpus without a fuzzer.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// A broken property of the code under test: print what and abort, so that
// both the fuzzer and the replay report the input.
[[noreturn]] void FuzzFailure(const char* what);
