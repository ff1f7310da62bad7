/*
 * Reads slot texts as whole numbers and applies one operator to two of them.
 */
#include "questions/arena_equation.h"

#include <charconv>

namespace calcora {

std::optional<int64_t> ReadSlotInteger(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "12a", "+7", " 7" and "" all give nothing, as does a value
    // beyond 32 bits.
    if (error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

int64_t ComputeEquation(int64_t a, const std::string& op, int64_t b) {
    if (op == "-") return a - b;
    if (op == "+") return a + b;
    if (op == "*") return a * b;
    if (op == "/") return b == 0 ? 0 : a / b;
    return 0;
}

}  // namespace calcora
