#!/usr/bin/env bash
# Run by run.sh inside the prepared prefix, current directory C:\bench: the checker and the
# minimal program over 1,000 to 100,000 device memory ranges, with each run's wall time and
# peak memory (the resident set of the process that wine turns into the Windows process), and
# whether the checker's targets hold: linear time (from 1,000 to 100,000 ranges its time grows
# by at most 1.5 times what the minimal program's does, which makes the same calls and no more)
# and flat memory (its peak at 100,000 ranges at most 1 MB above its peak at 1,000).
set -euo pipefail
rounds=5

declare -A checker_ms minimal_ms checker_peak_mb
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

printf '%14s %12s %12s %16s %16s\n' "device ranges" "checker ms" "minimal ms" "checker peak MB" "minimal peak MB"
for ranges in 1000 10000 100000; do
  fixture=$PWD/fixture_$ranges.txt
  printf 'DeviceMemoryAddress 655360\nDeviceMemoryAddressSeries %d 4096 %d\n%s\n%s\n' $((0xD0000000)) "$ranges" \
    "PhysicalMemory 2147483648 21" "PhysicalMemory 2147483648 21" >"$fixture"
  row=()
  peaks=()
  for program in TvkDmaMemoryChecker.exe minimal_run.exe; do
    times=()
    peak=0
    for ((round = 0; round < rounds; ++round)); do
      started=$(date +%s%N)
      TVKDMA_WMI_FIXTURE=$fixture /usr/bin/time -f '%M' -o peak.txt \
        wine "$program" -AutoUpdateOnlyIfOverlap </dev/null >/dev/null 2>&1
      times+=($((($(date +%s%N) - started) / 1000000)))
      read -r kilobytes <peak.txt
      [ "$kilobytes" -gt "$peak" ] && peak=$kilobytes
    done
    row+=("$(printf '%s\n' "${times[@]}" | median)")
    peaks+=("$(awk -v k="$peak" 'BEGIN {printf "%.1f", k / 1024}')")
  done
  printf '%14s %12s %12s %16s %16s\n' "$ranges" "${row[0]}" "${row[1]}" "${peaks[0]}" "${peaks[1]}"
  checker_ms[$ranges]=${row[0]}
  minimal_ms[$ranges]=${row[1]}
  checker_peak_mb[$ranges]=${peaks[0]}
done

# The checker's figures against its targets; awk for the fractions.
awk -v c1="${checker_ms[1000]}" -v c3="${checker_ms[100000]}" -v n1="${minimal_ms[1000]}" \
    -v n3="${minimal_ms[100000]}" -v m1="${checker_peak_mb[1000]}" -v m3="${checker_peak_mb[100000]}" 'BEGIN {
  ratio = n3 > n1 ? (c3 - c1) / (n3 - n1) : 0
  verdict = (n3 > n1 && ratio <= 1.5) ? "held" : "NOT held"
  printf "Linear time: from 1,000 to 100,000 ranges the checker grows by %d ms, the minimal program by %d ms,", c3 - c1, n3 - n1
  printf " ratio %.2f (target <= 1.50): %s\n", ratio, verdict
  verdict = (m3 - m1 <= 1) ? "held" : "NOT held"
  printf "Flat memory: the checker peak %.1f MB at 100,000 ranges, %.1f MB at 1,000, %+.1f MB (target <= +1.0): %s\n",
         m3, m1, m3 - m1, verdict
}'
