#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer in
# their own tree, and runs each for a bounded time (FUZZ_SECONDS, 30 by default). A crash, a
# sanitizer report, a leak or an input that takes longer than 10 s fails; libFuzzer then leaves the
# input in BUILD/artifacts/, to be kept in tests/fuzz/regressions/<target>/.
#
#   tests/fuzz/run-fuzzers.sh BUILD-DIR
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:?usage: $0 BUILD-DIR}"
seconds="${FUZZ_SECONDS:-30}"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRABOLT_WITH_GUI=OFF \
    -DMIRABOLT_BUILD_TESTS=ON -DMIRABOLT_LINT=OFF -DMIRABOLT_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j "${JOBS:-2}" --target fuzz_cli_parser fuzz_markdown cli_parser_fuzz_seeds

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
# The system libraries' own leaks are not ours (the file says which).
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/sanitize/leaks.supp}"
mkdir -p "$build/artifacts"

for target in cli_parser markdown; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    if [ "$target" = cli_parser ]; then
        "$build/tests/fuzz/cli_parser_fuzz_seeds" "$corpus"
    fi
    echo "Fuzzing $target for $seconds s ..."
    # The kept inputs run first; new finds go into the corpus, which later runs start from. The outer
    # timeout catches a fuzzer that would hang outside any one input.
    if ! timeout $((seconds + 120)) "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
        "$corpus" "$root/tests/fuzz/regressions/$target" >"$build/fuzz-$target.log" 2>&1; then
        tail -n 60 "$build/fuzz-$target.log" >&2
        echo "Fuzzing $target failed; the input is in $build/artifacts/ (keep it in tests/fuzz/regressions/$target/)" >&2
        exit 1
    fi
    grep -E '^stat::number_of_executed_units|^Done' "$build/fuzz-$target.log" || true
done
