#!/bin/sh
# Checks the C++ sources against .clang-format and against the include rule stated there; with
# --apply, rewrites them with clang-format instead (include paths it still only reports).
# Runs from anywhere inside the repository and reads the files that git tracks.
set -eu
cd "$(git rev-parse --show-toplevel)"
clang_format=${CLANG_FORMAT:-clang-format}
files=$(git ls-files '*.cpp' '*.h')

status=0
if [ "${1:-}" = "--apply" ]; then
  printf '%s\n' $files | xargs "$clang_format" -i
else
  unformatted=$(for file in $files; do
    "$clang_format" --dry-run --Werror "$file" > /dev/null 2>&1 || echo "$file"
  done)
  if [ -n "$unformatted" ]; then
    echo "Not formatted as .clang-format asks (\`$clang_format --dry-run <file>\` shows how):" >&2
    printf '  %s\n' $unformatted >&2
    status=1
  fi
fi

# A quoted include is the header's path from the repository root, or for the tests from tests/;
# the .moc files that tests include are made by the build, and so is a header from its <header>.in.
misplaced=$(for file in $files; do
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file" | while read -r header; do
    case "$file:$header" in
      *.moc) ;;
      tests/*) [ -f "$header" ] || [ -f "tests/$header" ] || echo "$file: #include \"$header\" names no folder" ;;
      *) [ -f "$header" ] || [ -f "$header.in" ] || echo "$file: #include \"$header\" names no folder" ;;
    esac
  done
done)
if [ -n "$misplaced" ]; then
  printf '%s\n' "$misplaced" >&2
  status=1
fi
exit $status
