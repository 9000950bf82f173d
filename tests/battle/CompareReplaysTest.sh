#!/usr/bin/env bash
# The replay comparison fails on logs that differ, naming the first differing
# line of both, and passes on equal logs.
#   CompareReplaysTest.sh SCRIPT SCRATCH_DIR
set -euo pipefail
script=$1
cd "$2"
printf '000001 a\n000002 b\n000003 c\n' >debug.log
printf '000001 a\n000002 B\n000003 c\n' >release.log
printf '000001 a\n000002 b\n' >short.log
if out=$("$script" --files debug.log release.log 2>&1); then exit 1; fi
[[ $out == *"differ first at line 2"*"debug:   000002 b"*"release: 000002 B"* ]] || { echo "$out"; exit 1; }
if out=$("$script" --files debug.log short.log 2>&1); then exit 1; fi
[[ $out == *"differ first at line 3"* ]] || { echo "$out"; exit 1; }
"$script" --files debug.log debug.log
