#!/usr/bin/env bash
# `./run --help` against the client: the option list the script prints is the
# client's own (`vantrel --help`), and the script answers --help, -h and an
# unknown option at once, without building or starting anything, on a copy
# of the tree that holds no build and whose package installer fails if called.
#   run-help-test.sh VANTREL SOURCE_DIR
set -euo pipefail
client="$1" source="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "run-help-test: $*" >&2; exit 1; }

if ! diff -u "$source/app/vantrel-options.txt" <("$client" --help); then
  fail "app/vantrel-options.txt differs from vantrel --help; copy the client's list into it"
fi

mkdir -p "$scratch/tree/app" "$scratch/tree/scripts"
cp "$source/run" "$scratch/tree/"
cp "$source/app/vantrel-options.txt" "$scratch/tree/app/"
printf '#!/bin/sh\necho installer called >&2\nexit 7\n' > "$scratch/tree/scripts/install-deps"
chmod +x "$scratch/tree/scripts/install-deps"
for flag in --help -h; do
  start=$(date +%s%N)
  "$scratch/tree/run" "$flag" > "$scratch/out" 2> "$scratch/err" || fail "./run $flag exited $?: $(cat "$scratch/err")"
  elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
  (( elapsed_ms < 1000 )) || fail "./run $flag took $elapsed_ms ms"
  grep -q '^Usage: ./run \[OPTIONS\]' "$scratch/out" || fail "./run $flag printed no usage"
  grep -qF -- '--fresh' "$scratch/out" || fail "./run $flag does not list its own options"
  grep -qF -- "$(tail -1 "$source/app/vantrel-options.txt")" "$scratch/out" || fail "./run $flag does not list the client's options"
  [[ ! -e "$scratch/tree/build" ]] || fail "./run $flag built something"
done

set +e
"$scratch/tree/run" --fresh --colour red > "$scratch/out" 2> "$scratch/err"
rc=$?
set -e
(( rc == 2 )) || fail "./run --colour exited $rc, not 2"
grep -q '^run: unknown option --colour$' "$scratch/err" || fail "./run --colour did not name the option: $(head -3 "$scratch/err")"
grep -q '^Usage: ./run' "$scratch/err" || fail "./run --colour printed no usage"
echo "run-help-test: ./run --help and -h print the usage and the client's options; an unknown option is named"
