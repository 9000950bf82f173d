#!/usr/bin/env bash
# A built-in goal end to end with the two executables: a stand-in server on
# ephemeral ports over a fresh state, then `vantrel` with the given goal
# arguments; the output must hold every expected line.
#   until-lines-test.sh STANDIN_SERVER VANTREL ASSETS PLATFORM_CONFIG "CLIENT ARGS" [expected line...]
set -euo pipefail
server="$1" client="$2" assets="$3" platform="$4" args="$5"
shift 5
source "$(dirname "$0")/standin-harness.sh"
start_standin lines "$server" "$assets"
# shellcheck disable=SC2086
VANTREL_ASSETS="$assets" "$client" --auto-answer --server-type LocalHost --config-dir "$scratch/config" \
  --platform-config "$platform" --lobby "127.0.0.1:$lobby_port" $args | tee "$scratch/out"
for line in "$@"; do
  if ! grep -qF -- "$line" "$scratch/out"; then
    echo "until-lines-test: no line with: $line" >&2
    exit 1
  fi
done
