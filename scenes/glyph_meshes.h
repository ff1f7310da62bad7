#pragma once

namespace calcora {

class Resources;

// The number and operator models' meshes: "Digit0" ... "Digit9", "Point", "Colon",
// "FractionBar", "Plus", "Minus", "Dash" (a minus a digit wide), "Multiply" and "Times",
// "Divide", "Equals". Their sizes are the ones board/glyph_metrics.h names; each is about 0.8 tall,
// lies in the XZ plane 0.05 thick, and reads upright for a viewer looking along +Z (its top points
// to +Z): the renderers that show them face the reader.
void RegisterGlyphMeshes(Resources& resources);

}  // namespace calcora
