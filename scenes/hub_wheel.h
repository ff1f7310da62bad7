#pragma once

namespace calcora {

class RewardHandler;
class World;

// The prize wheel of the daily reward over the hub: its segments with their coins, the pointer
// at the top, the win display with its close over the whole screen. It comes up as the daily
// panel's claim spins it on a wheel day and goes once the win is closed.
void BuildHubWheel(World& world, RewardHandler& reward);

}  // namespace calcora
