#!/usr/bin/env bash
# A lobby script goal end to end with the two executables: a stand-in server on
# ephemeral ports over a fresh state, then `vantrel --until capture`.
#   until-goal-test.sh STANDIN_SERVER VANTREL ASSETS PLATFORM_CONFIG SCRIPTS GOAL [client args...]
# Passes when the client prints "script: done" and exits 0.
set -euo pipefail
server="$1" client="$2" assets="$3" platform="$4" scripts="$5" goal="$6"
shift 6
scratch="$(mktemp -d "${TMPDIR:-/tmp}/vantrel-goal-XXXXXX")"
server_pid=""
cleanup() {
  if [[ -n "$server_pid" ]]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -p "$scratch/config"
chmod 700 "$scratch/config"
VANTREL_ASSETS="$assets" "$server" --lobby-port 0 --game-port 0 --db "$scratch/standin.sqlite" >"$scratch/ports" &
server_pid=$!
for _ in $(seq 1 100); do
  grep -q '^game ' "$scratch/ports" 2>/dev/null && break
  sleep 0.1
done
lobby_port="$(awk '$1 == "lobby" { print $2 }' "$scratch/ports")"
if [[ -z "$lobby_port" ]]; then
  echo "until-goal-test: the stand-in server did not start" >&2
  exit 1
fi
VANTREL_ASSETS="$assets" "$client" --auto-answer --server-type LocalHost --config-dir "$scratch/config" \
  --platform-config "$platform" --lobby "127.0.0.1:$lobby_port" --scripts "$scripts" --until "$goal" "$@" | tee "$scratch/out"
grep -q "^script: done" "$scratch/out"
