#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzing {

// A rule every input must keep. A broken one is printed and aborts, which libFuzzer reports as a
// crash with the input that broke it.
inline void Require(bool kept, const std::string& rule) {
    if (kept) return;
    std::fprintf(stderr, "broken rule: %s\n", rule.c_str());
    std::abort();
}

}  // namespace fuzzing
