#pragma once

#include <string_view>

namespace calcora {

// The notation characters of the question file.
struct Constant {
    static constexpr std::string_view MATH_EXPRESSION_NOTATION = "@";
    static constexpr std::string_view LINE_SEPARATOR = "_";
    static constexpr std::string_view HASH = "#";
    static constexpr std::string_view RANGE = "~";
    static constexpr std::string_view ROUND = "R";
};

}  // namespace calcora
