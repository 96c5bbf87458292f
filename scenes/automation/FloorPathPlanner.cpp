/*
 * Plans a walk in three stages: map start and goal onto a grid, search it for a chain of cells,
 * then drop waypoints that a straight walk can skip. Both the grid and the straightening ask Fits
 * whether the body has room at a spot, so they share one idea of an obstacle. The grid lives for a
 * single plan and remembers its answers, which keeps physics queries to the cells the search
 * touches. Heights stay at the start's level throughout, so the goal's own height plays no part.
 */
#include "scenes/automation/FloorPathPlanner.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>

namespace scenes {

namespace {

constexpr float kDiagonal = 1.41421356f;
// How far round a goal that lies inside something solid the nearest open cell is looked for.
constexpr float kGoalSearchRadius = 4.0f;
// The straightening looks this many waypoints ahead at most, so a long open route costs little.
constexpr std::size_t kStraightenAhead = 24;

// The floor grid of one plan: cells are tested against the physics world the first time the search
// reaches them.
class Grid {
public:
    Grid(const FloorPathPlanner& planner, const engine::Rigidbody* walker, glm::vec3 from, glm::vec3 to)
        : planner_(planner), walker_(walker), floor_(from.y) {
        // The 2D vectors hold world x in x and world z in y. The margin leaves room for detours:
        // with 12 m, a walk from x 0 to x 10 searches from -12 to 22.
        glm::vec2 lo = glm::min(glm::vec2(from.x, from.z), glm::vec2(to.x, to.z)) - planner.searchMargin;
        glm::vec2 hi = glm::max(glm::vec2(from.x, from.z), glm::vec2(to.x, to.z)) + planner.searchMargin;
        cell_ = planner.cellSize;
        const float area = (hi.x - lo.x) * (hi.y - lo.y);
        const float maxCells = static_cast<float>(std::max(1, planner.maxCells));
        // Larger cells keep memory and search time bounded. A 200 by 200 m area at 0.5 m would
        // need 160000 cells; with a limit of 60000 the cell grows to about 0.82 m.
        if (area / (cell_ * cell_) > maxCells) cell_ = std::sqrt(area / maxCells);
        origin_ = lo;
        // Cell centres start right on the low edge, so one more than the number of gaps is needed
        // to reach the high edge.
        nx_ = static_cast<int>(std::ceil((hi.x - lo.x) / cell_)) + 1;
        nz_ = static_cast<int>(std::ceil((hi.y - lo.y) / cell_)) + 1;
        state_.assign(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(nz_), State::Unknown);
    }

    int width() const { return nx_; }
    int depth() const { return nz_; }
    int size() const { return nx_ * nz_; }
    int Index(int x, int z) const { return z * nx_ + x; }
    int X(int index) const { return index % nx_; }
    int Z(int index) const { return index / nx_; }
    bool Inside(int x, int z) const { return x >= 0 && z >= 0 && x < nx_ && z < nz_; }

    int CellOf(glm::vec3 p) const {
        // Rounds to the nearest centre, as the origin is itself a centre: 1.3 m along with 0.5 m
        // cells gives 2.6, so cell 3. Clamping keeps the index valid for points outside the grid.
        const int x = std::clamp(static_cast<int>(std::lround((p.x - origin_.x) / cell_)), 0, nx_ - 1);
        const int z = std::clamp(static_cast<int>(std::lround((p.z - origin_.y) / cell_)), 0, nz_ - 1);
        return Index(x, z);
    }
    glm::vec3 Centre(int index) const {
        return {origin_.x + static_cast<float>(X(index)) * cell_, floor_, origin_.y + static_cast<float>(Z(index)) * cell_};
    }

    bool Open(int index) {
        State& s = state_[static_cast<std::size_t>(index)];
        // The answer is stored, so later visits from other neighbours cost no physics query.
        if (s == State::Unknown) s = planner_.Fits(Centre(index), walker_) ? State::Open : State::Blocked;
        return s == State::Open;
    }
    // Search expands its start without testing it, but the start is tested when it is also the
    // goal or lies beside a diagonal step. This mark settles those cases.
    void ForceOpen(int index) { state_[static_cast<std::size_t>(index)] = State::Open; }

    // The open cell nearest to `index` within `radius` metres, or -1.
    int NearestOpen(int index, float radius) {
        // Distances here are squared and in cells: 4 m at 0.5 m per cell reaches 8 cells, so d may
        // be 64 at most. Candidates no nearer than the best are dropped before Open, which saves
        // physics queries; on a tie the first one scanned stays.
        const int reach = static_cast<int>(std::ceil(radius / cell_));
        int best = -1;
        int bestDistance = std::numeric_limits<int>::max();
        for (int dz = -reach; dz <= reach; ++dz)
            for (int dx = -reach; dx <= reach; ++dx) {
                const int x = X(index) + dx, z = Z(index) + dz;
                const int d = dx * dx + dz * dz;
                if (!Inside(x, z) || d > reach * reach || d >= bestDistance) continue;
                if (!Open(Index(x, z))) continue;
                best = Index(x, z);
                bestDistance = d;
            }
        return best;
    }

private:
    enum class State : std::uint8_t { Unknown, Open, Blocked };
    const FloorPathPlanner& planner_;
    const engine::Rigidbody* walker_;
    float floor_;
    float cell_ = 0.5f;
    glm::vec2 origin_{0.0f};
    int nx_ = 0;
    int nz_ = 0;
    std::vector<State> state_;
};

// Length in cells of the shortest route on an empty grid: diagonals for the shorter axis, straight
// steps for the rest. Offsets of 5 and 3 give 5 + 0.414 * 3, about 6.24. It must not exceed the
// true cost, or Search could settle for a longer route.
float Octile(const Grid& g, int a, int b) {
    const float dx = static_cast<float>(std::abs(g.X(a) - g.X(b)));
    const float dz = static_cast<float>(std::abs(g.Z(a) - g.Z(b)));
    return std::max(dx, dz) + (kDiagonal - 1.0f) * std::min(dx, dz);
}

// Cells from start (excluded) to goal, or empty.
std::vector<int> Search(Grid& grid, int start, int goal) {
    const std::size_t n = static_cast<std::size_t>(grid.size());
    std::vector<float> cost(n, std::numeric_limits<float>::infinity());
    std::vector<int> from(n, -1);
    std::vector<bool> closed(n, false);
    using Entry = std::pair<float, int>;
    // std::greater puts the smallest sum of cost so far and estimate on top; the default order
    // would give the largest.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[static_cast<std::size_t>(start)] = 0.0f;
    open.push({Octile(grid, start, goal), start});
    while (!open.empty()) {
        const int current = open.top().second;
        open.pop();
        // A cell is pushed again whenever a cheaper way to it turns up, and the older entries stay
        // in the queue. The cheapest comes out first, so the rest are skipped here.
        if (closed[static_cast<std::size_t>(current)]) continue;
        closed[static_cast<std::size_t>(current)] = true;
        if (current == goal) break;
        const int cx = grid.X(current), cz = grid.Z(current);
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dz == 0) continue;
                const int x = cx + dx, z = cz + dz;
                if (!grid.Inside(x, z)) continue;
                const int next = grid.Index(x, z);
                if (closed[static_cast<std::size_t>(next)] || !grid.Open(next)) continue;
                // No cutting a corner: both cells beside a diagonal step must be open too.
                if (dx != 0 && dz != 0 && (!grid.Open(grid.Index(cx + dx, cz)) || !grid.Open(grid.Index(cx, cz + dz))))
                    continue;
                const float step = (dx != 0 && dz != 0) ? kDiagonal : 1.0f;
                const float c = cost[static_cast<std::size_t>(current)] + step;
                if (c >= cost[static_cast<std::size_t>(next)]) continue;
                cost[static_cast<std::size_t>(next)] = c;
                from[static_cast<std::size_t>(next)] = current;
                open.push({c + Octile(grid, next, goal), next});
            }
    }
    std::vector<int> cells;
    // A goal without a predecessor was never reached. When the goal is the start the list is empty
    // too, and Plan tells the two cases apart by comparing the cells.
    if (from[static_cast<std::size_t>(goal)] < 0 && goal != start) return cells;
    for (int c = goal; c != start; c = from[static_cast<std::size_t>(c)]) cells.push_back(c);
    std::reverse(cells.begin(), cells.end());
    return cells;
}

}  // namespace

bool FloorPathPlanner::Fits(const glm::vec3& feet, const engine::Rigidbody* walker) const {
    // The box begins at step height and ends at body height: with 1.8 and 0.25 it is 1.55 m tall,
    // from 0.25 to 1.8 m above the feet. The minimum keeps it from turning flat or negative when
    // the step is as high as the body.
    const float body = std::max(0.01f, bodyHeight - stepHeight);
    const glm::vec3 centre(feet.x, feet.y + stepHeight + body * 0.5f, feet.z);
    const glm::vec3 half(bodyRadius, body * 0.5f, bodyRadius);
    for (engine::Collider* c : engine::Physics::OverlapBox(centre, half))
        if (!walker || c->attachedRigidbody() != walker) return false;
    return true;
}

std::vector<glm::vec3> FloorPathPlanner::Plan(const glm::vec3& from, const glm::vec3& to,
                                              const engine::Rigidbody* walker) const {
    Grid grid(*this, walker, from, to);
    const int start = grid.CellOf(from);
    grid.ForceOpen(start);  // wherever the walker stands now, it stands
    const glm::vec3 goalPoint(to.x, from.y, to.z);
    int goal = grid.CellOf(goalPoint);
    // Tested at the exact point, because the centre of its cell can lie up to half a cell away on
    // each axis and give a different answer.
    const bool goalFits = Fits(goalPoint, walker);
    if (!grid.Open(goal)) goal = grid.NearestOpen(goal, kGoalSearchRadius);
    if (goal < 0) return {};

    const std::vector<int> cells = Search(grid, start, goal);
    if (cells.empty() && goal != start) return {};
    std::vector<glm::vec3> route;
    for (int c : cells) route.push_back(grid.Centre(c));
    const glm::vec3 end = goalFits ? goalPoint : grid.Centre(goal);
    // Start and goal in one cell give no cells to walk, yet the caller still gets the end point.
    // Otherwise the exact end replaces the last cell's centre.
    if (route.empty()) route.push_back(end);
    else route.back() = end;

    // Straighten: from each kept point, go on to the farthest waypoint in a clear line.
    auto clear = [&](glm::vec3 a, glm::vec3 b) {
        const float length = glm::distance(a, b);
        // Samples lie at most half a planner cell apart: 2 m with 0.5 m cells makes 8 steps and 7
        // tests. The two ends are not tested again here.
        const int steps = std::max(1, static_cast<int>(std::ceil(length / (cellSize * 0.5f))));
        for (int i = 1; i < steps; ++i)
            if (!Fits(glm::mix(a, b, static_cast<float>(i) / static_cast<float>(steps)), walker)) return false;
        return true;
    };
    std::vector<glm::vec3> straight;
    glm::vec3 at(from.x, from.y, from.z);
    std::size_t i = 0;
    while (i < route.size()) {
        // The next waypoint is kept without a line test, so every pass moves on by at least one.
        // The extension stops at the first blocked line, even if a later waypoint would be in
        // clear view.
        std::size_t farthest = i;
        while (farthest + 1 < route.size() && farthest + 1 - i < kStraightenAhead && clear(at, route[farthest + 1]))
            ++farthest;
        straight.push_back(route[farthest]);
        at = route[farthest];
        i = farthest + 1;
    }
    return straight;
}

}  // namespace scenes
