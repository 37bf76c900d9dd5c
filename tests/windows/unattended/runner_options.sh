# Sourced by the runners of the guide's batch files under Wine (run_fleet_recipe.sh and
# run_call_example.sh): the options they share.
#   read_runner_options NAME ROW_OPTION FIELD_COUNT "$@"
# Sets harness, template, prefix, work, script, standin and guide from --harness DIR ...
# --guide FILE, all of them required, and appends the FIELD_COUNT values after each ROW_OPTION
# to the array rows, of which there must be one at least. Otherwise says so as NAME and exits
# with 2.
read_runner_options() {
  local name=$1 row_option=$2 field_count=$3 required
  shift 3
  harness="" template="" prefix="" work="" script="" standin="" guide=""
  rows=()
  while [ $# -gt 0 ]; do
    case $1 in
      --harness | --template | --prefix | --work | --script | --standin | --guide)
        printf -v "${1#--}" '%s' "$2"; shift 2 ;;
      "$row_option") rows+=("${@:2:field_count}"); shift $((field_count + 1)) ;;
      *) echo "$name: unknown option $1" >&2; exit 2 ;;
    esac
  done
  for required in harness template prefix work script standin guide; do
    if [ -z "${!required}" ]; then echo "$name: --$required is required" >&2; exit 2; fi
  done
  if [ ${#rows[@]} -eq 0 ]; then echo "$name: no $row_option" >&2; exit 2; fi
}
