#!/usr/bin/env bash
# Holds check_packaged_readme.sh to its word on a small guide: the guide packaged as the release
# packages it passes, from an LF and from a CR LF source; each fault below is rejected, naming
# the line that has it.
#   test_check_packaged_readme.sh
set -uo pipefail
check=$(dirname "$0")/check_packaged_readme.sh
# shellcheck source=judge_case.sh
source "$(dirname "$0")/judge_case.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=9.8.7

# A guide at the limits: line 3 is 78 columns, line 6 a tab and 70 columns (78).
write_guide() {
  printf '%s\n' "Sample guide <version>" "" "$(printf '%078d' 0)" "- README.txt: this guide." \
    "TvkDmaMemoryChecker-<version>.zip" $'\t'"$(printf '%070d' 0)" >"$work/source"
}
# The release's packaging: the version in place, line ends made LF, then CR LF.
package() { sed -e "s/<version>/$version/g" -e 's/\r$//' -e 's/$/\r/' "$work/source" >"$work/packaged"; }

# name | what is done to the source, then packaged, then done to the packaged file | what the
# check must say (an extended regular expression; "pass" for none)
cases=(
  "lf_source||||pass"
  "crlf_source|sed -i 's/\$/\r/' \"\$work/source\"|||pass"
  "line_of_79_columns|sed -i '3s/\$/0/' \"\$work/source\"|||README.txt line 3: 79 columns"
  "tab_reaching_column_79|sed -i '6s/\$/0/' \"\$work/source\"|||README.txt line 6: 79 columns"
  "line_ending_in_lf|||sed -i '4s/\r\$//' \"\$work/packaged\"|README.txt line 4 does not end with CR LF"
  "bare_cr|||sed -i '4s/this/th\ris/' \"\$work/packaged\"|README.txt line 4 holds a bare CR"
  "last_line_without_lf|||truncate -s -1 \"\$work/packaged\"|README.txt ends with a CR without LF"
  "byte_beyond_ascii|sed -i '1s/guide/guid\xc3\xa9/' \"\$work/source\"|||README.txt line 1 holds a byte"
  "differs_from_source|||sed -i '1s/Sample/Simple/' \"\$work/packaged\"|is not the source"
  "version_left_in_place|||sed -i 's/$version/<version>/' \"\$work/packaged\"|is not the source"
  "no_entry_of_its_own|sed -i '4s/this guide/the guide/' \"\$work/source\"|||does not list itself once as README.txt"
)

failed=0
for row in "${cases[@]}"; do
  IFS='|' read -r name to_source _ to_packaged reason <<<"$row"
  write_guide
  eval "$to_source"
  package
  eval "$to_packaged"
  output=$(bash "$check" "$work/packaged" "$work/source" "$version" 2>&1)
  judge_case "$name" $? "$output" "$reason" || failed=1
done
exit "$failed"
