# A source check passes on the sources and fails on a tree with planted
# violations, naming each of them and none of the allowed places.
# Usage: planted_violations CHECK SOURCES FIXTURES "EXPECTED..." "ALLOWED..." [CHECK_ARGS...]
# (the places are separated by blanks); exits with the verdict.
planted_violations() {
  local check=$1 sources=$2 fixtures=$3 expected=$4 allowed=$5 fail=0 out rc place
  shift 5
  bash "$check" "$sources" "$@" || { echo "FAIL: the sources break the rule"; fail=1; }
  out=$(bash "$check" "$fixtures" "$@" 2>&1); rc=$?
  [ "$rc" -eq 1 ] || { echo "FAIL: planted violations gave exit code $rc"; fail=1; }
  for place in $expected; do
    grep -qF "$place" <<<"$out" || { echo "FAIL: not reported: $place"; fail=1; }
  done
  for place in $allowed; do
    grep -qF "$place" <<<"$out" && { echo "FAIL: reported although allowed: $place"; fail=1; }
  done
  echo "$out"
  exit $fail
}
