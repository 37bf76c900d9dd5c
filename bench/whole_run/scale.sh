#!/usr/bin/env bash
# Run by run.sh inside the prepared prefix, current directory C:\bench: the checker and the
# minimal program over 1,000 to 100,000 device memory ranges, with each run's wall time and
# peak memory (the resident set of the process that wine turns into the Windows process).
set -euo pipefail
rounds=5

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
done
echo "Linear growth: from 10,000 to 100,000 ranges the time should grow about tenfold less the"
echo "fixed start-up cost; flat memory: the checker's peak should not grow with the ranges."
