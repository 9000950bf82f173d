#!/usr/bin/env bash
# The total-war road end to end with the two executables, twice on one server
# database and one client state, each through the screens: the second attempt
# meets the boss with the HP the first one left. Then the screen's script on
# the same state: the entry popup of the boss in progress, and no score reward
# left to receive.
#   until-totalwar-test.sh STANDIN_SERVER VANTREL ASSETS PLATFORM_CONFIG [client args...]
set -euo pipefail
server="$1" client="$2" assets="$3" platform="$4"
shift 4
source "$(dirname "$0")/standin-harness.sh"
start_standin totalwar "$server" "$assets"
line='battle: +total war 1: boss HP ([0-9]+) -> ([0-9]+), \+[0-9]+ points, rank [0-9]+; back on the total-war screen'
# The first attempt is the goal a player's road takes on a season's first
# entry, the score rewards included; the second the road of a boss in progress.
for run in 1 2; do
  goal=totalwar
  [[ "$run" == 2 ]] && goal=totalwar-again
  VANTREL_ASSETS="$assets" "$client" --auto-answer --server-type LocalHost --config-dir "$scratch/config" \
    --platform-config "$platform" --lobby "127.0.0.1:$lobby_port" --log-file "$scratch/client$run.log" \
    --scripts "$(dirname "$0")/scripts" --until "$goal" "$@" 2>&1 | tee "$scratch/out$run"
  grep -Eq "$line" "$scratch/out$run"
  grep -q "^script: done" "$scratch/out$run"
  expect_no_warnings "$scratch/out$run"
done
# The goal's score claim is answered (the script waits for it before it ends).
grep -qF "game < GCReceiveTotalWarScoreRewardAnsPacket(4908)" "$scratch/out1"
first_end="$(grep -E "$line" "$scratch/out1" | sed -E "s/.*$line.*/\2/")"
second_start="$(grep -E "$line" "$scratch/out2" | sed -E "s/.*$line.*/\1/")"
first_start="$(grep -E "$line" "$scratch/out1" | sed -E "s/.*$line.*/\1/")"
if [[ "$first_start" != 500000 || "$second_start" != "$first_end" ]]; then
  echo "until-totalwar-test: the first attempt met $first_start and left $first_end; the second met $second_start" >&2
  exit 1
fi
VANTREL_ASSETS="$assets" "$client" --auto-answer --server-type LocalHost --config-dir "$scratch/config" \
  --platform-config "$platform" --lobby "127.0.0.1:$lobby_port" --log-file "$scratch/client3.log" \
  --scripts "$(dirname "$0")/scripts" --boot-limit 180 --until totalwar-screen 2>&1 | tee "$scratch/out3"
# What the first attempt claimed is not offered again, nor asked for.
if grep -qF "GCReceiveTotalWarScoreRewardAnsPacket(4908)" "$scratch/out3"; then
  echo "until-totalwar-test: the score rewards were claimed twice" >&2
  exit 1
fi
grep -q "^script: done" "$scratch/out3"
expect_no_warnings "$scratch/out3"
