#!/usr/bin/env bash
# Fails when a tracked C++ file differs from the layout .clang-format asks for, and names it.
# Other clang-format releases lay the same code out differently, so only release 14 decides.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=${CLANG_FORMAT:-clang-format}
if ! version=$("$formatter" --version 2>/dev/null); then
  echo "$formatter not found: run scripts/bootstrap.sh --tests" >&2
  exit 1
fi
if [[ ! "$version" =~ version\ 14\. ]]; then
  echo "the layout is checked with clang-format 14; $formatter is: $version" >&2
  exit 1
fi

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if [[ ${#files[@]} -eq 0 ]]; then
  echo "no tracked C++ files found" >&2
  exit 1
fi
"$formatter" --dry-run -Werror "${files[@]}"
