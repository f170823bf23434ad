#!/usr/bin/env bash
# Runs the fuzzers of build-fuzz/ (make fuzz builds them): each target for FUZZ_SECONDS, at most
# FUZZ_PARALLEL at once, on a corpus seeded from the files the game ships and from fuzz/corpus/.
# Prints the runs per target; exits non-zero when a target found a crash (its input is in
# BUILD/crashes-TARGET/: add it to fuzz/corpus/TARGET/ and a regression test).
set -uo pipefail
build=${1:?usage: fuzz.sh BUILD_DIR TARGET...}
shift
seconds=${FUZZ_SECONDS:-60}
parallel=${FUZZ_PARALLEL:-4}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$build" || exit 2

# The shipped files each reader reads.
seed() {
  case "$1" in
    language) ls "$root"/content/*.json ;;
    scenario|scenario-run) ls "$root"/content/scenarios/*.json "$root"/content/demo/*.json ;;
    layout) ls "$root"/content/levels/*.json ;;
    service-keys) ls "$root"/content/service_keys.json ;;
    overlay) ls "$root"/content/desktop/*.json ;;
    wav) [ -d sounds ] || python3 "$root"/scripts/make_sounds.py sounds >/dev/null; ls sounds/*.wav ;;
  esac
}

run() {
  local t=$1
  mkdir -p "corpus-$t" "crashes-$t"
  seed "$t" | while read -r f; do cp "$f" "corpus-$t/"; done
  [ -d "$root/fuzz/corpus/$t" ] && cp "$root/fuzz/corpus/$t"/* "corpus-$t/" 2>/dev/null
  "./fuzz-$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="crashes-$t/" "corpus-$t" >"fuzz-$t.log" 2>&1
  local rc=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "fuzz-$t.log" | grep -o '[0-9]*$')
  printf '%-14s %10s runs  %s\n' "$t" "${runs:-?}" "$([ $rc -eq 0 ] && echo ok || echo "FAILED (see $build/fuzz-$t.log)")"
  return $rc
}

failed=0
pids=()
for t in "$@"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || failed=1; done
  run "$t" &
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || failed=1; done
exit $failed
