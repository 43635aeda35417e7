#!/usr/bin/env bash
# Checks that the C++ sources read as .clang-format describes them, with
# clang-format 14. Lists the files that differ and fails when any does.
#   tools/format.sh         check only
#   tools/format.sh --fix   rewrite the files that differ
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
if ! command -v "$format" >/dev/null; then
  echo "$format is missing: bash tools/install-packages.sh test" >&2
  exit 1
fi

differing=()
while IFS= read -r -d '' file; do
  if ! "$format" --dry-run --Werror "$file" >/dev/null 2>&1; then
    differing+=("$file")
  fi
done < <(find src bench tools tests \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [ ${#differing[@]} -eq 0 ]; then
  exit 0
fi
if [ "${1:-}" = "--fix" ]; then
  "$format" -i "${differing[@]}"
  printf 'Formatted %s\n' "${differing[@]}"
  exit 0
fi
echo "These files are not formatted as .clang-format says (tools/format.sh --fix):" >&2
printf '  %s\n' "${differing[@]}" >&2
exit 1
