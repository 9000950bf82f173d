#!/usr/bin/env bash
# The total-war road end to end with the two executables, twice on one server
# database and one client state: the second attempt meets the boss with the
# HP the first one left. Then the screen's script on the same state: the entry
# popup of the boss in progress and the score rewards the points reached.
#   until-totalwar-test.sh STANDIN_SERVER VANTREL ASSETS PLATFORM_CONFIG [client args...]
set -euo pipefail
server="$1" client="$2" assets="$3" platform="$4"
shift 4
source "$(dirname "$0")/standin-harness.sh"
start_standin totalwar "$server" "$assets"
line='battle: +total war 1: boss HP ([0-9]+) -> ([0-9]+), \+[0-9]+ points, rank [0-9]+; back on the total-war screen'
for run in 1 2; do
  VANTREL_ASSETS="$assets" "$client" --auto-answer --server-type LocalHost --config-dir "$scratch/config" \
    --platform-config "$platform" --lobby "127.0.0.1:$lobby_port" --log-file "$scratch/client$run.log" \
    --until totalwar "$@" | tee "$scratch/out$run"
  grep -Eq "$line" "$scratch/out$run"
done
first_end="$(grep -E "$line" "$scratch/out1" | sed -E "s/.*$line.*/\2/")"
second_start="$(grep -E "$line" "$scratch/out2" | sed -E "s/.*$line.*/\1/")"
first_start="$(grep -E "$line" "$scratch/out1" | sed -E "s/.*$line.*/\1/")"
if [[ "$first_start" != 500000 || "$second_start" != "$first_end" ]]; then
  echo "until-totalwar-test: the first attempt met $first_start and left $first_end; the second met $second_start" >&2
  exit 1
fi
VANTREL_ASSETS="$assets" "$client" --auto-answer --server-type LocalHost --config-dir "$scratch/config" \
  --platform-config "$platform" --lobby "127.0.0.1:$lobby_port" --log-file "$scratch/client3.log" \
  --scripts "$(dirname "$0")/scripts" --boot-limit 180 --until totalwar-screen | tee "$scratch/out3"
grep -qF "GCReceiveTotalWarScoreRewardAnsPacket(4908)" "$scratch/out3"
grep -q "^script: done" "$scratch/out3"
