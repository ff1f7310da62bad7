#pragma once

namespace calcora {

class Resources;

// The meshes a round's set is drawn with, each about its origin: the glyphs (see
// RegisterGlyphMeshes), "Teleporter" (a flat ring of diameter 0.9), "Marker" (a flat ring of
// diameter 0.8 that marks a target cell), "Cave" (an arch about 1.6 wide and tall, open toward
// -Z) and "GlowCube" (the bevelled "Cube", for see-through placeholders).
void RegisterRoundMeshes(Resources& resources);

}  // namespace calcora
