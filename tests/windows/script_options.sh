# The options of the Windows tests' scripts, read one way. Before it calls
# parse_options "$@", a script names its options:
#   option_values    those that take one value: --NAME VALUE sets the variable NAME (dashes as
#                    underscores: --program-version sets program_version); each starts empty
#   option_required  those of them that must be given
# --reg FILE and --install SRC DEST, what the Wine prefix holds, go on to wine_prefix.sh in the
# array harness_options; --directive LINE, a line of a case ("KEY value", or KEY alone), goes
# to the array directives, in order, which directive and has_directive read (a script that
# takes directives names their keys in directive_keys: a line of another key, a mistyped
# directive that nothing would check, ends the script); the words after
# "--" are the script's arguments, script_arguments.
# A script that runs a part of itself in the Wine prefix may hand that part its own words again
# after a first word --in-prefix: then in_prefix is yes (else no); script_words are the words
# to hand on, --in-prefix left out.
# A script with options of its own kind defines other_option: called with the words from such
# an option on, it takes what the option says, sets option_words to the number of words it used
# (the option's included) and returns 0, or returns 1 for an option it does not know.
# A word that is no option, an option short of its values, or one required and missing ends
# the script with exit code 2 and a line on standard error that names the script.

# Whether the word $1 is one of the words after it.
option_listed() {
  local option_word=$1 option_listed_word
  shift
  for option_listed_word in "$@"; do [ "$option_listed_word" = "$option_word" ] && return 0; done
  return 1
}

option_error() { echo "${0##*/}: $*" >&2; exit 2; }

parse_options() {
  local option_name option_variable
  harness_options=() script_arguments=() directives=() in_prefix=no
  if [ "${1:-}" = --in-prefix ]; then
    in_prefix=yes
    shift
  fi
  script_words=("$@")
  for option_variable in "${option_values[@]}"; do printf -v "$option_variable" '%s' ""; done
  while [ $# -gt 0 ]; do
    option_name=$1 option_variable=${1#--}
    option_variable=${option_variable//-/_}
    if [ "$option_name" = -- ]; then
      shift
      script_arguments=("$@")
      break
    elif [[ $option_name == --* && $option_name != *_* ]] && option_listed "$option_variable" "${option_values[@]}"; then
      [ $# -ge 2 ] || option_error "$option_name needs a value"
      printf -v "$option_variable" '%s' "$2"
      shift 2
    elif [ "$option_name" = --reg ]; then
      [ $# -ge 2 ] || option_error "--reg needs a file"
      harness_options+=(--reg "$2")
      shift 2
    elif [ "$option_name" = --directive ]; then
      [ $# -ge 2 ] || option_error "--directive needs a line"
      directives+=("$2")
      shift 2
    elif [ "$option_name" = --install ]; then
      [ $# -ge 3 ] || option_error "--install needs a source and a destination"
      harness_options+=(--install "$2" "$3")
      shift 3
    elif declare -F other_option >/dev/null && option_words=0 && other_option "$@"; then
      [ "$option_words" -ge 1 ] && [ "$option_words" -le $# ] || option_error "$option_name is short of its values"
      shift "$option_words"
    else
      option_error "unknown option $option_name"
    fi
  done
  for option_variable in "${option_required[@]}"; do
    [ -n "${!option_variable}" ] || option_error "--${option_variable//_/-} is required"
  done
  for option_name in "${directives[@]}"; do
    option_listed "${option_name%% *}" "${directive_keys[@]}" || option_error "unknown directive ${option_name%% *}"
  done
}

# The values of a case's directive KEY ($1), a line each, in order.
directive() {
  local directive_line
  for directive_line in "${directives[@]}"; do
    if [[ $directive_line == "$1 "* ]]; then printf '%s\n' "${directive_line#"$1 "}"; fi
  done
}

# Whether the case has the directive KEY ($1) alone on its line.
has_directive() { option_listed "$1" "${directives[@]}"; }
