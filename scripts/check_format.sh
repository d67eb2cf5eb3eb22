#!/usr/bin/env bash
# check_format.sh: every tracked C++ source and header is laid out as the committed
# .clang-format says. Prints the files that are not and fails if there is any.
set -euo pipefail
cd "$(dirname "$0")/.."
files=()
while IFS= read -r -d '' file; do
  # A file deleted but not yet committed is still listed; there is nothing to check.
  [ -f "$file" ] && files+=("$file")
done < <(git ls-files -z '*.cpp' '*.h')
((${#files[@]})) || exit 0
# One clang-format run for all files: it reports each misplaced stretch as FILE:LINE:COL.
status=0
report=$(clang-format --style=file --dry-run -Werror "${files[@]}" 2>&1) || status=$?
((status)) || exit 0
unformatted=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' <<<"$report" | sort -u)
if [ -n "$unformatted" ]; then
  echo "Not formatted as .clang-format says (clang-format -i FILE fixes it):"
  sed 's/^/  /' <<<"$unformatted"
else
  echo "$report"
fi
exit 1
