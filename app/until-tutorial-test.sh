#!/usr/bin/env bash
# The tutorial goal with the two executables, twice on fresh stand-ins: with
# the lobby's layout as shipped it prints the trigger's start and end, the
# passed-on touch opening the hero screen and the story's progress; with the
# Character button's tutorial touch left out of the layout (a copy of the
# assets) the script fails at its wait-trigger and the client exits 1.
#   until-tutorial-test.sh STANDIN_SERVER VANTREL ASSETS PLATFORM_CONFIG SCRIPTS
set -euo pipefail
server="$1" client="$2" assets="$3" platform="$4" scripts="$5"
source "$(dirname "$0")/standin-harness.sh"
run_goal() {
  ${WRAP:-} env VANTREL_ASSETS="$1" "$client" --auto-answer --server-type LocalHost --config-dir "$scratch/config" \
    --platform-config "$platform" --lobby "127.0.0.1:$lobby_port" --scripts "$scripts" --until tutorial
}
expect_line() {
  if ! grep -qF -- "$2" "$1"; then
    echo "until-tutorial-test: no line with: $2" >&2
    exit 1
  fi
}
start_standin tutorial "$server" "$assets"
run_goal "$assets" 2>&1 | tee "$scratch/out"
for line in "trigger:  start 터치_하단바_캐릭터" "touch TutorialCharacterTouch" "trigger:  end 터치_하단바_캐릭터" \
  "window:   open UIHero" "dialogue: progress 2" "script: triggers registered: none" "script: done"; do
  expect_line "$scratch/out" "$line"
done
expect_no_warnings "$scratch/out"
stop_standin
trap - EXIT

start_standin tutorial "$server" "$assets"
cp -r "$assets" "$scratch/assets"
sed -i 's/"params": { "class": "VantrelLobbyUI" }/"params": { "class": "VantrelLobbyUI", "tutorialTouch": false }/' \
  "$scratch/assets/catalog.json"
grep -q '"tutorialTouch": false' "$scratch/assets/catalog.json"
status=0
run_goal "$scratch/assets" >"$scratch/out" 2>&1 || status=$?
cat "$scratch/out"
if [[ "$status" -ne 1 ]]; then
  echo "until-tutorial-test: without the trigger button the goal exited $status, not 1" >&2
  exit 1
fi
expect_line "$scratch/out" "wait-trigger 터치_하단바_캐릭터: registered: 터치_하단바_캐릭터"
expect_line "$scratch/out" "script: failed"
