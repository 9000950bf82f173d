#!/usr/bin/env bash
# The story twice on one state: a stand-in server, then `vantrel --until
# story` and `vantrel --until story-again` on the same config folder. The
# first plays the next quest's story and saves its progress; the second is
# welcomed back.
#   until-story-test.sh STANDIN_SERVER VANTREL ASSETS PLATFORM_CONFIG SCRIPTS
set -euo pipefail
server="$1" client="$2" assets="$3" platform="$4" scripts="$5"
source "$(dirname "$0")/standin-harness.sh"
start_standin story "$server" "$assets"
run_goal() {
  ${WRAP:-} env VANTREL_ASSETS="$assets" "$client" --auto-answer --server-type LocalHost --config-dir "$scratch/config" \
    --platform-config "$platform" --lobby "127.0.0.1:$lobby_port" --scripts "$scripts" --until "$1" 2>&1 | tee "$scratch/$1.out"
  expect_no_warnings "$scratch/$1.out"
}
expect_line() {
  if ! grep -qF -- "$2" "$scratch/$1.out"; then
    echo "until-story-test: $1: no line with: $2" >&2
    exit 1
  fi
}
run_goal story
for line in "dialogue: start MainQuest_2" "dialogue: 클로이: 첫 임무를 마쳤구나." "dialogue: 브램: 다음은 훈련소야." \
  "dialogue: progress 1" "trigger:  start 터치_하단바_캐릭터" "trigger:  end 터치_하단바_캐릭터" "dialogue: progress 2" \
  "dialogue: end MainQuest_2" "script: done"; do
  expect_line story "$line"
done
run_goal story-again
expect_line story-again "dialogue: 클로이: 다시 왔구나!"
expect_line story-again "script: done"
