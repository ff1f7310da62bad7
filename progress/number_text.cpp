/*
 * Formats a float through std::to_chars, whose shortest form fits the 32-byte buffer.
 */
#include "progress/number_text.h"

#include <charconv>

namespace calcora {

std::string NumberText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace calcora
