# judge_case NAME STATUS OUTPUT EXPECTED: the verdict on one case of a check's table. EXPECTED is
# "pass" for a case that must pass, otherwise an extended regular expression that the
# rejection (exit code 1) must contain. Prints one line; returns 1 when the check did otherwise.
# Sourced by the tests that hold the package's checks to a table of faults.
judge_case() {
  local name=$1 status=$2 output=$3 expected=$4
  if [ "$expected" = pass ]; then
    if [ "$status" -ne 0 ]; then echo "$name: rejected, expected to pass: $output"; return 1; fi
    echo "$name: passed"
  elif [ "$status" -ne 1 ]; then
    echo "$name: exit code $status, expected a rejection (1): $output"
    return 1
  elif ! grep -Eq -- "$expected" <<<"$output"; then
    echo "$name: the rejection does not say \"$expected\": $output"
    return 1
  else
    echo "$name: rejected: $(head -n 1 <<<"$output")"
  fi
}
