// Leaks on purpose, from a function of ours, so that the sanitizer build can show its leak check
// still fails for our own code with the suppressions of system libraries in force.
#include <cstdio>
#include <cstring>

namespace {

// noinline keeps this frame in the report, where the test looks for its name.
[[gnu::noinline]] char* DeliberateLeakOfOurOwn() {
    char* kept = new char[64];
    std::strcpy(kept, "never freed");
    return kept;
}

} // namespace

int main() {
    volatile char* lost = DeliberateLeakOfOurOwn();
    std::printf("%c\n", lost[0]);
    lost = nullptr;
    return 0;
}
