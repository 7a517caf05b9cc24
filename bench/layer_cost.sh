#!/usr/bin/env bash
# Checks that a layer costs the same however long the series: stacks the first N layers of one
# rendered series for several N up to 1000 and compares the cost of a layer at each N with the
# cost at 255 layers. From 256 layers on the background sums divide each byte by a group divisor
# (n / 255 + 1), which once made every layer of such a stack 2.3 times as dear.
#
#   bench/layer_cost.sh [--runs R] [--size WxH] [--limit X] [SOURCE.jpg]
#
# The cost of a layer at N is (t(N) - t(25)) / (N - 25), t in processor seconds: the work before
# and after the layers (start-up, depth-map post-processing, saving) is the same for every N and
# drops out. PASS when
# no N costs more than X times (default 1.25) the layer at 255; FAIL (exit 1) otherwise.
# The series (default 1224x816, about 1 megapixel; 1000 layers, about 160 MB) is rendered once
# into out/bench/series-WxH-1000/ and reused; each stack runs R times (default 3), the fastest
# counts. A few minutes on two cores. Needs a build with the bench tools (-DQUARNEX_BENCH=ON).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/bench/series_common.sh"
build="${QUARNEX_BUILD:-$root/build/release}"
cli="${QUARNEX_CLI:-$build/quarnex-cli}"
gen="$build/bench/quarnex-make-series"
runs=3
size="1224x816"
limit=1.25
while [ $# -gt 0 ] && [ "${1#--}" != "$1" ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --size) size="$2"; shift 2 ;;
    --limit) limit="$2"; shift 2 ;;
    *) echo "layer_cost.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
source_jpg="${1:-$root/samples/pcb_004.jpg}"
need_tools "$cli"
[ -x "$gen" ] || { echo "layer_cost.sh: $gen not found; build with -DQUARNEX_BENCH=ON" >&2; exit 2; }

total=1000
base=25        # the work outside the layer loop is measured here and subtracted
reference=255  # the last count whose background sums need no divisor
counts=(100 "$reference" 256 400 700 "$total")

series="$root/out/bench/series-$size-$total"
if [ "$(find "$series" -name 'layer_*.jpg' 2>/dev/null | wc -l)" -ne "$total" ]; then
  echo "rendering $total layers of $size into $series ..."
  rm -rf "$series"
  "$gen" "$source_jpg" "$series" "$total" "${size%x*}" "${size#*x}" >/dev/null 2>&1
fi
series_files "$series" 0 'qn*' 'step_*'
all=("${files[@]}")
outputs="qn*"

# stack_first N: stacks the first N layers $runs times; sets cpu_s (processor seconds, user +
# system, of the fastest run) and wall_s (that run's wall time). Processor time counts only our
# own work, so builds and tests running beside the benchmark do not shift the figures much.
stack_first() {
  files=("${all[@]:0:$1}")
  link_series "$root/out/bench/runs/layer_cost-$1"
  local i u s e
  cpu_s=""; wall_s=""
  for ((i = 0; i < runs; i++)); do
    (cd "$scratch" && rm -f $outputs)
    if ! /usr/bin/time -f "%U %S %e" -o "$scratch/time.txt" "$cli" stack --quiet "${links[@]}" \
        >"$scratch/stack.log" 2>&1; then
      echo "layer_cost.sh: stacking $1 layers failed:" >&2; cat "$scratch/stack.log" >&2; exit 1
    fi
    read -r u s e < <(tail -1 "$scratch/time.txt")
    if [ -z "$cpu_s" ] || awk "BEGIN{exit !($u + $s < $cpu_s)}"; then
      cpu_s="$(calc "$u + $s")"; wall_s="$e"
    fi
  done
  rm -rf "$scratch"
}

stack_first "$base"
cpu_base="$cpu_s"; wall_base="$wall_s"
declare -A cost cpu wall
for n in "${counts[@]}"; do
  stack_first "$n"
  cpu[$n]="$cpu_s"; wall[$n]="$wall_s"
  cost[$n]="$(calc "1000 * ($cpu_s - $cpu_base) / ($n - $base)")"
done

printf 'series %s: %d layers of %s, %d run(s) each, the fastest counts\n' "$series" "$total" "$size" "$runs"
printf 'cost of a layer at N = (cpu(N) - cpu(%d)) / (N - %d), cpu = user + system seconds\n' "$base" "$base"
printf '%8s %10s %10s %14s %12s\n' "layers" "wall s" "cpu s" "ms per layer" "x at $reference"
printf '%8d %10.2f %10.2f %14s %12s\n' "$base" "$wall_base" "$cpu_base" "-" "-"
verdict=PASS
for n in "${counts[@]}"; do
  ratio="$(calc "${cost[$n]} / ${cost[$reference]}")"
  printf '%8d %10.2f %10.2f %14.2f %12.2f\n' "$n" "${wall[$n]}" "${cpu[$n]}" "${cost[$n]}" "$ratio"
  if awk "BEGIN{exit !($ratio > $limit)}"; then verdict=FAIL; fi
done
printf 'the cost of a layer stays within %sx of its cost at %d layers: %s\n' "$limit" "$reference" "$verdict"
[ "$verdict" = PASS ]
