# Shared by bench/compare.sh and bench/compare_align.sh (sourced, not run): the pictures of a
# series, a scratch folder of links to them, and the timing loop. Messages name the calling script.
me="$(basename "$0")"

# need_tools CLI: stops unless CLI and /usr/bin/time can be run.
need_tools() {
  [ -x "$1" ] || { echo "$me: $1 not found (build it: scripts/build build/release)" >&2; exit 2; }
  [ -x /usr/bin/time ] || { echo "$me: /usr/bin/time missing (Debian package 'time')" >&2; exit 2; }
}

# series_files DIR FIRST NAME_GLOB...: sets files (the pictures in DIR, sorted, less those whose
# names match one of the globs; only the first FIRST when FIRST > 0) and n (their count); stops
# when fewer than 2 are left.
series_files() {
  local dir="$1" first="$2"; shift 2
  local skip=() g
  for g in "$@"; do skip+=(! -name "$g"); done
  mapfile -t files < <(find "$dir" -maxdepth 1 -type f \
    \( -iname '*.jpg' -o -iname '*.jpeg' -o -iname '*.png' -o -iname '*.tif' -o -iname '*.tiff' -o -iname '*.bmp' \) \
    "${skip[@]}" | sort)
  if [ "$first" -gt 0 ] && [ "${#files[@]}" -gt "$first" ]; then files=("${files[@]:0:$first}"); fi
  n="${#files[@]}"
  [ "$n" -ge 2 ] || { echo "$me: fewer than 2 pictures in $dir" >&2; exit 2; }
}

# link_series SCRATCH: makes SCRATCH afresh with a link to each of files, sets scratch and links,
# and reads the files once so that every command starts with them in the page cache.
link_series() {
  scratch="$1"
  rm -rf "$scratch"
  mkdir -p "$scratch"
  links=()
  local f
  for f in "${files[@]}"; do
    ln -s "$(cd "$(dirname "$f")" && pwd)/$(basename "$f")" "$scratch/$(basename "$f")"
    links+=("$scratch/$(basename "$f")")
  done
  cat "${files[@]}" >/dev/null
}

calc() { awk "BEGIN{print $1}"; }

# timed LABEL CMD...: runs CMD $runs times, each after removing the files of $scratch that match
# the globs in $outputs; sets best_s (wall seconds of the fastest run) and best_kb (its peak
# resident set size) and keeps that run's output in $scratch/LABEL.log.
timed() {
  local label="$1"; shift
  local i s kb
  best_s=""; best_kb=""
  for ((i = 0; i < runs; i++)); do
    (cd "$scratch" && rm -f $outputs)
    if ! /usr/bin/time -f "%e %M" -o "$scratch/time.txt" "$@" >"$scratch/$label.run" 2>&1; then
      echo "$me: $label failed, see $scratch/$label.run" >&2; exit 1
    fi
    read -r s kb < <(tail -1 "$scratch/time.txt")
    if [ -z "$best_s" ] || awk "BEGIN{exit !($s < $best_s)}"; then
      best_s="$s"; best_kb="$kb"
      cp "$scratch/$label.run" "$scratch/$label.log"
    fi
  done
}
