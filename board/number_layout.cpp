#include "board/number_layout.h"

#include <algorithm>
#include <array>

#include "board/glyph_metrics.h"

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

constexpr float kDigitWidth = glyph::kDigitWidth;
constexpr float kPointWidth = glyph::kPointDiameter;
// Gaps at scale 1: between two digits, and on each side of the point, which must stand clear of
// a "1" whose stroke sits at the right of its cell.
constexpr float kDigitGap = 0.08f;
constexpr float kPointGap = 0.09f;
// The width of the top face a row may take, and the largest scale a row gets.
constexpr float kRowWidth = 0.86f;
constexpr float kDecimalScale = 0.6f;

// A row of models with their widths, centred on the face at the largest scale that fits.
void AddFittedRow(NumberLayout& out, std::string_view text, float z, float width, float largest) {
    auto widthOf = [&](size_t i) { return text[i] == '.' ? kPointWidth : kDigitWidth; };
    auto gapAfter = [&](size_t i) {
        if (i + 1 >= text.size()) return 0.0f;
        return text[i] == '.' || text[i + 1] == '.' ? kPointGap : kDigitGap;
    };
    float unit = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) unit += widthOf(i) + gapAfter(i);
    const float scale = std::min(largest, width / unit);
    float left = -unit * scale * 0.5f;
    for (size_t i = 0; i < text.size(); ++i) {
        const float w = widthOf(i) * scale;
        const std::string model = text[i] == '.' ? std::string(kPointModel) : ModelOf(text[i]);
        out.glyphs.push_back({model, left + w * 0.5f, z, scale, 0.0f});
        left += w + gapAfter(i) * scale;
    }
}

void LayoutDecimal(NumberLayout& out, std::string_view text) {
    AddFittedRow(out, text, 0.0f, kRowWidth, kDecimalScale);
}

// A fraction stands as two rows with the bar between them and a clear gap on either side of
// it: numerator and denominator each get their own band of the face.
constexpr float kBarGap = 0.08f;
constexpr float kFractionScale = 0.4f;
constexpr float kFractionRowZ =
    glyph::kBarThickness * 0.5f + kBarGap + glyph::kHeight * kFractionScale * 0.5f;

void LayoutFractionPart(NumberLayout& out, std::string_view part, float z) {
    if (part.size() >= 5) {
        out.logLines.push_back(std::string(kTooLong) + std::string(part));
        return;
    }
    if (part.empty()) return;
    // A part no wider than the bar, so the bar is seen to span it.
    AddFittedRow(out, part, z, glyph::kBarLength - 0.08f, kFractionScale);
}

void LayoutFraction(NumberLayout& out, std::string_view text) {
    const size_t bar = text.find('/');
    out.glyphs.push_back({std::string(kBarModel), 0.0f, 0.0f, 1.0f, 0.0f});
    LayoutFractionPart(out, text.substr(0, bar), kFractionRowZ);
    LayoutFractionPart(out, text.substr(bar + 1), -kFractionRowZ);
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
