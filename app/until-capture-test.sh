#!/usr/bin/env bash
# The capture road end to end with the two executables: a stand-in server on
# ephemeral ports over a fresh state, then `vantrel --until capture`.
#   until-capture-test.sh STANDIN_SERVER VANTREL ASSETS PLATFORM_CONFIG [client args...]
set -euo pipefail
server="$1" client="$2" assets="$3" platform="$4"
shift 4
source "$(dirname "$0")/standin-harness.sh"
start_standin capture "$server" "$assets"
VANTREL_ASSETS="$assets" "$client" --auto-answer --server-type LocalHost --config-dir "$scratch/config" \
  --platform-config "$platform" --lobby "127.0.0.1:$lobby_port" --until capture "$@" | tee "$scratch/out"
grep -Eq "battle: +search map 1 spot 1: captured; back on the search page" "$scratch/out"
