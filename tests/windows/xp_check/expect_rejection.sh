#!/usr/bin/env bash
# Runs a check on an image that must fail it and passes only when the check rejects it
# (exit code 1, not 2 for an unreadable image) for the expected reason.
#   expect_rejection.sh REASON-REGEX -- XP_CHECK IMAGE LISTS...
set -uo pipefail
reason=$1
shift 2
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -ne 1 ]; then
  echo "expected the check to reject the image (exit code 1), got exit code $status"
  exit 1
fi
if ! grep -Eq -- "$reason" <<<"$output"; then
  echo "the rejection does not name the expected reason: $reason"
  exit 1
fi
