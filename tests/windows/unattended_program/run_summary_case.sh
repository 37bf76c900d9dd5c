#!/usr/bin/env bash
# Runs one case of the fleet summary under Wine: a folder C:\logs that the case fills, the
# summary of it written by a caller batch file to C:\work\fleet.csv, as the guide shows. Checks
# the exit code, the CSV's rows, standard error, and that a spreadsheet reader (Gnumeric's
# ssconvert) shows every cell as the text it is, evaluating nothing.
#
#   run_summary_case.sh --harness WINE_PREFIX_SH --template DIR --prefix DIR --work DIR
#                       --program EXE --holder FILE_HOLDER.EXE --ssconvert SSCONVERT
#                       --directive LINE...
#
# The case is its directives, each LINE one "KEY value" (or KEY alone), in order:
#   CODE n          the summary's exit code
#   FILE name text  a file of the folder (a name with "/" is in a subfolder): name and text as
#                   printf's %b reads them (\r, \n, \0, \xHH)
#   HOLD name       held open by another program that shares nothing while the summary runs
#   LIMIT bytes     the caller runs with that file-size limit (a full disk)
#   ROW row         the CSV's rows after its header, in order, LF here; a file cell "*" is any
#                   name (see OPENS); ROW_BYTES row: a row as printf's %b reads it
#   LOCALE name     the Unix locale that Wine takes its code pages from (ja_JP.UTF-8: the ANSI
#                   code page 932, Shift JIS), and ENCODING the CSV's for the spreadsheet reader
#   ERR line        standard error's lines, in order
#   OPENS           each row's file cell, as a path in the folder, opens a log whose header
#                   names the row's machine: each row names one file
set -uo pipefail
# shellcheck source=../show_difference.sh
source "$(dirname "$0")/../show_difference.sh"
# shellcheck source=../script_options.sh
source "$(dirname "$0")/../script_options.sh"
# shellcheck source=machine.sh
source "$(dirname "$0")/machine.sh"

option_values=(harness template prefix work program holder ssconvert)
option_required=("${option_values[@]}")
directive_keys=(CODE FILE HOLD LIMIT ROW ROW_BYTES LOCALE ENCODING ERR OPENS)
# The same options reach the part that runs in the prefix, after --in-prefix.
parse_options "$@"

if [ "$in_prefix" = yes ]; then
  logs=$WINEPREFIX/drive_c/logs
  mkdir -p "$WINEPREFIX/drive_c/checker" "$logs" "$WINEPREFIX/drive_c/work"
  cp "$program" "$WINEPREFIX/drive_c/checker/TvkDmaMemoryCheckerUnattended.exe"
  while IFS= read -r line; do
    name=${line%% *} text=${line#* }
    name=$(printf '%b' "$name")
    mkdir -p "$(dirname "$logs/$name")"
    printf '%b' "$text" >"$logs/$name"
  done < <(directive FILE)
  windows_work=Z:${work//\//\\}
  printf '@"C:\\checker\\TvkDmaMemoryCheckerUnattended.exe" /summary "C:\\logs" >"C:\\work\\fleet.csv"\r\n@>"%s\\status" echo %%ERRORLEVEL%%\r\n' \
    "$windows_work" >"$work/caller.cmd"
  locale=$(directive LOCALE)
  if [ -n "$locale" ]; then export LC_ALL=$locale; fi
  hold=$(directive HOLD)
  FILE_HOLDER_SHARING=none run_caller_file "$windows_work\\caller.cmd" "${hold:+C:\\logs\\$hold}" "$(directive LIMIT)" \
    "$holder" </dev/null 2> >(cat >"$work/stderr")
  wait
  cp "$WINEPREFIX/drive_c/work/fleet.csv" "$work/fleet.csv" 2>/dev/null || : >"$work/fleet.csv"
  if has_directive OPENS; then
    # Each row's file, opened by the name in its row.
    tail -n +2 "$work/fleet.csv" | tr -d '\r' | while IFS=, read -r machine _ _ _ file; do
      printf '%s %s\n' "$machine" "$(wine cmd /c type "C:\\logs\\$file" 2>/dev/null | head -n 1 | tr -d '\r' |
        sed -n 's/^.* UTC on //p')"
    done >"$work/opened"
  fi
  exit 0
fi

rm -rf "$work"
mkdir -p "$work"
bash "$harness" run --template "$template" --prefix "$prefix" --version winxp --cd work --host -- \
  bash "$0" --in-prefix "${script_words[@]}" || exit 1

failed=0
fail() { echo "$*"; failed=1; }
code=$(directive CODE)
status=$(tr -d '\r ' <"$work/status" 2>/dev/null)
[ "$status" = "$code" ] || fail "exit code ${status:-none}, expected $code"

{ echo "machine,code,verdict,time of the run (UTC),log file"; directive ROW
  directive ROW_BYTES | while IFS= read -r row; do printf '%b\n' "$row"; done
} >"$work/expected-rows"
if has_directive OPENS; then
  # The file cells, whatever the walk named them by, must differ; the rest is compared.
  tr -d '\r' <"$work/fleet.csv" | sed '2,$s/,[^,]*$/,*/' >"$work/rows"
  if [ "$(tail -n +2 "$work/fleet.csv" | cut -d, -f5 | sort -u | wc -l)" -ne "$(($(wc -l <"$work/fleet.csv") - 1))" ]; then
    fail "two rows name the same file:"; cat "$work/fleet.csv"
  fi
  tail -n +2 "$work/fleet.csv" | tr -d '\r' | cut -d, -f1 | sed 's/.*/& &/' >"$work/expected-opened"
  if differs "each row's machine and the machine of the file its row names" "$work/expected-opened" "$work/opened"; then
    failed=1
  fi
elif [ -n "$(directive LIMIT)" ]; then
  # A full disk: what fitted is the CSV's start, and no more.
  tr -d '\r' <"$work/fleet.csv" >"$work/rows"
  head -c "$(wc -c <"$work/rows")" "$work/expected-rows" >"$work/expected-rows.cut"
  mv "$work/expected-rows.cut" "$work/expected-rows"
else
  tr -d '\r' <"$work/fleet.csv" >"$work/rows"
  if grep -qv $'\r$' "$work/fleet.csv"; then fail "a row of the CSV does not end with CR LF"; fi
fi
if differs "the CSV" "$work/expected-rows" "$work/rows"; then failed=1; fi
directive ERR | sed 's/$/\r/' >"$work/expected-stderr"
if differs "standard error" "$work/expected-stderr" "$work/stderr"; then failed=1; fi

# The cells as a spreadsheet must show them: unquoted, the guard "'" of a cell that begins as a
# formula taken off; the time, which a spreadsheet shows as its date, left out; each quoted.
shown_row() {
  local line=$1 i=0 c cell="" quoted=0 was_quoted=0 column=1 out=""
  while :; do
    c=${line:i:1}
    if ((quoted)); then
      if [ "$c" = '"' ]; then
        if [ "${line:i+1:1}" = '"' ]; then cell+='"'; i=$((i + 1)); else quoted=0; fi
      else
        cell+=$c
      fi
    elif [ "$c" = '"' ]; then
      quoted=1 was_quoted=1
    elif [ "$c" = , ] || [ "$i" -ge "${#line}" ]; then
      if ((was_quoted)) && [[ $cell == "'"[=+@?-]* ]]; then cell=${cell:1}; fi
      [ "$column" -eq 4 ] && cell=""
      out+="${out:+,}\"${cell//\"/\"\"}\""
      cell="" was_quoted=0 column=$((column + 1))
      [ "$i" -ge "${#line}" ] && break
    else
      cell+=$c
    fi
    i=$((i + 1))
  done
  printf '%s\n' "$out"
}
if [ -s "$work/fleet.csv" ]; then
  encoding=$(directive ENCODING)
  if "$ssconvert" -I Gnumeric_stf:stf_csvtab ${encoding:+"--import-encoding=$encoding"} \
    --export-type=Gnumeric_stf:stf_assistant -O "quoting-mode=always${encoding:+ charset=$encoding}" "$work/fleet.csv" \
    "$work/spreadsheet.txt" >"$work/ssconvert.log" 2>&1; then
    # A CSV cut by a full disk ends without a line end.
    while IFS= read -r line || [ -n "$line" ]; do shown_row "$line"; done < <(tr -d '\r' <"$work/fleet.csv") \
      >"$work/expected-shown"
    while IFS= read -r line; do shown_row "$line"; done < <(tr -d '\r' <"$work/spreadsheet.txt") >"$work/shown"
    if differs "the cells as the spreadsheet shows them" "$work/expected-shown" "$work/shown"; then failed=1; fi
  else
    fail "ssconvert could not read the CSV:"; cat "$work/ssconvert.log"
  fi
fi
exit "$failed"
