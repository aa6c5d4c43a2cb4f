# Sourced by the lumo-tool tests that run the real recogniser: `check NAME
# TEST`, a temporary folder $tmp (removed at exit) and a program folder $prog
# laid out by the data builder with lumo-tool copied in as $tool.
# Needs LUMO_TOOL and LUMO_APPDATA; $1 names the program folder. With
# LUMO_SOURCE the folder also gets the stores of the shipped texts.
tool=${LUMO_TOOL:?} appdata=${LUMO_APPDATA:?}
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }

tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
prog="$tmp/乐沐 $1/bin"
mkdir -p "$prog"
"$appdata" "$prog" "${LUMO_SOURCE:-/nonexistent}" >/dev/null || { echo "FAIL: data builder"; exit 1; }
cp "$tool" "$prog/"
tool="$prog/lumo-tool"
