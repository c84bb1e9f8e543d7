#pragma once

#include <array>

// The chips of every stake screen: the worth a chip press adds to a stake, chip 0 to chip 8. The
// boards, the TC screen and the RASI screen show and count these same nine.
namespace stakechips {

constexpr int kCount = 9;
constexpr std::array<int, kCount> kWorths = {1, 2, 5, 10, 20, 30, 40, 50, 100};

} // namespace stakechips
