/*
 * Turns the values of the encrypted store into plain text and back. Numbers go through
 * FormatNumber and ParseNumber; colors, vectors, rectangles and placements are floats joined with
 * commas by FormatFloats and taken apart again by Split. A Parse gives nothing as soon as one
 * component fails, so no half-read value gets out. Component order is fixed only by the code on
 * both sides: a Format and its Parse must change together, and texts already stored depend on that
 * order too.
 */
#include "progress/pref_text.h"

#include <array>
#include <charconv>

namespace calcora::pref_text {

namespace {

template <class T>
std::string FormatNumber(T value) {
    // 64 characters are ample: the longest int64_t takes 20, and to_chars writes a float or double
    // in the shortest form that reads back to the same value. It adds no NUL, so result.ptr marks
    // the end.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12x" stops before the end, while " 5" and "+5" do not
    // start as one for from_chars. A value outside T fails through ec, as 3000000000 does for
    // int32_t.
    if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

// Exactly n floats joined with ",".
template <size_t N>
std::optional<std::array<float, N>> ParseFloats(std::string_view text) {
    const auto parts = Split(text, ',');
    // Counting first is not enough: "1,,3" has three parts, and its empty middle one is refused by
    // ParseFloat below.
    if (parts.size() != N) return std::nullopt;
    std::array<float, N> out{};
    for (size_t i = 0; i < N; ++i) {
        const auto v = ParseFloat(parts[i]);
        if (!v) return std::nullopt;
        out[i] = *v;
    }
    return out;
}

std::string FormatFloats(std::initializer_list<float> values) {
    std::string out;
    for (float v : values) {
        // A formatted float is never empty, so an empty out means the first value.
        if (!out.empty()) out += ',';
        out += FormatFloat(v);
    }
    return out;
}

// The rectangle as a chain of property writes, each keeping the others as a UI rectangle
// does (setting a minimum keeps the maximum), so the 18 stored numbers give it back.
struct RectBuilder {
    Rect r;
    float xMax() const { return r.x + r.width; }
    float yMax() const { return r.y + r.height; }
    void SetCenter(float cx, float cy) {
        r.x = cx - r.width / 2.0f;
        r.y = cy - r.height / 2.0f;
    }
    void SetMax(float mx, float my) {
        r.width = mx - r.x;
        r.height = my - r.y;
    }
    void SetXMin(float v) {
        // The maximum is derived from x and width, so it must be read before x moves. With x 2 and
        // width 6, a new minimum of 5 keeps the maximum at 8 and leaves width 3.
        const float oldMax = xMax();
        r.x = v;
        r.width = oldMax - r.x;
    }
    void SetYMin(float v) {
        const float oldMax = yMax();
        r.y = v;
        r.height = oldMax - r.y;
    }
};

}  // namespace

// Gives one part more than there are separators, so empty text yields one empty part, not an empty
// list. The parts are views into text and last only as long as its characters do.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        // After a trailing separator start equals the size, where substr is still valid and gives
        // the empty last part.
        start = at + 1;
    }
}

// Split undoes this only when no part contains the separator and the list is not empty.
std::string Join(const std::vector<std::string>& parts, char separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

std::string FormatInt(int64_t value) {
    return FormatNumber(value);
}
std::string FormatFloat(float value) {
    return FormatNumber(value);
}
std::string FormatDouble(double value) {
    return FormatNumber(value);
}
std::string FormatBool(bool value) {
    return value ? "True" : "False";
}
std::string FormatDate(const DateTime& value) {
    return value.ToText();
}

std::string FormatColor(const glm::vec4& value) {
    return FormatFloats({value.r, value.g, value.b, value.a});
}
std::string FormatVector3(const glm::vec3& value) {
    return FormatFloats({value.x, value.y, value.z});
}
std::string FormatVector2(const glm::vec2& value) {
    return FormatFloats({value.x, value.y});
}

std::string FormatRect(const Rect& v) {
    const float xMax = v.x + v.width;
    const float yMax = v.y + v.height;
    const glm::vec2 c = v.center();
    return FormatFloats({c.x, c.y, v.height, xMax, yMax, v.x, v.y, v.x, v.y, v.width, v.height,
                         v.width, v.x, xMax, v.x, v.y, yMax, v.y});
}

std::string FormatPlacement(const Placement& v) {
    return FormatFloats({v.position.x, v.position.y, v.position.z, v.eulerAngles.x, v.eulerAngles.y,
                         v.eulerAngles.z, v.localScale.x, v.localScale.y, v.localScale.z});
}

std::optional<int32_t> ParseInt(std::string_view text) {
    return ParseNumber<int32_t>(text);
}
std::optional<int64_t> ParseLong(std::string_view text) {
    return ParseNumber<int64_t>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    auto equalsIgnoringCase = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i) {
            char c = text[i];
            // Only the text is folded, so the words compared with must be lower case.
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return std::nullopt;
}

std::optional<DateTime> ParseDate(std::string_view text) {
    return DateTime::Parse(text);
}

// Missing components keep their start value: "0.5,0.25" gives 0.5, 0.25, 0, 1. Empty text is one
// empty part and fails instead of giving black.
std::optional<glm::vec4> ParseColor(std::string_view text) {
    const auto parts = Split(text, ',');
    if (parts.size() > 4) return std::nullopt;
    glm::vec4 color(0.0f, 0.0f, 0.0f, 1.0f);
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto v = ParseFloat(parts[i]);
        if (!v) return std::nullopt;
        color[static_cast<glm::length_t>(i)] = *v;
    }
    return color;
}

std::optional<glm::vec3> ParseVector3(std::string_view text) {
    const auto f = ParseFloats<3>(text);
    if (!f) return std::nullopt;
    return glm::vec3((*f)[0], (*f)[1], (*f)[2]);
}

std::optional<glm::vec2> ParseVector2(std::string_view text) {
    const auto f = ParseFloats<2>(text);
    if (!f) return std::nullopt;
    return glm::vec2((*f)[0], (*f)[1]);
}

// Replays the numbers in the order FormatRect wrote them. The last six settle the result: for x 10
// and maximum x 40, n[12] to n[14] are 10, 40, 10, giving width 40 - 10 = 30, which SetXMin(10)
// keeps. The y side does the same with n[15] to n[17].
std::optional<Rect> ParseRect(std::string_view text) {
    const auto f = ParseFloats<18>(text);
    if (!f) return std::nullopt;
    const auto& n = *f;
    RectBuilder b;
    b.SetCenter(n[0], n[1]);
    b.r.height = n[2];
    b.SetMax(n[3], n[4]);
    b.SetXMin(n[5]);
    b.SetYMin(n[6]);
    b.r.x = n[7];  // position
    b.r.y = n[8];
    b.r.width = n[9];  // size
    b.r.height = n[10];
    b.r.width = n[11];
    b.r.x = n[12];
    // The width follows from the x set just before, so these two writes cannot be swapped.
    b.r.width = n[13] - b.r.x;  // maximum x
    b.SetXMin(n[14]);
    b.r.y = n[15];
    b.r.height = n[16] - b.r.y;  // maximum y
    b.SetYMin(n[17]);
    return b.r;
}

std::optional<Placement> ParsePlacement(std::string_view text) {
    const auto f = ParseFloats<9>(text);
    if (!f) return std::nullopt;
    const auto& n = *f;
    return Placement{{n[0], n[1], n[2]}, {n[3], n[4], n[5]}, {n[6], n[7], n[8]}};
}

}  // namespace calcora::pref_text
