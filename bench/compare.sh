#!/usr/bin/env bash
# Times, on one focus series and in one run: decoding only (quarnex-cli info), stacking with the
# default parameters (quarnex-cli stack) and enfuse in its focus-stacking mode; prints wall times,
# peak memory (maximum resident set size) and the ratios between them.
#
#   bench/compare.sh [--cli PATH] [--first N] [--runs R] [--no-enfuse] [--workers N] SERIES_DIR
#
# The series is never written to: the files are linked into a scratch folder under out/bench/runs/,
# where the results land. Each command runs R times (default 1); the fastest run counts.
# The last line is machine-readable: "RESULT layers=.. decode=.. stack=.. enfuse=.. decode_kb=.. ...".
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/bench/series_common.sh"
cli="${QUARNEX_CLI:-$root/build/release/quarnex-cli}"
first=0
runs=1
enfuse=1
workers=()
while [ $# -gt 1 ]; do
  case "$1" in
    --cli) cli="$2"; shift 2 ;;
    --first) first="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --no-enfuse) enfuse=0; shift ;;
    --workers) workers=(--workers "$2"); shift 2 ;;
    *) echo "compare.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
series="${1:?usage: bench/compare.sh [options] SERIES_DIR}"
need_tools "$cli"

series_files "$series" "$first" 'qn*' 'step_*'
link_series "$root/out/bench/runs/$(basename "$(cd "$series" && pwd)")-$n"
outputs="qn* enfuse_result.*"  # removed before each timed run

printf 'series %s: %d pictures, %s\n' "$series" "$n" "$("$cli" info "${links[0]}" 2>/dev/null | head -1)"
printf '%-26s %10s %12s %10s\n' "command" "wall s" "peak MB" "x decode"

timed decode "$cli" info "${links[@]}"
dec_s="$best_s"; dec_kb="$best_kb"
printf '%-26s %10.2f %12.0f %10.2f\n' "decode only (info)" "$dec_s" "$(calc "$dec_kb/1024")" 1

timed stack "$cli" stack --quiet "${workers[@]}" "${links[@]}"
stk_s="$best_s"; stk_kb="$best_kb"
printf '%-26s %10.2f %12.0f %10.2f\n' "quarnex-cli stack" "$stk_s" "$(calc "$stk_kb/1024")" \
  "$(calc "$stk_s/$dec_s")"

enf_s=NA; enf_kb=NA
if [ "$enfuse" = 1 ]; then
  if command -v enfuse >/dev/null; then
    timed enfuse enfuse --exposure-weight=0 --saturation-weight=0 --contrast-weight=1 --hard-mask \
      --contrast-window-size=5 -o "$scratch/enfuse_result.jpg" "${links[@]}"
    enf_s="$best_s"; enf_kb="$best_kb"
    printf '%-26s %10.2f %12.0f %10.2f\n' "enfuse (focus stacking)" "$enf_s" "$(calc "$enf_kb/1024")" \
      "$(calc "$enf_s/$dec_s")"
    printf 'enfuse / quarnex stack: %.1fx\n' "$(calc "$enf_s/$stk_s")"
  else
    echo "enfuse not installed (Debian package 'enfuse'); skipped"
  fi
fi
printf 'stack / decode: %.2fx\n' "$(calc "$stk_s/$dec_s")"
echo "results: $scratch"
echo "RESULT layers=$n decode=$dec_s stack=$stk_s enfuse=$enf_s decode_kb=$dec_kb stack_kb=$stk_kb enfuse_kb=$enf_kb"
