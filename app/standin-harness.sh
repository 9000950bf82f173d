# Sourced by the until-*-test.sh scripts: a stand-in server on ephemeral ports
# over a fresh state in a scratch folder that goes when the script exits.
#   start_standin NAME SERVER ASSETS  -> sets scratch, server_pid, lobby_port
# $STANDIN_ARGS (words) go to the server too (--admin-commands).
#   standin_args_of SCRIPT  -> the words of its first line "# stand-in: ...", if any
# The client's config folder is "$scratch/config" (owner-only).
start_standin() {
  local name="$1" server="$2" assets="$3"
  scratch="$(mktemp -d "${TMPDIR:-/tmp}/vantrel-$name-XXXXXX")"
  server_pid=""
  trap 'stop_standin' EXIT
  mkdir -p "$scratch/config"
  chmod 700 "$scratch/config"
  # shellcheck disable=SC2086
  VANTREL_ASSETS="$assets" "$server" --lobby-port 0 --game-port 0 --db "$scratch/standin.sqlite" ${STANDIN_ARGS:-} \
    >"$scratch/ports" &
  server_pid=$!
  # A sanitized server among many busy tests can take seconds to start.
  for _ in $(seq 1 600); do
    grep -q '^game ' "$scratch/ports" 2>/dev/null && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  lobby_port="$(awk '$1 == "lobby" { print $2 }' "$scratch/ports")"
  if [[ -z "$lobby_port" ]]; then
    echo "until-$name-test: the stand-in server did not start" >&2
    exit 1
  fi
}

# A goal script's first line may name the stand-in state it needs
# ("# stand-in: --seed stages-cleared=6"); ./run reads it the same way.
standin_args_of() {
  [[ -f "$1" ]] && sed -n '1s/^# stand-in: *//p' "$1"
  return 0
}

stop_standin() {
  if [[ -n "$server_pid" ]]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}

# The sample assets leave the console quiet: a [warning] or [error] line on a
# goal's road means a fault (a missing asset or key, a refused request), so it
# fails the test, naming the lines.
expect_no_warnings() {
  local out="$1"
  if grep -qE '\[(warning|error)\]' "$out"; then
    echo "until-test: the console printed warnings or errors:" >&2
    grep -E '\[(warning|error)\]' "$out" >&2
    exit 1
  fi
}
