#!/bin/sh
# Prints the files of src/ longer than 600 lines and the functions longer
# than 150 (ctags: from the line of a function's name to its end, lambdas
# counted inside their function) and exits 1 when there is any.
# Usage: tools/code_sizes.sh [SRC_DIR]   (default: src)
set -eu
src=${1:-src}
max_file=600
max_function=150
command -v ctags >/dev/null || { echo "code_sizes.sh: ctags (Universal Ctags) is needed" >&2; exit 2; }
# Another ctags (Exuberant Ctags installed as ctags) refuses the options or
# gives no end lines; either way no function would be checked.
case $(ctags --version 2>/dev/null | head -n 1) in
  "Universal Ctags"*) ;;
  *) echo "code_sizes.sh: $(command -v ctags) is not Universal Ctags; no function checked" >&2; exit 2 ;;
esac
files=$(find "$src" -type f \( -name '*.cpp' -o -name '*.h' \) -exec wc -l {} + |
  awk -v m="$max_file" '$2 != "total" && $1 > m { print "file " $2 ": " $1 " lines" }' | sort)
# Taken apart from the awk below, whose status a pipe would report instead.
tags=$(ctags --c++-kinds=f --fields=+ne --extras=-q -R -o - "$src") ||
  { echo "code_sizes.sh: ctags failed (status $?); no function checked" >&2; exit 2; }
functions=$(printf '%s\n' "$tags" |
  awk -F'\t' -v m="$max_function" '$0 != "" {
    line = 0; end = 0
    for (i = 4; i <= NF; ++i) {
      if ($i ~ /^line:/) line = substr($i, 6)
      if ($i ~ /^end:/) end = substr($i, 5)
    }
    if (end > 0 && end - line + 1 > m) print "function " $1 " (" $2 ":" line "): " end - line + 1 " lines"
  }' | sort)
status=0
if [ -n "$files" ]; then echo "$files"; status=1; fi
if [ -n "$functions" ]; then echo "$functions"; status=1; fi
exit $status
