#!/usr/bin/env bash
# Fuzzes the parsers with the libFuzzer harnesses of fuzz/.
#
#   scripts/fuzz.sh [-t seconds] [-j parallel] [harness ...]
#
# Builds the harnesses with clang in build-fuzz (CVX_FUZZ=ON), then runs each
# named harness (all by default) for the given time (300 s by default), at
# most `parallel` at once (1 by default). Each harness works on its own
# corpus in build-fuzz/fuzz-corpus/<name>, started from the kept seeds;
# crashes land in build-fuzz/fuzz-findings/<name>. A finding, once mended, is
# kept in fuzz/reproducers/<name> so that the replay tests run it.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
seconds=300
parallel=1
while getopts "t:j:" opt; do
  case "$opt" in
    t) seconds="$OPTARG" ;;
    j) parallel="$OPTARG" ;;
    *) echo "usage: $0 [-t seconds] [-j parallel] [harness ...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

build="$here/build-fuzz"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCVX_FUZZ=ON -DCVX_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target cvx_fuzzers -j "${CVX_BUILD_JOBS:-3}"

if [ "$#" -eq 0 ]; then
  set -- $(cd "$here/fuzz" && ls *_fuzzer.cpp | sed 's/_fuzzer\.cpp$//')
fi

export QT_QPA_PLATFORM=offscreen
run_one() {
  local name="$1"
  local corpus="$build/fuzz-corpus/$name" findings="$build/fuzz-findings/$name"
  mkdir -p "$corpus" "$findings"
  cp -n "$here/fuzz/corpus/$name"/* "$corpus"/ 2>/dev/null || true
  local log="$build/fuzz-findings/$name.log"
  local status=0
  "$build/fuzz/${name}_fuzzer" "$corpus" -max_total_time="$seconds" -artifact_prefix="$findings/" \
    -print_final_stats=1 >"$log" 2>&1 || status=$?
  local execs cov
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
  cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || true)"
  local found
  found="$(find "$findings" -type f | wc -l)"
  printf '%-16s status %d  executions %s  coverage %s  findings %s\n' \
    "$name" "$status" "${execs:-?}" "${cov:-?}" "$found"
}

pids=()
for name in "$@"; do
  run_one "$name" &
  pids+=($!)
  if [ "${#pids[@]}" -ge "$parallel" ]; then
    wait "${pids[0]}" || true
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || true; done
