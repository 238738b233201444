#!/usr/bin/env bash
# Builds the fuzz preset and runs every libFuzzer target for SECONDS each
# (default 30), from its seed corpus: fuzz/corpus/<target>, and our own
# symbols for the symbol loader. New inputs go to a scratch corpus; a crash
# is kept in build/fuzz/crashes/ and fails the run.
#
#   tests/harness/fuzz.sh 600              # ten minutes each
#   tests/harness/fuzz.sh 60 symbols json  # some targets only
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-30}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(store_value settings json symbols ad_config)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null
crashes="$PWD/build/fuzz/crashes"
mkdir -p "$crashes"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# fontconfig and pango keep caches for the life of the process.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=0
for t in "${targets[@]}"; do
  case "$t" in
    symbols) seeds="art/symbols fuzz/corpus/symbols" ;;
    *) seeds="fuzz/corpus/$t" ;;
  esac
  mkdir -p "$scratch/$t"
  status=0
  build/fuzz/fuzz/"fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 -timeout=30 \
    -rss_limit_mb=4096 -artifact_prefix="$crashes/$t-" "$scratch/$t" $seeds \
    >"$scratch/$t.log" 2>&1 || status=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$t.log")"
  if [ "$status" -ne 0 ]; then
    failed=1
    echo "fuzz_$t: FAILED after ${runs:-?} executions (inputs in $crashes)"
    grep -E "ERROR|SUMMARY|==[0-9]+==|#[0-9]+ 0x" "$scratch/$t.log" | head -40
  else
    echo "fuzz_$t: ${runs:-?} executions in ${seconds} s, no crash"
  fi
done
exit "$failed"
