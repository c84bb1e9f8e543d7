/*
 * Keeps one host pointer for all boards, without owning it.
 */
#include "boardhost.h"

namespace boards {

namespace {
BoardHost* theHost = nullptr;
}

void setHost(BoardHost* h) {
    theHost = h;
}
BoardHost* host() {
    return theHost;
}

} // namespace boards
