#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace calcora {

// An arena slot's number as a 32-bit whole number, so that no operation on two of them can
// overflow the 64 bits they are computed in.
std::optional<int64_t> ReadSlotInteger(const std::string& text);

// The arena's arithmetic: "/" divides whole numbers toward zero, a divisor of 0 gives 0, and an
// unknown operator gives 0.
int64_t ComputeEquation(int64_t a, const std::string& op, int64_t b);

}  // namespace calcora
