#!/usr/bin/env bash
# Checks that hologram stacking streams its layers: whatever the number of pictures, it holds
# three layer pictures and three score maps, so the peak resident memory of a 40-layer run stays
# within 10 % of a 10-layer run's.
#
#   bench/hologram_memory.sh [--size WxH] [--limit PERCENT] [SOURCE.jpg]
#
# A series of 40 layers (default 2000x1500) is rendered from SOURCE (default samples/pcb_004.jpg)
# into a temporary folder, removed at the end; quarnex-cli hologram (stereo, with the depth
# picture) runs on its first 10 and on all 40 pictures. Prints both peaks (/usr/bin/time's
# maximum resident set size) and PASS, or FAIL (exit 1) when the 40-layer peak exceeds the
# 10-layer peak by more than PERCENT (default 10). Needs a build with the bench tools
# (-DQUARNEX_BENCH=ON); about a minute on two cores.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/bench/series_common.sh"
build="${QUARNEX_BUILD:-$root/build/release}"
cli="${QUARNEX_CLI:-$build/quarnex-cli}"
gen="$build/bench/quarnex-make-series"
size="2000x1500"
limit=10
while [ $# -gt 0 ] && [ "${1#--}" != "$1" ]; do
  case "$1" in
    --size) size="$2"; shift 2 ;;
    --limit) limit="$2"; shift 2 ;;
    *) echo "hologram_memory.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
source_jpg="${1:-$root/samples/pcb_004.jpg}"
need_tools "$cli"
[ -x "$gen" ] || { echo "hologram_memory.sh: $gen not found; build with -DQUARNEX_BENCH=ON" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$gen" "$source_jpg" "$work/series" 40 "${size%x*}" "${size#*x}" >/dev/null 2>&1
series_files "$work/series" 0 'qn*'
all=("${files[@]}")

# peak_kb N: the peak resident set size in kB of a hologram run over the first N pictures.
peak_kb() {
  local dir="$work/run-$1"
  mkdir -p "$dir"
  local f
  for f in "${all[@]:0:$1}"; do ln -s "$f" "$dir/$(basename "$f")"; done
  /usr/bin/time -f "%M" -o "$work/time-$1.txt" "$cli" hologram --quiet --stereo --depth-map --y 20 \
    "$dir"/layer_*.jpg >/dev/null
  tail -1 "$work/time-$1.txt"
}

peak10="$(peak_kb 10)"
peak40="$(peak_kb 40)"
ratio="$(calc "$peak40 * 100 / $peak10")"
echo "hologram stacking, $size: peak RSS 10 layers $((peak10 / 1024)) MB, 40 layers $((peak40 / 1024)) MB ($ratio % of the 10-layer peak)"
if awk "BEGIN{exit !($peak40 <= $peak10 * (100 + $limit) / 100)}"; then
  echo "PASS (40 layers within $limit % of 10 layers)"
else
  echo "FAIL (40 layers above $limit % of 10 layers)"
  exit 1
fi
