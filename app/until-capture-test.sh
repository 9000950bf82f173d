#!/usr/bin/env bash
# The capture road end to end with the two executables: a stand-in server on
# ephemeral ports over a fresh state, then `vantrel --until capture`: the
# area's screen, a new search, its first point's popup, the battle, the capture.
#   until-capture-test.sh STANDIN_SERVER VANTREL ASSETS PLATFORM_CONFIG SCRIPTS [client args...]
set -euo pipefail
server="$1" client="$2" assets="$3" platform="$4" scripts="$5"
shift 5
source "$(dirname "$0")/standin-harness.sh"
start_standin capture "$server" "$assets"
VANTREL_ASSETS="$assets" "$client" --auto-answer --server-type LocalHost --config-dir "$scratch/config" \
  --platform-config "$platform" --lobby "127.0.0.1:$lobby_port" --scripts "$scripts" --boot-limit 180 --until capture "$@" 2>&1 | tee "$scratch/out"
grep -q "window:   open SearchPointPopup" "$scratch/out"
grep -q "GCSearchRefreshAnsPacket(4806)" "$scratch/out"
grep -q "GCUpdateCaptureMissionNotiPacket(4823)" "$scratch/out"
grep -Eq "battle: +search map 1 spot 1: captured; back on the search page" "$scratch/out"
expect_no_warnings "$scratch/out"
