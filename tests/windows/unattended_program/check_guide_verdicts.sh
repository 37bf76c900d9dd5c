#!/usr/bin/env bash
# Holds the guide's list of each exit code's verdict words (the block after the paragraph that
# begins "The verdict line, the log's last") to the words that the end-to-end cases expect of
# the program (machine.sh's, which those cases hold to the program's own), wrapped lines joined:
# a filter that matches them as printed must match the program's lines. None holds a ";".
#   check_guide_verdicts.sh GUIDE.txt
set -uo pipefail
here=$(dirname "$0")
# shellcheck source=../guide_blocks.sh
source "$here/../guide_blocks.sh"
# shellcheck source=machine.sh
source "$here/machine.sh"
guide=$1

guide_block "$guide" "The verdict line, the log's last" | awk '
  /^ *[0-9]+  / { if (entry != "") print entry; sub(/^ */, ""); entry = $0; sub(/  /, " ", entry); next }
  { sub(/^ */, ""); entry = entry " " $0 }
  END { if (entry != "") print entry }' | sort >"${TMPDIR:-/tmp}/guide-verdicts.$$"
{ for code in 0 2 3 4 5 6 7 8 9 10 11 3010; do echo "$code $(verdict_words "$code")"; done
  # The second verdict of 10, which the case of a WMI that does not answer expects.
  echo "10 not judged: WMI did not answer"
  # The verdicts about an earlier update, which the cases of the last update expect.
  for code in 3010 2; do echo "$code $(verdict_words "$code after an update" | sed 's/{update}/<time>/')"; done
} | sort >"${TMPDIR:-/tmp}/program-verdicts.$$"
failed=0
if ! diff -u "${TMPDIR:-/tmp}/program-verdicts.$$" "${TMPDIR:-/tmp}/guide-verdicts.$$"; then
  echo "$guide: the verdict words (+) are not the program's (-)"
  failed=1
fi
if grep -n ';' "${TMPDIR:-/tmp}/program-verdicts.$$"; then echo "a verdict's words hold a \";\""; failed=1; fi
rm -f "${TMPDIR:-/tmp}/guide-verdicts.$$" "${TMPDIR:-/tmp}/program-verdicts.$$"
exit "$failed"
