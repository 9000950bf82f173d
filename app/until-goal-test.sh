#!/usr/bin/env bash
# A goal script end to end with the two executables: a stand-in server on
# ephemeral ports over a fresh state, then `vantrel --until GOAL`; the output
# must hold every given line. The boot limit is wide: the suite loads the machine.
#   until-goal-test.sh STANDIN_SERVER VANTREL ASSETS PLATFORM_CONFIG SCRIPTS GOAL [expected line...]
set -euo pipefail
server="$1" client="$2" assets="$3" platform="$4" scripts="$5" goal="$6"
shift 6
source "$(dirname "$0")/standin-harness.sh"
STANDIN_ARGS="${STANDIN_ARGS:-} $(standin_args_of "$scripts/$goal.txt")"
start_standin goal "$server" "$assets"
${WRAP:-} env VANTREL_ASSETS="$assets" "$client" --auto-answer --server-type LocalHost --config-dir "$scratch/config" \
  --platform-config "$platform" --lobby "127.0.0.1:$lobby_port" --scripts "$scripts" --boot-limit 180 --until "$goal" 2>&1 | tee "$scratch/out"
for line in "$@"; do
  if ! grep -qF -- "$line" "$scratch/out"; then
    echo "until-goal-test: no line with: $line" >&2
    exit 1
  fi
done
grep -q "^script: done" "$scratch/out"
expect_no_warnings "$scratch/out"
