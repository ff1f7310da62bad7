#pragma once

namespace calcora {

class World;

// Ends the stage being played, as both the last answer and the exit do: a story stage stops
// its timer for the stage-clear screen; a time-attack stage hands its time and score to a
// random next stage (never the last one); the arena does not end this way.
void EndStage(World& world);

}  // namespace calcora
