#!/usr/bin/env bash
# A search battle given up from the lobby, on one state: a stand-in server,
# then `vantrel --until capture-leave` (the battle started, the run ended
# mid-fight) and `vantrel --until capture-giveup` on the same config folder
# (the lobby's resume question declined, the server forgets the battle).
#   until-capture-giveup-test.sh STANDIN_SERVER VANTREL ASSETS PLATFORM_CONFIG SCRIPTS
set -euo pipefail
server="$1" client="$2" assets="$3" platform="$4" scripts="$5"
source "$(dirname "$0")/standin-harness.sh"
start_standin giveup "$server" "$assets"
run_goal() {
  ${WRAP:-} env VANTREL_ASSETS="$assets" "$client" --auto-answer --server-type LocalHost --config-dir "$scratch/config" \
    --platform-config "$platform" --lobby "127.0.0.1:$lobby_port" --scripts "$scripts" --boot-limit 180 --until "$1" 2>&1 | tee "$scratch/$1.out"
  expect_no_warnings "$scratch/$1.out"
}
expect_line() {
  if ! grep -qF -- "$2" "$scratch/$1.out"; then
    echo "until-capture-giveup-test: $1: no line with: $2" >&2
    exit 1
  fi
}
run_goal capture-leave
expect_line capture-leave "packet:   game < GCStartSearchAnsPacket(4802)"
expect_line capture-leave "script: done"
run_goal capture-giveup
expect_line capture-giveup "packet:   game > CGDeleteSearchProgressReqPacket(4813)"
expect_line capture-giveup "packet:   game < GCDeleteSearchProgressAnsPacket(4814)"
expect_line capture-giveup "script: done"
if grep -qF "CGStartSearchReqPacket" "$scratch/capture-giveup.out"; then
  echo "until-capture-giveup-test: the declined battle was resumed" >&2
  exit 1
fi
