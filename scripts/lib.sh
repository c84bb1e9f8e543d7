# Shared by the scripts: where things live.
VX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VX_BUILD="${VX_BUILD:-$VX_ROOT/build}"

# A value of an INI file: ini_value <file> <section> <key>
ini_value() {
    awk -F= -v s="[$2]" -v k="$3" '
        /^[ \t]*\[/ { insec = ($0 == s) ; next }
        insec && $1 == k { sub(/^[^=]*=/, ""); print; exit }' "$1"
}

# The reference server listens where the shipped installation looks for its directory unless told
# otherwise; both are exported so that the tests reach the cluster the scripts started.
REFSERVER_DIR="${REFSERVER_DIR:-/var/lib/vexomar-refserver}"
REFSERVER_PORT="${REFSERVER_PORT:-$(ini_value "$VX_ROOT/data/vexomar.ini" directory port)}"
export REFSERVER_DIR REFSERVER_PORT

as_root() {
    if [[ $EUID -eq 0 ]]; then "$@"; else sudo "$@"; fi
}
