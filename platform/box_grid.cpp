#include "platform/box_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/physics.h"

namespace calcora {

namespace {
// A board's cubes are a unit wide; a box wider than this many cells is given to every query.
constexpr double kCell = 1.0;
constexpr double kWideCells = 4.0;
// A scattered set of boxes takes coarser cells rather than an unbounded table.
constexpr int kMaxCellsPerSide = 256;
// How far past a box, relative to the size of the coordinates, the float tests of the caller
// may still find it met: every bound is widened by this, so that a graze is never lost.
constexpr double kSlack = 1e-4;
}  // namespace

void BoxGrid::Clear() {
    added_.clear();
    wide_.clear();
    items_.clear();
    cellStart_.clear();
    columns_ = rows_ = 0;
}

void BoxGrid::Add(uint32_t index, const Bounds& box) {
    const Added a{index, box.min.x, box.min.z, box.max.x, box.max.z};
    // NaN bounds fail every comparison here and are given to every query, as the wide ones.
    if (!(a.maxX - a.minX <= kWideCells * kCell && a.maxZ - a.minZ <= kWideCells * kCell)) {
        wide_.push_back(index);
        return;
    }
    added_.push_back(a);
}

void BoxGrid::Finish() {
    if (added_.empty()) return;
    double minX = added_[0].minX, minZ = added_[0].minZ;
    double maxX = added_[0].maxX, maxZ = added_[0].maxZ;
    for (const Added& a : added_) {
        minX = std::min(minX, a.minX);
        minZ = std::min(minZ, a.minZ);
        maxX = std::max(maxX, a.maxX);
        maxZ = std::max(maxZ, a.maxZ);
    }
    const double reach =
        std::max({std::abs(minX), std::abs(minZ), std::abs(maxX), std::abs(maxZ), 1.0});
    slack_ = kSlack * reach;
    // Cell edges lie on half units, where the faces of a board's unit cubes at whole positions
    // are: each cube falls in one cell.
    originX_ = std::floor(minX - 0.5) + 0.5;
    originZ_ = std::floor(minZ - 0.5) + 0.5;
    cell_ = kCell;
    while (std::max(maxX - minX, maxZ - minZ) / cell_ >= kMaxCellsPerSide) cell_ *= 2.0;
    columns_ = static_cast<int>((maxX - originX_) / cell_) + 1;
    rows_ = static_cast<int>((maxZ - originZ_) / cell_) + 1;

    // Counted, then placed: each cell's items stay in the order added.
    cellStart_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
    // A box goes to the cells its inside overlaps: a cube's face on a cell's edge does not put
    // it in the next one (the queries reach over edges by the slack).
    auto eachCell = [&](const Added& a, auto&& visit) {
        const int c0 = Column(a.minX), c1 = std::max(c0, LastCell(a.maxX, originX_, columns_));
        const int r0 = Row(a.minZ), r1 = std::max(r0, LastCell(a.maxZ, originZ_, rows_));
        for (int c = c0; c <= c1; ++c) {
            for (int r = r0; r <= r1; ++r) visit(static_cast<size_t>(c) * rows_ + r);
        }
    };
    for (const Added& a : added_) eachCell(a, [&](size_t cell) { ++cellStart_[cell + 1]; });
    for (size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
    items_.resize(cellStart_.back());
    std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (const Added& a : added_) {
        eachCell(a, [&](size_t cell) { items_[fill[cell]++] = a.index; });
    }
}

namespace {
// Clamped while still a double: a far point must not overflow the int.
int CellOf(double at, double origin, double cell, int count) {
    return static_cast<int>(std::clamp(std::floor((at - origin) / cell), 0.0, count - 1.0));
}
}  // namespace

int BoxGrid::LastCell(double at, double origin, int count) const {
    return static_cast<int>(std::clamp(std::ceil((at - origin) / cell_) - 1.0, 0.0, count - 1.0));
}

int BoxGrid::Column(double x) const {
    return CellOf(x, originX_, cell_, columns_);
}

int BoxGrid::Row(double z) const {
    return CellOf(z, originZ_, cell_, rows_);
}

void BoxGrid::AppendCells(int column, int rowFrom, int rowTo, std::vector<uint32_t>& out) const {
    const size_t first = static_cast<size_t>(column) * rows_;
    out.insert(out.end(), items_.begin() + cellStart_[first + rowFrom],
               items_.begin() + cellStart_[first + rowTo + 1]);
}

void BoxGrid::AlongRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                       std::vector<uint32_t>& out) const {
    out.insert(out.end(), wide_.begin(), wide_.end());
    if (columns_ == 0) return;
    const double ox = origin.x, oz = origin.z, dx = direction.x, dz = direction.z;
    const bool upright = dx == 0.0 && dz == 0.0;
    if (!std::isfinite(ox) || !std::isfinite(oz) ||
        (!upright && (!std::isfinite(dx) || !std::isfinite(dz) || !(maxDistance >= 0.0f)))) {
        // Nothing is sure of such a ray: every box is given.
        for (int c = 0; c < columns_; ++c) AppendCells(c, 0, rows_ - 1, out);
        return;
    }
    const double reach = slack_ + kSlack * (std::abs(ox) + std::abs(oz));
    if (upright) {
        // Straight up or down: the cells about its foot.
        const int r0 = Row(oz - reach), r1 = Row(oz + reach);
        if (ox + reach < originX_ || oz + reach < originZ_ ||
            ox - reach > originX_ + columns_ * cell_ || oz - reach > originZ_ + rows_ * cell_)
            return;
        for (int c = Column(ox - reach), c1 = Column(ox + reach); c <= c1; ++c) {
            AppendCells(c, r0, r1, out);
        }
        return;
    }
    const double x0 = originX_ - reach, x1 = originX_ + columns_ * cell_ + reach;
    const double z0 = originZ_ - reach, z1 = originZ_ + rows_ * cell_ + reach;
    // The stretch of the ray over the grid's ground plan, widened by the slack at both ends.
    double tFrom = -reach, tTo = static_cast<double>(maxDistance) * (1.0 + kSlack) + reach;
    auto clip = [&](double o, double d, double lo, double hi) {
        if (d == 0.0) {
            if (o < lo || o > hi) tTo = -1.0, tFrom = 0.0;
            return;
        }
        double a = (lo - o) / d, b = (hi - o) / d;
        if (a > b) std::swap(a, b);
        tFrom = std::max(tFrom, a);
        tTo = std::min(tTo, b);
    };
    clip(ox, dx, x0, x1);
    clip(oz, dz, z0, z1);
    if (tFrom > tTo) return;
    const double ax = ox + dx * tFrom, bx = ox + dx * tTo;
    const int c0 = Column(std::min(ax, bx) - reach), c1 = Column(std::max(ax, bx) + reach);
    for (int c = c0; c <= c1; ++c) {
        // Where the ray crosses this column's strip (all of its stretch when it runs along it).
        double from = tFrom, to = tTo;
        if (dx != 0.0) {
            double a = (originX_ + c * cell_ - reach - ox) / dx;
            double b = (originX_ + (c + 1) * cell_ + reach - ox) / dx;
            if (a > b) std::swap(a, b);
            from = std::max(from, a);
            to = std::min(to, b);
            if (from > to) continue;
        }
        const double za = oz + dz * from, zb = oz + dz * to;
        AppendCells(c, Row(std::min(za, zb) - reach), Row(std::max(za, zb) + reach), out);
    }
}

void BoxGrid::Overlapping(const Bounds& box, std::vector<uint32_t>& out) const {
    out.insert(out.end(), wide_.begin(), wide_.end());
    if (columns_ == 0) return;
    const double minX = box.min.x, maxX = box.max.x, minZ = box.min.z, maxZ = box.max.z;
    if (!(minX <= maxX && minZ <= maxZ)) {
        for (int c = 0; c < columns_; ++c) AppendCells(c, 0, rows_ - 1, out);
        return;
    }
    if (maxX + slack_ < originX_ || maxZ + slack_ < originZ_ ||
        minX - slack_ > originX_ + columns_ * cell_ || minZ - slack_ > originZ_ + rows_ * cell_)
        return;
    const int r0 = Row(minZ - slack_), r1 = Row(maxZ + slack_);
    for (int c = Column(minX - slack_), c1 = Column(maxX + slack_); c <= c1; ++c) {
        AppendCells(c, r0, r1, out);
    }
}

}  // namespace calcora
