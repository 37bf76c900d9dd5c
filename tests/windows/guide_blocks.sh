# Sourced by the tests that hold the guide for the field (GUIDE.txt) to what the program and the
# script really do.
#
#   guide_block GUIDE START
# Prints the code block that follows the paragraph whose first line starts with START: the
# lines indented by four blanks right after that paragraph, and the empty lines between them,
# without their indent. Prints nothing when there is no such paragraph or no block after it.
#
#   guide_wrap <TEXT
# Lays out a program's output as the guide prints it in a code block: tabs expanded to every
# eighth column, blanks at the end of a line dropped, and a line longer than the 74 columns
# that a block holds beside its indent (78 in all) broken at blanks. Its continuation lines are
# indented to the text after the line's last run of two or more blanks (where the usage text
# puts an option's description), or two columns deeper than the line itself.
guide_block() {
  awk -v start="$2" '
    state == 0 && index($0, start) == 1 { state = 1; next }
    state == 1 && /^$/ { state = 2; next }
    state == 2 && /^$/ { next }
    state == 2 && /^    / { state = 3 }
    state == 2 { exit }
    state == 3 && /^    / { for (; empty > 0; empty--) print ""; print substr($0, 5); next }
    state == 3 && /^$/ { empty++; next }
    state == 3 { exit }
  ' "$1"
}

guide_wrap() {
  expand | sed 's/[ \t]*$//' | awk -v width=74 '
    function blanks(n,   s) { s = ""; while (n-- > 0) s = s " "; return s }
    length($0) <= width { print; next }
    {
      line = $0
      match(line, /^ */)
      hang = RLENGTH + 2
      # The last run of two or more blanks after text, within the first line, starts the
      # hanging text, unless that leaves the continuation lines too narrow.
      seen_text = 0
      for (i = 1; i <= width; i++) {
        c = substr(line, i, 1)
        if (c != " " && seen_text && substr(line, i - 2, 2) == "  " && i - 1 <= width / 2 + 8) hang = i - 1
        if (c != " ") seen_text = 1
      }
      limit = width
      prefix = ""
      while (length(line) > limit) {
        cut = 0
        for (i = limit + 1; i > 1; i--) if (substr(line, i, 1) == " ") { cut = i; break }
        if (cut == 0) cut = limit + 1
        head = substr(line, 1, cut - 1)
        sub(/ +$/, "", head)
        print prefix head
        line = substr(line, cut)
        sub(/^ +/, "", line)
        prefix = blanks(hang)
        limit = width - hang
      }
      print prefix line
    }'
}
