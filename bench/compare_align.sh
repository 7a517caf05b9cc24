#!/usr/bin/env bash
# Times the align command on one focus series against decoding it and against align_image_stack
# (Debian package hugin-tools), in one run; prints wall times, the alignment's own time per image
# against decoding one pair, and the ratio to the peer.
#
#   bench/compare_align.sh [--cli PATH] [--runs R] [--first N] [--no-peer] [SERIES_DIR]
#
# Without SERIES_DIR a 24-megapixel series of 8 layers is rendered once (quarnex-make-series from
# samples/pcb_004.jpg), given a drift of 0.2 % size, 0.03 degrees and (2, -1) pixels per layer
# (quarnex-make-drift), and kept in out/bench/align-series-6000x4000/. The series is never written
# to: the files are linked into a scratch folder under out/bench/, where the outputs land. Each
# command runs R times (default 1); the fastest run counts.
# The last line is machine-readable: "RESULT images=.. decode=.. align=.. align_ms_per_image=..
# decode_ms_per_pair=.. pair_ratio=.. load_ms_per_pair=.. run_ratio=.. peer=.. peer_ratio=..".
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/bench/series_common.sh"
build="${QUARNEX_BUILD:-$root/build/release}"
cli="${QUARNEX_CLI:-$build/quarnex-cli}"
runs=1
first=0
peer=1
while [ $# -gt 0 ] && [ "${1#--}" != "$1" ]; do
  case "$1" in
    --cli) cli="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --first) first="$2"; shift 2 ;;
    --no-peer) peer=0; shift ;;
    *) echo "compare_align.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
need_tools "$cli"

series="${1:-}"
if [ -z "$series" ]; then
  series="$root/out/bench/align-series-6000x4000"
  if [ "$(find "$series" -name 'drift_*.jpg' 2>/dev/null | wc -l)" -ne 8 ]; then
    gen="$build/bench/quarnex-make-series"; drift="$build/bench/quarnex-make-drift"
    [ -x "$gen" ] && [ -x "$drift" ] || { echo "compare_align.sh: build the bench tools (QUARNEX_BENCH=ON)" >&2; exit 2; }
    echo "rendering 8 drifting layers of 6000x4000 into $series ..."
    rm -rf "$series" "$series.base"
    "$gen" "$root/samples/pcb_004.jpg" "$series.base" 8 6000 4000
    "$drift" "$series.base" "$series"
    rm -rf "$series.base"
  fi
fi

series_files "$series" "$first" 'xy*' 'qn*' 'ais_*'
link_series "$root/out/bench/align-$(basename "$(cd "$series" && pwd)")-$n"
outputs="xy* ais_*"  # removed before each timed run

printf 'series %s: %d pictures, %s\n' "$series" "$n" "$("$cli" info "${links[0]}" 2>/dev/null | head -1)"
printf '%-34s %10s\n' "command" "wall s"

timed decode "$cli" info "${links[@]}"
dec_s="$best_s"
printf '%-34s %10.2f\n' "decode only (info)" "$dec_s"

timed align "$cli" align --size --rotation --quiet --timings "${links[@]}"
al_s="$best_s"
printf '%-34s %10.2f\n' "quarnex-cli align --size --rotation" "$al_s"
timings="$(grep '^timings:' "$scratch/align.log" | tail -1)"
field() { echo "$timings" | tr ' ' '\n' | sed -n "s/^$1=//p"; }
images="$(field images)"; align_ms="$(field align_ms)"
per_image="$(calc "$align_ms / ($images > 0 ? $images : 1)")"
per_pair_decode="$(calc "$dec_s * 1000 / $n * 2")"
pair_ratio="$(calc "$per_image / $per_pair_decode")"
printf '  alignment alone: %.0f ms per image (load %s ms, align %s ms, save %s ms summed over both chains)\n' \
  "$per_image" "$(field load_ms)" "$align_ms" "$(field save_ms)"
printf '  decoding one pair alone: %.0f ms  ->  aligning a pair / decoding it: %.2f\n' "$per_pair_decode" "$pair_ratio"
# The chains load and align side by side, so both times are also compared under the same load.
load_pair="$(calc "2 * $(field load_ms) / ($images > 0 ? $images : 1)")"
run_ratio="$(calc "$per_image / $load_pair")"
printf '  loading one pair in the same run: %.0f ms  ->  aligning a pair / loading it: %.2f\n' "$load_pair" "$run_ratio"

peer_s=NA; peer_ratio=NA
if [ "$peer" = 1 ]; then
  if command -v align_image_stack >/dev/null; then
    # -m: also optimise the field of view (the size change of focus breathing), as --size does.
    timed peer align_image_stack -m --use-given-order -a "$scratch/ais_" "${links[@]}"
    peer_s="$best_s"
    peer_ratio="$(calc "$peer_s / $al_s")"
    printf '%-34s %10.2f\n' "align_image_stack -m" "$peer_s"
    printf 'align_image_stack / quarnex align: %.1fx\n' "$peer_ratio"
  else
    echo "align_image_stack not installed (Debian package 'hugin-tools'); skipped"
  fi
fi
echo "results: $scratch"
echo "RESULT images=$n decode=$dec_s align=$al_s align_ms_per_image=$per_image decode_ms_per_pair=$per_pair_decode pair_ratio=$pair_ratio load_ms_per_pair=$load_pair run_ratio=$run_ratio peer=$peer_s peer_ratio=$peer_ratio"
