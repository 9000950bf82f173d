#!/usr/bin/env bash
# The stage road end to end with the two executables: a stand-in server on
# ephemeral ports over a fresh state, then `vantrel --until stage-end`; the
# console must show the battle's skill uses of both sides and its end.
#   until-stage-end-test.sh STANDIN_SERVER VANTREL ASSETS PLATFORM_CONFIG [client args...]
set -euo pipefail
server="$1" client="$2" assets="$3" platform="$4"
shift 4
source "$(dirname "$0")/standin-harness.sh"
start_standin stage-end "$server" "$assets"
VANTREL_ASSETS="$assets" "$client" --auto-answer --server-type LocalHost --config-dir "$scratch/config" \
  --platform-config "$platform" --lobby "127.0.0.1:$lobby_port" --until stage-end "$@" 2>&1 | tee "$scratch/out"
grep -Eq "^skill: +user " "$scratch/out"
grep -Eq "^skill: +enemy " "$scratch/out"
grep -Eq "^battle: +(won|lost)" "$scratch/out"
expect_no_warnings "$scratch/out"
