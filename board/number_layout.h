#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace calcora {

// One character model on a cube's top face: the model's name under "Prefab/NumbersPrefabs/",
// its offset from the top centre along x and z (which the renderer turns to the reader's right
// and up, see MeshRenderer::facesReader), the factor on its own scale and its turn about the
// vertical axis in degrees.
struct NumberGlyph {
    std::string model;
    float x = 0.0f;
    float z = 0.0f;
    float scale = 1.0f;
    float rotation = 0.0f;
};

// Where the models of a number or operator text go on a cube, and the log lines for the parts
// too long to show. Decimals and fractions are fitted from the models' widths
// (board/glyph_metrics.h) so that no two touch: a clear gap round the point, a band above and
// below the fraction bar.
struct NumberLayout {
    std::vector<NumberGlyph> glyphs;
    std::vector<std::string> logLines;

    // The kind of text is set by its last special character: "/" a fraction, "." a decimal,
    // ":" a time, none of them a plain number.
    static NumberLayout ForNumber(std::string_view text);
    // "*", "+", "-" or "/"; any other symbol shows nothing.
    static NumberLayout ForSymbol(char symbol);
};

}  // namespace calcora
