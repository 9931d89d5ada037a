#!/usr/bin/env bash
# The README's layout table names every folder of the repository and of src/.
set -euo pipefail
root="${GD_SOURCE_DIR:-$(dirname "$0")/../..}"
cd "$root"
missing=()
for dir in $(git ls-files | awk -F/ 'NF > 1 && $1 !~ /^\./ {print $1 "/"} NF > 2 && $1 == "src" {print $1 "/" $2 "/"}' | sort -u); do
  grep -q "\`$dir\`" README.md || missing+=("$dir")
done
(( ${#missing[@]} == 0 )) || { echo "README's layout table lacks: ${missing[*]}"; exit 1; }
echo "readme layout: ok"
