#!/usr/bin/env bash
# New players booting together: one stand-in server on ephemeral ports over a
# fresh state, then COUNT clients started at once, each with a config folder of
# its own (a new guest each), `vantrel --until lobby`; every one must reach the
# lobby and exit 0. The boot limit is wide: the suite loads the machine.
#   until-lobby-together-test.sh STANDIN_SERVER VANTREL ASSETS PLATFORM_CONFIG COUNT
set -euo pipefail
server="$1" client="$2" assets="$3" platform="$4" count="$5"
source "$(dirname "$0")/standin-harness.sh"
start_standin lobby-together "$server" "$assets"
pids=()
for i in $(seq 1 "$count"); do
  mkdir -p "$scratch/config-$i"
  chmod 700 "$scratch/config-$i"
  ${WRAP:-} env VANTREL_ASSETS="$assets" "$client" --auto-answer --server-type LocalHost \
    --config-dir "$scratch/config-$i" --platform-config "$platform" --lobby "127.0.0.1:$lobby_port" \
    --boot-limit 180 --until lobby >"$scratch/out-$i" 2>&1 &
  pids+=($!)
done
failed=0
for i in $(seq 1 "$count"); do
  if ! wait "${pids[$((i - 1))]}"; then
    echo "until-lobby-together-test: client $i of $count did not reach the lobby:" >&2
    cat "$scratch/out-$i" >&2
    failed=1
  fi
done
# Every new guest got its account: none was refused for the others booting.
if grep -l "SERVER_FULL" "$scratch"/out-* >/dev/null 2>&1; then
  echo "until-lobby-together-test: a client was refused SERVER_FULL" >&2
  failed=1
fi
exit "$failed"
