#!/usr/bin/env bash
# Checks what refusing a hostile picture costs: small files whose headers declare pictures of
# 26000 x 26000 pixels or more (16-bit PNG, planar TIFF, GIF, JPEG and CMYK JPEG with a patched
# frame header) must each be refused by `quarnex-cli info` in under 0.5 s and 100 MB of peak
# memory, under the default picture limit and under a limit large enough (9000 MB) that the
# readers start decoding and find the data missing.
#
#   bench/refused_files.sh
#
# Needs a build with the tests (quarnex-make-hostile-files): scripts/build build/release
# -DQUARNEX_TESTS=ON (scripts/test builds it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUARNEX_BUILD:-$root/build/release}"
cli="$build/quarnex-cli"
maker="$build/tests/quarnex-make-hostile-files"
for tool in "$cli" "$maker"; do
  [ -x "$tool" ] || { echo "refused_files.sh: $tool not found (build with -DQUARNEX_TESTS=ON)" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "refused_files.sh: /usr/bin/time missing (Debian package 'time')" >&2; exit 2; }

dir="$root/out/bench/hostile"
rm -rf "$dir"
mkdir -p "$dir"
"$maker" "$dir" >/dev/null

failed=0
printf '%-20s %-14s %8s %10s  %s\n' file limit seconds "peak MB" verdict
for file in "$dir"/*; do
  for limit in default 9000; do
    opts=()
    [ "$limit" = default ] || opts=(--max-mb "$limit")
    if /usr/bin/time -f '%e %M' -o "$dir/.time" "$cli" info "${opts[@]}" "$file" >/dev/null 2>"$dir/.err"; then
      echo "refused_files.sh: $(basename "$file") was accepted" >&2
      failed=1
      continue
    fi
    read -r seconds kb < <(tail -n 1 "$dir/.time")
    mb=$((kb / 1024))
    verdict=PASS
    if awk -v s="$seconds" 'BEGIN { exit !(s >= 0.5) }' || [ "$mb" -ge 100 ]; then verdict=FAIL; failed=1; fi
    printf '%-20s %-14s %8s %10s  %s\n' "$(basename "$file")" "$limit" "$seconds" "$mb" "$verdict"
  done
done
exit "$failed"
