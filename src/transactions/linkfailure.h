#pragma once

#include <exception>

namespace tx {

// True when a failed call lost the link to the server (the connection dropped, was refused, or is
// closed) rather than being refused by the server: such a call may or may not have been carried
// out, and the connection has to be opened again.
bool isLinkFailure(const std::exception& e);

} // namespace tx
