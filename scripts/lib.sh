# Shared by the scripts: where things live.
VX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VX_BUILD="${VX_BUILD:-$VX_ROOT/build}"

# A value of an INI file: ini_value <file> <section> <key>
ini_value() {
    awk -F= -v s="[$2]" -v k="$3" '
        /^[ \t]*\[/ { insec = ($0 == s) ; next }
        insec && $1 == k { sub(/^[^=]*=/, ""); print; exit }' "$1"
}

# The reference server's cluster, by what it is for (REFSERVER_KIND):
#   demo  the one scripts/run starts: it listens where the shipped installation looks for its
#         directory and keeps every commit it acknowledged;
#   test  the test suite's own (scripts/test, scripts/bench), in another folder on another port: its
#         data lives for a run, so it runs without flushing to disk.
# REFSERVER_DIR and REFSERVER_PORT name another cluster of that kind. The tests look in the same
# places (tests/support/refserver.cpp); all three are exported so that they reach the cluster the
# scripts started.
REFSERVER_KIND="${REFSERVER_KIND:-demo}"
case "$REFSERVER_KIND" in
demo)
    REFSERVER_DIR="${REFSERVER_DIR:-/var/lib/vexomar-refserver}"
    REFSERVER_PORT="${REFSERVER_PORT:-$(ini_value "$VX_ROOT/data/vexomar.ini" directory port)}"
    ;;
test)
    REFSERVER_DIR="${REFSERVER_DIR:-/var/lib/vexomar-refserver-test}"
    REFSERVER_PORT="${REFSERVER_PORT:-2858}"
    ;;
*)
    echo "REFSERVER_KIND is demo or test, not '$REFSERVER_KIND'" >&2
    exit 2
    ;;
esac
export REFSERVER_KIND REFSERVER_DIR REFSERVER_PORT

as_root() {
    if [[ $EUID -eq 0 ]]; then "$@"; else sudo "$@"; fi
}
