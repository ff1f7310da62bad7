#include "board/number_layout.h"

#include <array>

namespace calcora {

namespace {

constexpr std::string_view kTooLong = "One of the cubes have 4 digits";
constexpr std::string_view kPointModel = "`";
constexpr std::string_view kBarModel = "~";

// x offsets and scale of a row of 1 to 4 characters.
struct RowLayout {
    std::array<float, 4> x;
    float scale;
};
constexpr std::array<RowLayout, 4> kRows = {{
    {{0.0f}, 1.0f},
    {{-1.0f / 6.0f, 1.0f / 6.0f}, 0.8f},
    {{-0.25f, 0.0f, 0.25f}, 0.65f},
    {{-0.3f, -0.1f, 0.1f, 0.3f}, 0.5f},
}};

std::string ModelOf(char c) {
    return std::string(1, c);
}

void AddRow(NumberLayout& out, std::string_view text, float z, float scale) {
    const RowLayout& row = kRows[text.size() - 1];
    for (size_t i = 0; i < text.size(); ++i) {
        out.glyphs.push_back({ModelOf(text[i]), row.x[i], z, scale, 0.0f});
    }
}

void LayoutPlain(NumberLayout& out, std::string_view text, bool time) {
    const size_t n = text.size();
    if (n >= 1 && n <= 4 && !(time && n == 1)) {
        AddRow(out, text, 0.0f, kRows[n - 1].scale);
    } else if (!time && n >= 5) {
        out.logLines.push_back(std::string(kTooLong) + std::string(text));
    } else if (time && (n == 1 || n == 5)) {
        out.logLines.push_back(std::string(kTooLong));
    }
}

void LayoutDecimal(NumberLayout& out, std::string_view text) {
    float offset = -0.3f;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '.') {
            out.glyphs.push_back({std::string(kPointModel), 0.0f, 0.0f, 0.5f, 0.0f});
            offset = 0.1f;
            continue;
        }
        const bool beforePoint = i + 1 < text.size() && text[i + 1] == '.';
        const bool pointIsLast = i + 2 == text.size();
        if (beforePoint && !pointIsLast) offset = -0.1f;
        out.glyphs.push_back({ModelOf(text[i]), offset, 0.0f, 0.5f, 0.0f});
        offset += 0.2f;
    }
}

// A part of a fraction sits above (z +0.2) or below (z -0.2) the bar, at half scale. Every digit
// of a part stays in its row: a middle digit on the bar would cover it and the other part's.
void LayoutFractionPart(NumberLayout& out, std::string_view part, float z) {
    if (part.size() >= 5) {
        out.logLines.push_back(std::string(kTooLong) + std::string(part));
        return;
    }
    if (part.empty()) return;
    AddRow(out, part, z, 0.5f);
}

void LayoutFraction(NumberLayout& out, std::string_view text) {
    const size_t bar = text.find('/');
    out.glyphs.push_back({std::string(kBarModel), 0.0f, 0.0f, 1.0f, 0.0f});
    LayoutFractionPart(out, text.substr(0, bar), 0.2f);
    LayoutFractionPart(out, text.substr(bar + 1), -0.2f);
}

}  // namespace

NumberLayout NumberLayout::ForNumber(std::string_view text) {
    NumberLayout out;
    const size_t special = text.find_last_of("/.:");
    const char kind = special == std::string_view::npos ? '\0' : text[special];
    switch (kind) {
        case '/':
            LayoutFraction(out, text);
            break;
        case '.':
            LayoutDecimal(out, text);
            break;
        case ':':
            LayoutPlain(out, text, true);
            break;
        default:
            LayoutPlain(out, text, false);
            break;
    }
    return out;
}

NumberLayout NumberLayout::ForSymbol(char symbol) {
    NumberLayout out;
    switch (symbol) {
        case '*':
            out.glyphs.push_back({"Multiply", 0.1f, 0.0f, 0.5f, 135.0f});
            break;
        case '+':
            out.glyphs.push_back({"Add", 0.0f, 0.0f, 0.5f, 90.0f});
            break;
        case '-':
            out.glyphs.push_back({"Minus", 0.222f, 0.064f, 0.5f, 90.0f});
            break;
        case '/':
            out.glyphs.push_back({"Divide", 0.0f, 0.0f, 0.5f, 90.0f});
            break;
        default:
            break;
    }
    return out;
}

}  // namespace calcora
