# Sourced by the runners of the Windows tests.
#   differs WHAT EXPECTED ACTUAL
# Compares ACTUAL with EXPECTED byte for byte. When they differ (or ACTUAL is missing), says so
# with a diff that shows every line end, and returns 0; when they are the same, returns 1.
differs() {
  local what=$1 expected=$2 actual=$3
  if cmp -s "$expected" "$actual"; then return 1; fi
  echo "$what differs (- expected, + actual; \$ marks a line end, ^M a CR):"
  diff -u --label expected --label actual <(cat -A "$expected") <(cat -A "$actual" 2>&1)
  return 0
}
