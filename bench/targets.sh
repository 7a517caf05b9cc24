#!/usr/bin/env bash
# Checks the speed and memory targets of stacking on a generated 24-megapixel JPEG series:
#   - 20 layers stack in at most 2x the time of only decoding them;
#   - each further layer costs at most 1.5x its own decode time ((t40 - t20) / 20);
#   - stacking is at least 10x faster than enfuse on the 20 layers;
#   - the peak memory of 40 layers is within 10 % of that of 10 layers.
#
#   bench/targets.sh [--runs R] [--no-enfuse] [--size WxH] [SOURCE.jpg]
#
# Needs a build with the bench tools: scripts/build build/release -DQUARNEX_BENCH=ON (scripts/test
# builds them too; scripts/run leaves them out).
# Three series of the same scene, each sweeping the whole depth range (10, 20 and 40 layers, so
# the work after the layers is alike for all three), are rendered once into
# out/bench/series-WxH-N/ (about 240 MB together) and reused.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUARNEX_BUILD:-$root/build/release}"
runs=1
enfuse=""
size="6000x4000"
while [ $# -gt 0 ] && [ "${1#--}" != "$1" ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --no-enfuse) enfuse="--no-enfuse"; shift ;;
    --size) size="$2"; shift 2 ;;
    *) echo "targets.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
source_jpg="${1:-$root/samples/pcb_004.jpg}"
gen="$build/bench/quarnex-make-series"
[ -x "$gen" ] || { echo "targets.sh: $gen not found; build with -DQUARNEX_BENCH=ON" >&2; exit 2; }
export QUARNEX_CLI="${QUARNEX_CLI:-$build/quarnex-cli}"

for n in 10 20 40; do
  series="$root/out/bench/series-$size-$n"
  if [ "$(find "$series" -name 'layer_*.jpg' 2>/dev/null | wc -l)" -ne "$n" ]; then
    echo "rendering $n layers of $size into $series ..."
    rm -rf "$series"
    "$gen" "$source_jpg" "$series" "$n" "${size%x*}" "${size#*x}" 2>/dev/null
  fi
done

result() {  # result FIELD LINE
  echo "$2" | tr ' ' '\n' | sed -n "s/^$1=//p"
}
run() {  # run N [options]: prints the compare output, leaves its RESULT line in $line
  local n="$1" out
  shift
  out="$("$root/bench/compare.sh" --runs "$runs" "$@" "$root/out/bench/series-$size-$n")"
  echo "$out" | grep -v '^RESULT'
  line="$(echo "$out" | grep '^RESULT')"
  echo
}

run 20 $enfuse; r20="$line"
run 40 --no-enfuse; r40="$line"
run 10 --no-enfuse; r10="$line"

calc() { awk "BEGIN{print $1}"; }
check() {  # check NAME VALUE OP LIMIT
  if awk "BEGIN{exit !($2 $3 $4)}"; then verdict=PASS; else verdict=FAIL; fi
  printf '%-44s %8.2f  (target %s %s)  %s\n' "$1" "$2" "$3" "$4" "$verdict"
}
d20=$(result decode "$r20"); s20=$(result stack "$r20"); e20=$(result enfuse "$r20")
d40=$(result decode "$r40"); s40=$(result stack "$r40")
m10=$(result stack_kb "$r10"); m40=$(result stack_kb "$r40")
echo "== targets ($size, 2 x 20 / 40 / 10 layers)"
check "stack 20 / decode 20" "$(calc "$s20/$d20")" "<=" 2
check "extra layer: (s40-s20) / (d40-d20)" "$(calc "($s40-$s20)/($d40-$d20)")" "<=" 1.5
if [ "$e20" != NA ]; then check "enfuse 20 / stack 20" "$(calc "$e20/$s20")" ">=" 10; fi
check "peak memory 40 layers / 10 layers" "$(calc "$m40/$m10")" "<=" 1.1
