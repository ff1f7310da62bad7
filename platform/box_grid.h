#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace calcora {

struct Bounds;

// The boxes of a world binned by their ground plan (x and z) into square cells, so that a ray or
// a box looks only at the boxes of the cells it passes. Every answer is a superset: a box that
// may meet is given, some that do not may be given too (the exact test is the caller's). Boxes
// far wider than a cell are not binned but given to every query.
class BoxGrid {
  public:
    // Starts a new set of boxes; each is known by the caller's index.
    void Clear();
    void Add(uint32_t index, const Bounds& box);
    // Bins what was added: queries are answered from then on.
    void Finish();

    // Appends the boxes that a ray from origin along direction (of unit length) may meet within
    // maxDistance; an index may come more than once.
    void AlongRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                  std::vector<uint32_t>& out) const;
    // Appends the boxes whose ground plan may overlap that of the box.
    void Overlapping(const Bounds& box, std::vector<uint32_t>& out) const;

  private:
    struct Added {
        uint32_t index;
        double minX, minZ, maxX, maxZ;
    };
    int Column(double x) const;
    int Row(double z) const;
    // The last cell a box's inside reaches, when its far side is at `at`.
    int LastCell(double at, double origin, int count) const;
    void AppendCells(int column, int rowFrom, int rowTo, std::vector<uint32_t>& out) const;

    std::vector<Added> added_;
    std::vector<uint32_t> wide_;
    double originX_ = 0.0, originZ_ = 0.0, cell_ = 1.0, slack_ = 0.0;
    int columns_ = 0, rows_ = 0;
    std::vector<uint32_t> cellStart_;  // each cell's first item in items_, and one past the last
    std::vector<uint32_t> items_;
};

}  // namespace calcora
