#!/usr/bin/env bash
# fuzz.sh SECONDS [target...]   fuzzes each target for SECONDS, keeping what it
#                               learns in build-fuzz/corpus/<target>/
# fuzz.sh --runs N [target...]  runs each target for exactly N executions from
#                               its seed corpus with a fixed seed (what CI does)
#
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer, float-divide-by-zero included) in build-fuzz/ and
# runs them with their seed corpus and dictionary. The targets are
# number_reader_fuzzer, number_writer_fuzzer, calculate_fuzzer,
# csv_reader_fuzzer and lab_document_fuzzer; all of them when none is named.
# A failing input is kept as build-fuzz/findings/<target>-crash-...; run the
# target on that file to see the report again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"

usage() {
  sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

[ $# -ge 1 ] || usage
if [ "$1" = "--runs" ]; then
  [ $# -ge 2 ] && [[ $2 =~ ^[0-9]+$ ]] || usage
  mode=runs; amount=$2; shift 2
elif [[ $1 =~ ^[0-9]+$ ]]; then
  mode=time; amount=$1; shift
else
  usage
fi
all_targets=(number_reader_fuzzer number_writer_fuzzer calculate_fuzzer csv_reader_fuzzer lab_document_fuzzer)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DQUORELIX_FUZZ=ON -DQUORELIX_WERROR=ON > /dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

mkdir -p "$build/findings"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
status=0
for target in "${targets[@]}"; do
  options=(-dict="$root/fuzz/$target.dict" -timeout=10 -print_final_stats=1
           -artifact_prefix="$build/findings/$target-")
  if [ $mode = runs ]; then
    # New inputs go to a scratch folder, never into the committed seeds.
    scratch=$(mktemp -d)
    options+=(-runs="$amount" -seed=1 "$scratch" "$root/fuzz/corpus/$target")
  else
    mkdir -p "$build/corpus/$target"
    options+=(-max_total_time="$amount" "$build/corpus/$target" "$root/fuzz/corpus/$target")
  fi
  log="$build/findings/$target.log"
  echo "== $target"
  if "$build/fuzz/$target" "${options[@]}" > "$log" 2>&1; then
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    seconds=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
    echo "   ${executions:-?} executions${seconds:+ in $seconds s}, no finding"
  else
    status=1
    grep -E 'check failed|on: |ERROR:|runtime error|SUMMARY|Test unit written' "$log" | sed 's/^/   /' || true
    echo "   full report: $log"
  fi
  [ $mode = runs ] && rm -rf "$scratch"
done
exit $status
