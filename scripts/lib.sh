# Shared by the scripts: where things live.
VX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VX_BUILD="${VX_BUILD:-$VX_ROOT/build}"
REFSERVER_DIR="${REFSERVER_DIR:-/var/lib/vexomar-refserver}"
REFSERVER_PORT="${REFSERVER_PORT:-2857}"

# A value of an INI file: ini_value <file> <section> <key>
ini_value() {
    awk -F= -v s="[$2]" -v k="$3" '
        /^[ \t]*\[/ { insec = ($0 == s) ; next }
        insec && $1 == k { sub(/^[^=]*=/, ""); print; exit }' "$1"
}

as_root() {
    if [[ $EUID -eq 0 ]]; then "$@"; else sudo "$@"; fi
}
