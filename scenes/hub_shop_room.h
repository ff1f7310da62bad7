#pragma once

namespace calcora {

class GameObject;
class World;

// The hub's shop on its section canvas: the skin shop, which dresses the hub's two character
// models on the shop's podium (browse, preview, buy, wear; an unbought preview is taken off on
// leaving), and the power-up shop with its three equip slots. Returns the canvas.
GameObject* BuildShopRoom(World& world, GameObject* canvas, GameObject* girl, GameObject* boy);

}  // namespace calcora
