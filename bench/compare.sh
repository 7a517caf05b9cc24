#!/usr/bin/env bash
# Times, on one focus series and in one run: decoding only (quarnex-cli info), stacking with the
# default parameters (quarnex-cli stack) and enfuse in its focus-stacking mode; prints wall times,
# peak memory (maximum resident set size) and the ratios between them.
#
#   bench/compare.sh [--cli PATH] [--first N] [--runs R] [--no-enfuse] [--workers N] SERIES_DIR
#
# The series is never written to: the files are linked into a scratch folder under out/bench/,
# where the results land. Each command runs R times (default 1); the fastest run counts.
# The last line is machine-readable: "RESULT layers=.. decode=.. stack=.. enfuse=.. decode_kb=.. ...".
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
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
[ -x "$cli" ] || { echo "compare.sh: $cli not found (build it: scripts/build build/release)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "compare.sh: /usr/bin/time missing (Debian package 'time')" >&2; exit 2; }

mapfile -t files < <(find "$series" -maxdepth 1 -type f \
  \( -iname '*.jpg' -o -iname '*.jpeg' -o -iname '*.png' -o -iname '*.tif' -o -iname '*.tiff' -o -iname '*.bmp' \) \
  ! -name 'qn*' ! -name 'step_*' | sort)
if [ "$first" -gt 0 ] && [ "${#files[@]}" -gt "$first" ]; then files=("${files[@]:0:$first}"); fi
n="${#files[@]}"
[ "$n" -ge 2 ] || { echo "compare.sh: fewer than 2 pictures in $series" >&2; exit 2; }

scratch="$root/out/bench/$(basename "$(cd "$series" && pwd)")-$n"
rm -rf "$scratch"
mkdir -p "$scratch"
links=()
for f in "${files[@]}"; do
  ln -s "$(cd "$(dirname "$f")" && pwd)/$(basename "$f")" "$scratch/$(basename "$f")"
  links+=("$scratch/$(basename "$f")")
done
cat "${files[@]}" >/dev/null  # every command starts with the files in the page cache

calc() { awk "BEGIN{print $1}"; }

# timed LABEL CMD...: runs CMD $runs times; sets best_s and best_kb (peak RSS of the fastest run).
timed() {
  local label="$1"; shift
  best_s=""; best_kb=""
  for ((i = 0; i < runs; i++)); do
    rm -f "$scratch"/qn* "$scratch"/enfuse_result.*
    if ! /usr/bin/time -f "%e %M" -o "$scratch/time.txt" "$@" >"$scratch/$label.log" 2>&1; then
      echo "compare.sh: $label failed, see $scratch/$label.log" >&2; exit 1
    fi
    read -r s kb <"$scratch/time.txt"
    if [ -z "$best_s" ] || awk "BEGIN{exit !($s < $best_s)}"; then best_s="$s"; best_kb="$kb"; fi
  done
}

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
