/*
 * Hands the exception to the application's own link test and returns its verdict.
 */
#include "linkfailure.h"

#include "app/services.h"

namespace tx {

bool isLinkFailure(const std::exception& e) {
    return app::linkLost(e);
}

} // namespace tx
