#!/usr/bin/env bash
# One seed, one run: the same goal twice, each over a fresh stand-in and fresh
# settings, must print the same console lines and write the same log (the
# lobby's wall-clock time, calendar stamps and the scratch folders' names aside).
#   until-same-test.sh STANDIN_SERVER VANTREL ASSETS PLATFORM_CONFIG [client args...]
set -euo pipefail
server="$1" client="$2" assets="$3" platform="$4"
shift 4
here="$(dirname "$0")"
runs="$(mktemp -d "${TMPDIR:-/tmp}/vantrel-same-XXXXXX")"
trap 'rm -rf "$runs"' EXIT
for run in 1 2; do
  (
    source "$here/standin-harness.sh"
    start_standin same "$server" "$assets"
    VANTREL_ASSETS="$assets" "$client" --auto-answer --server-type LocalHost --config-dir "$scratch/config" \
      --platform-config "$platform" --lobby "127.0.0.1:$lobby_port" --log-file "$scratch/client.log" "$@" \
      >"$scratch/out"
    stamps='s#[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}#DATE#g'
    grep -v -e '^lobby: *reached after ' -e '^log: ' "$scratch/out" | sed -E "$stamps" >"$runs/out$run"
    sed -E -e "s|$scratch|SCRATCH|g" -e "$stamps" "$scratch/client.log" >"$runs/log$run"
  )
done
status=0
for kind in out log; do
  if ! diff -u "$runs/${kind}1" "$runs/${kind}2" >"$runs/diff"; then
    echo "until-same-test: the two runs' $kind differ:" >&2
    head -n 40 "$runs/diff" >&2
    status=1
  else
    echo "until-same-test: $kind the same on both runs ($(wc -l <"$runs/${kind}1") lines)"
  fi
done
exit $status
