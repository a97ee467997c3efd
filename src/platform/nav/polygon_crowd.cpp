// A crowd over the drivable polygons alone, for platforms without Detour. It answers as Detour's
// crowd does with the settings the game uses (no avoidance, no separation, no turn anticipation):
// the nearest polygon by the same measure, paths by A* between edge midpoints, the first corner
// of the funnelled path as the way to walk, and moves that slide along the polygons' walls.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <queue>

#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_polygons.h"

namespace qr {

namespace {

// Matches the limit buildNavPolygons() gives Recast; init() refuses polygons with more vertices,
// since Poly's arrays are this long.
constexpr int kMaxVerts = 6;
constexpr int kMaxCorners = 4;           // the start point and three more
constexpr float kMinTargetDist = 0.01f;  // corners nearer than this are passed
// Just under 1, so that rounding does not lift the A* estimate above the straight-line distance it
// stands for.
constexpr float kHeuristicScale = 0.999f;
// Longer paths lose their far end. When findPath() cuts one, its last polygon is no longer the
// goal, so moveTo() aims at the nearest point of the last polygon kept.
constexpr int kMaxPath = 256;

// Twice the signed area of abc in the ground plane: zero when c is in line with ab, positive when
// c lies to its right as portal() uses the word. With a at the origin and b at z = 1, a c at x = 1
// gives +1. findCorners() depends on this sign.
float area2d(Vec3 a, Vec3 b, Vec3 c) { return (c.x - a.x) * (b.z - a.z) - (b.x - a.x) * (c.z - a.z); }
float dist2dSqr(Vec3 a, Vec3 b) { return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z); }
Vec3 lower(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 upper(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
bool samePoint(Vec3 a, Vec3 b) { return (a - b).lengthSquared() < (1.0f / 16384) * (1.0f / 16384); }

// Squared distance in the ground plane from p to the segment ab, and where along it.
float segDistSqr2d(Vec3 p, Vec3 a, Vec3 b, float& t) {
    const float px = b.x - a.x, pz = b.z - a.z;
    const float dx = p.x - a.x, dz = p.z - a.z;
    const float d = px * px + pz * pz;
    t = px * dx + pz * dz;
    // A segment of no length leaves t at 0, so a itself counts as the nearest point. Otherwise,
    // for a = (0, 0), b = (10, 0) and p = (4, 3), t is 40 / 100 = 0.4 and the result is 9, a
    // square that must be compared with squares.
    if (d > 0) t /= d;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = a.x + t * px - p.x, ez = a.z + t * pz - p.z;
    return ex * ex + ez * ez;
}

// Height of triangle abc under p, when p lies over it.
bool heightOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c, float& h) {
    // Barycentric weights, divided by denom only once p is known to be inside; p's own height
    // plays no part. For a = (0, 0, 0), b = (4, 2, 0), c = (0, 4, 4) and p at x = 1, z = 1, denom,
    // u and v come out as -16, -4 and -4, are flipped to 16, 4 and 4, and h = (4 * 4 + 2 * 4) / 16
    // = 1.5. The flip makes both windings work.
    const Vec3 v0 = c - a, v1 = b - a, v2 = p - a;
    float denom = v0.x * v1.z - v0.z * v1.x;
    // Upright or sliver triangles have almost no ground area and would make the division blow up.
    if (std::fabs(denom) < 1e-6f) return false;
    float u = v1.z * v2.x - v1.x * v2.z;
    float v = v0.x * v2.z - v0.z * v2.x;
    if (denom < 0) denom = -denom, u = -u, v = -v;
    if (u >= 0 && v >= 0 && u + v <= denom) {
        h = a.y + (v0.y * u + v1.y * v) / denom;
        return true;
    }
    return false;
}

// A polygon unpacked from the Recast arrays. Only the first n entries of v and next mean anything;
// the rest stay at their initial values, so loops must stop at n.
struct Poly {
    std::array<int, kMaxVerts> v{};
    std::array<int, kMaxVerts> next{};  // neighbour across edge i (from v[i] to v[i+1]), -1 for a wall
    int n = 0;
    bool drivable = false;
    std::array<unsigned short, 3> qmin{}, qmax{};  // bounds in cells, as the query box is measured
    unsigned detailVert = 0, detailTri = 0, detailTris = 0;
};

// One slot of the crowd. `active` means the slot is taken, `walking` that the agent stands on the
// mesh. While it walks, path holds at least one polygon and its front is the one under the agent;
// moves and searches start from there.
struct Agent {
    bool active = false, walking = false, hasTarget = false;
    NavAgentParams params;
    Vec3 pos{}, vel{};
    Vec3 target{};
    std::vector<int> path;  // polygons from the one it stands on toward the target's
};

// init() must succeed before any other call. After it the polygons stay fixed and only the agents
// change. An agent is named by its slot index from add(), which the other methods use without
// checking its range.
class PolygonCrowd final : public NavCrowd {
public:
    bool init(const NavPolygons& m, int maxAgents, float maxAgentRadius, std::string& why) {
        const int nvp = m.vertsPerPoly;
        if (nvp < 3 || nvp > kMaxVerts || m.polygonCount() == 0) {
            why = "the polygons are not in a form this crowd reads";
            return false;
        }
        verts_.reserve(m.verts.size() / 3);
        for (size_t i = 0; i < m.verts.size() / 3; ++i) verts_.push_back(m.vertex(static_cast<int>(i)));
        for (int k = 0; k < 3; ++k) bmin_[k] = m.bmin[k], bmax_[k] = m.bmax[k];
        // One scale serves all three axes, height included. That works because the polygon bounds
        // and the query box in nearestPoly() are both measured with it.
        quant_ = 1.0f / m.cellSize;
        climb_ = m.walkableClimb;
        detailVerts_.reserve(m.detailVerts.size() / 3);
        // Filled before the polygon loop, which takes each polygon's bounds from these vertices.
        for (size_t i = 0; i + 2 < m.detailVerts.size(); i += 3)
            detailVerts_.push_back({m.detailVerts[i], m.detailVerts[i + 1], m.detailVerts[i + 2]});
        detailTris_ = m.detailTris;
        polys_.resize(static_cast<size_t>(m.polygonCount()));
        for (int i = 0; i < m.polygonCount(); ++i) {
            Poly& p = polys_[static_cast<size_t>(i)];
            const unsigned short* src = &m.polys[static_cast<size_t>(i * 2 * nvp)];
            // The first nvp entries are vertices, padded with kNone, and the next nvp are the
            // neighbours across the matching edges. With nvp = 6 a triangle has its vertices at 0
            // to 2 and its neighbours at 6 to 8.
            for (int j = 0; j < nvp && src[j] != NavPolygons::kNone; ++j) {
                p.v[static_cast<size_t>(p.n)] = src[j];
                const unsigned short nb = src[nvp + j];
                // kNone has the top bit set as well, so an edge without a neighbour also becomes
                // -1.
                p.next[static_cast<size_t>(p.n)] = (nb & 0x8000) ? -1 : nb;  // a tile border is a wall here
                ++p.n;
            }
            p.drivable = (m.flags[static_cast<size_t>(i)] & NavPolygons::kDrivable) != 0;
            const unsigned* dm = &m.detailMeshes[static_cast<size_t>(4 * i)];
            p.detailVert = dm[0], p.detailTri = dm[2], p.detailTris = dm[3];
            // The detail vertices follow the real surface, so the bounds cover bumps between the
            // polygon's corners.
            Vec3 lo = detailVerts_[dm[0]], hi = lo;
            for (unsigned k = 1; k < dm[1]; ++k)
                lo = lower(lo, detailVerts_[dm[0] + k]), hi = upper(hi, detailVerts_[dm[0] + k]);
            for (int k = 0; k < 3; ++k) {
                p.qmin[static_cast<size_t>(k)] = quantise((&lo.x)[k] - bmin_[k]);
                p.qmax[static_cast<size_t>(k)] = quantise((&hi.x)[k] - bmin_[k]);
            }
        }
        // A second pass, because a neighbour may come later in the list than the polygon that
        // names it. Once links to undrivable polygons are walls, findPath() and moveAlong() can
        // follow next without testing `drivable`.
        for (Poly& p : polys_)
            for (int& nb : p.next)
                if (nb >= 0 && (nb >= static_cast<int>(polys_.size()) || !polys_[static_cast<size_t>(nb)].drivable))
                    nb = -1;
        agents_.resize(static_cast<size_t>(maxAgents));
        // How far add() looks for ground: for a radius of 1 m, 2 m to each side and 1.5 m up and
        // down.
        placementExtents_ = {maxAgentRadius * 2, maxAgentRadius * 1.5f, maxAgentRadius * 2};
        return true;
    }

    int polygonCount() const override { return static_cast<int>(polys_.size()); }

    bool nearest(Vec3 p, Vec3 halfExtents, Vec3& onMesh) const override {
        int poly = -1;
        return nearestPoly(p, halfExtents, poly, onMesh);
    }

    // Takes the first free slot, or gives -1 when all are taken. With no polygon in reach the
    // agent still gets its slot, at the position asked for but not walking, until reset() puts it
    // on the mesh.
    int add(Vec3 position, const NavAgentParams& params) override {
        for (size_t i = 0; i < agents_.size(); ++i) {
            if (agents_[i].active) continue;
            Agent& a = agents_[i];
            a = Agent{};
            a.active = true;
            a.params = params;
            int poly = -1;
            Vec3 on{};
            if (nearestPoly(position, placementExtents_, poly, on)) {
                a.walking = true;
                a.pos = on;
                a.path = {poly};
            } else {
                a.pos = position;
            }
            return static_cast<int>(i);
        }
        return -1;
    }

    void remove(int agent) override { agents_[static_cast<size_t>(agent)] = Agent{}; }
    void setParams(int agent, const NavAgentParams& params) override {
        agents_[static_cast<size_t>(agent)].params = params;
    }

    NavAgentPose pose(int agent) const override {
        const Agent& a = agents_[static_cast<size_t>(agent)];
        if (!a.active) return {};
        return {a.pos, a.vel, a.walking};
    }

    // Moves the agent at once, without regard to its speed or acceleration, but still stopped by
    // walls. Its velocity stays as it was, and an agent off the mesh is left where it is.
    void slide(int agent, Vec3 to) override {
        Agent& a = agents_[static_cast<size_t>(agent)];
        if (a.walking && !a.path.empty()) moveAlong(a, to);
    }

    // Puts the agent down at a new place without crossing the ground between, dropping its old
    // path and velocity. On failure it stops walking but keeps its last position.
    bool reset(int agent, Vec3 at, Vec3 halfExtents) override {
        Agent& a = agents_[static_cast<size_t>(agent)];
        int poly = -1;
        Vec3 on{};
        if (!nearestPoly(at, halfExtents, poly, on)) {
            a.walking = false;
            return false;
        }
        a.path = {poly};
        a.pos = on;
        a.vel = {};
        a.walking = true;
        return true;
    }

    void invalidate(int agent) override { agents_[static_cast<size_t>(agent)].walking = false; }

    // Searches from the polygon the agent stands on. On false the earlier target and path stay in
    // force.
    bool moveTo(int agent, Vec3 target, Vec3 halfExtents) override {
        Agent& a = agents_[static_cast<size_t>(agent)];
        int goal = -1;
        Vec3 at{};
        if (!a.walking || a.path.empty() || !nearestPoly(target, halfExtents, goal, at)) return false;
        a.path = findPath(a.path.front(), goal, a.pos, at);
        // Short of an unreachable goal: the nearest point of the last polygon reached.
        if (a.path.back() != goal) {
            // The target moves onto the last polygon of the path, so the agent stops at the
            // closest place this path leads to instead of pressing on toward a point it cannot
            // reach.
            bool over = false;
            at = closestOnPoly(a.path.back(), at, over);
        }
        a.target = at;
        a.hasTarget = true;
        return true;
    }

    void update(float dt) override {
        for (Agent& a : agents_) {
            if (!a.active || !a.walking || a.path.empty()) continue;
            // Stays zero without a target or once no corner is left ahead, so the agent brakes to
            // a halt under the same acceleration limit.
            Vec3 want{};
            if (a.hasTarget) {
                std::array<Vec3, kMaxCorners> corners{};
                bool endsAtTarget = false;
                const int n = findCorners(a, corners, endsAtTarget);
                if (n > 0) {
                    Vec3 dir = corners[0] - a.pos;
                    // Steering is level; moveAlong() takes the height from the surface afterwards.
                    dir.y = 0;
                    const float len = dir.length();
                    if (len > 1e-4f) dir = dir * (1.0f / len);
                    // Slow down within two radii of the goal.
                    const float slow = a.params.radius * 2;
                    // Full speed unless the target itself is among the corners found. With a
                    // radius of 1 m, a top speed of 20 m/s and the target 0.5 m away, slow is 2
                    // and the wanted speed is 20 * 0.5 / 2 = 5 m/s.
                    float toGoal = slow;
                    if (endsAtTarget)
                        toGoal = std::min(std::sqrt(dist2dSqr(a.pos, corners[static_cast<size_t>(n - 1)])), slow);
                    want = dir * (a.params.maxSpeed * (slow > 0 ? toGoal / slow : 1.0f));
                }
            }
            Vec3 dv = want - a.vel;
            // Limits the change of velocity as a vector, so turning and braking cost as much as
            // speeding up. At 8 m/s² and a step of 0.02 s it changes by at most 0.16 m/s.
            const float ds = dv.length(), maxDelta = a.params.maxAcceleration * dt;
            if (ds > maxDelta) dv = dv * (maxDelta / ds);
            a.vel = a.vel + dv;
            if (a.vel.length() > 0.0001f) moveAlong(a, a.pos + a.vel * dt);
            else
                a.vel = {};
        }
    }

private:
    // Clamped before narrowing, so that a value out of range cannot wrap round. The fraction is
    // dropped: 7.5 m in cells of 2 m gives 3.
    unsigned short quantise(float v) const {
        return static_cast<unsigned short>(std::clamp(static_cast<int>(v * quant_), 0, 0xffff));
    }

    Vec3 vert(int poly, int i) const {
        const Poly& p = polys_[static_cast<size_t>(poly)];
        return verts_[static_cast<size_t>(p.v[static_cast<size_t>(i)])];
    }

    // Counts how many edges a ray along x crosses; an odd count means inside. The test on z comes
    // first and rules out level edges, so the division never meets zero. Height is ignored, so a
    // point can be inside two polygons that lie one above the other.
    bool inside2d(int poly, Vec3 p) const {
        const Poly& q = polys_[static_cast<size_t>(poly)];
        bool c = false;
        for (int i = 0, j = q.n - 1; i < q.n; j = i++) {
            const Vec3 vi = vert(poly, i), vj = vert(poly, j);
            if (((vi.z > p.z) != (vj.z > p.z)) && (p.x < (vj.x - vi.x) * (p.z - vi.z) / (vj.z - vi.z) + vi.x)) c = !c;
        }
        return c;
    }

    // The height of the detail surface under p, if p is over one of its triangles.
    bool heightAt(int poly, Vec3 p, float& h) const {
        const Poly& q = polys_[static_cast<size_t>(poly)];
        for (unsigned j = 0; j < q.detailTris; ++j) {
            const unsigned char* t = &detailTris_[4 * (q.detailTri + j)];
            Vec3 v[3];
            // Indices below q.n are the polygon's own corners; higher ones count from detailVert.
            // In a polygon of 4 corners, index 5 reads detailVerts_[detailVert + 5]. The fourth
            // byte of each triangle is not a vertex and is passed over.
            for (int k = 0; k < 3; ++k) v[k] = t[k] < q.n ? vert(poly, t[k]) : detailVerts_[q.detailVert + t[k]];
            if (heightOnTriangle(p, v[0], v[1], v[2], h)) return true;
        }
        return false;
    }

    // Nearest point of the polygon in the ground plane, on its surface; `over` when p is above it.
    Vec3 closestOnPoly(int poly, Vec3 p, bool& over) const {
        const Poly& q = polys_[static_cast<size_t>(poly)];
        Vec3 c = p;
        over = inside2d(poly, p);
        if (!over) {
            float best = FLT_MAX, bestT = 0;
            int edge = 0;
            for (int i = 0; i < q.n; ++i) {
                float t = 0;
                const float d = segDistSqr2d(p, vert(poly, i), vert(poly, (i + 1) % q.n), t);
                if (d < best) best = d, bestT = t, edge = i;
            }
            c = lerp(vert(poly, edge), vert(poly, (edge + 1) % q.n), bestT);
        }
        // If no detail triangle lies under c, its height stays p's own when p is over the polygon,
        // or the one interpolated along the edge.
        float h = 0;
        if (heightAt(poly, c, h)) c.y = h;
        return c;
    }

    // Returns an inside point unchanged, height included, where closestOnPoly() would put it on
    // the surface.
    Vec3 closestOnBoundary(int poly, Vec3 p) const {
        if (inside2d(poly, p)) return p;
        bool over = false;
        Vec3 c = closestOnPoly(poly, p, over);
        return c;
    }

    // Tests every drivable polygon whose bounds meet the box, then picks by distance alone. onMesh
    // is written only when one is found, and on a tie the lower index wins.
    bool nearestPoly(Vec3 centre, Vec3 ext, int& poly, Vec3& onMesh) const {
        // The query box in cells, rounded outward the way the polygons' bounds were.
        std::array<unsigned short, 3> qmin{}, qmax{};
        for (int k = 0; k < 3; ++k) {
            const float lo = std::clamp((&centre.x)[k] - (&ext.x)[k], bmin_[k], bmax_[k]) - bmin_[k];
            const float hi = std::clamp((&centre.x)[k] + (&ext.x)[k], bmin_[k], bmax_[k]) - bmin_[k];
            // The low end is made even and the high end odd, which widens the box. In cells of 2
            // m, 7 m to 9 m becomes 3 and 5, then 2 and 5.
            qmin[static_cast<size_t>(k)] =
                static_cast<unsigned short>(static_cast<unsigned short>(quant_ * lo) & 0xfffe);
            qmax[static_cast<size_t>(k)] =
                static_cast<unsigned short>(static_cast<unsigned short>(quant_ * hi + 1) | 1);
        }
        float best = FLT_MAX;
        poly = -1;
        for (int i = 0; i < static_cast<int>(polys_.size()); ++i) {
            const Poly& p = polys_[static_cast<size_t>(i)];
            if (!p.drivable) continue;
            bool overlap = true;
            for (size_t k = 0; k < 3; ++k) overlap = overlap && qmin[k] <= p.qmax[k] && qmax[k] >= p.qmin[k];
            if (!overlap) continue;
            bool over = false;
            const Vec3 c = closestOnPoly(i, centre, over);
            const Vec3 diff = centre - c;
            float d = 0;
            if (over) {
                // Directly over a polygon within a climb: that one, before a nearer one to the side.
                d = std::fabs(diff.y) - climb_;
                d = d > 0 ? d * d : 0;
            } else {
                d = diff.lengthSquared();
            }
            if (d < best) best = d, poly = i, onMesh = c;
        }
        return poly >= 0;
    }

    // The edge of `from` that leads into `to`, as seen walking from `from`.
    bool portal(int from, int to, Vec3& left, Vec3& right) const {
        const Poly& p = polys_[static_cast<size_t>(from)];
        for (int i = 0; i < p.n; ++i)
            if (p.next[static_cast<size_t>(i)] == to) {
                left = vert(from, i);
                right = vert(from, (i + 1) % p.n);
                return true;
            }
        return false;
    }

    // For neighbours only: findPath() passes a link taken from next, so portal() finds the edge.
    Vec3 edgeMid(int from, int to) const {
        Vec3 l{}, r{};
        portal(from, to, l, r);
        return (l + r) * 0.5f;
    }

    // A* from polygon to polygon, entering each at the middle of the edge crossed. When the goal
    // cannot be reached, the path to the polygon nearest it.
    std::vector<int> findPath(int start, int goal, Vec3 from, Vec3 to) const {
        if (start == goal) return {start};
        const size_t n = polys_.size();
        std::vector<float> cost(n, FLT_MAX), total(n, FLT_MAX);
        std::vector<int> parent(n, -1);
        std::vector<Vec3> at(n);
        std::vector<char> closed(n, 0);
        using Entry = std::pair<float, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        cost[static_cast<size_t>(start)] = 0;
        at[static_cast<size_t>(start)] = from;
        const float h0 = (from - to).length() * kHeuristicScale;
        total[static_cast<size_t>(start)] = h0;
        open.push({h0, start});
        // The polygon whose entry point is nearest the goal so far. It starts as the start
        // polygon, so there is a path of at least one polygon even when nothing can be reached.
        int last = start;
        float lastHeuristic = h0;
        while (!open.empty()) {
            const auto [f, cur] = open.top();
            open.pop();
            const auto c = static_cast<size_t>(cur);
            // The queue cannot lower an entry's cost, so a better route pushes a second entry; the
            // outdated one is recognised here and dropped.
            if (closed[c] || f > total[c]) continue;
            closed[c] = 1;
            if (cur == goal) {
                last = goal;
                break;
            }
            const Poly& p = polys_[c];
            for (int i = 0; i < p.n; ++i) {
                const int nb = p.next[static_cast<size_t>(i)];
                if (nb < 0 || closed[static_cast<size_t>(nb)]) continue;
                const Vec3 mid = edgeMid(cur, nb);
                float g = cost[c] + (mid - at[c]).length();
                float h = (mid - to).length() * kHeuristicScale;
                // The last leg inside the goal is added to the real cost and the estimate drops to
                // zero, so ways in through different edges compare by their full length.
                if (nb == goal) g += (to - mid).length(), h = 0;
                const auto b = static_cast<size_t>(nb);
                if (g + h >= total[b]) continue;
                cost[b] = g, total[b] = g + h, parent[b] = cur, at[b] = mid;
                open.push({g + h, nb});
                if (h < lastHeuristic) lastHeuristic = h, last = nb;
            }
        }
        std::vector<int> path;
        for (int p = last; p >= 0; p = parent[static_cast<size_t>(p)]) path.push_back(p);
        std::reverse(path.begin(), path.end());
        if (path.size() > kMaxPath) path.resize(kMaxPath);
        return path;
    }

    // The funnelled path's first corners ahead of the agent; whether the last one is the target.
    int findCorners(const Agent& a, std::array<Vec3, kMaxCorners>& out, bool& endsAtTarget) const {
        std::array<Vec3, kMaxCorners> pts{};
        int count = 0;
        bool reachedEnd = false;
        // Returns whether there is room for more. A point equal to the last is not stored twice,
        // but if it is the end the path still counts as finished.
        auto append = [&](Vec3 p, bool end) {
            if (count > 0 && samePoint(pts[static_cast<size_t>(count - 1)], p)) {
                if (end) reachedEnd = true;
                return count < kMaxCorners;
            }
            pts[static_cast<size_t>(count++)] = p;
            if (end) reachedEnd = true;
            return count < kMaxCorners;
        };
        const std::vector<int>& path = a.path;
        const Vec3 start = closestOnBoundary(path.front(), a.pos);
        const Vec3 end = closestOnBoundary(path.back(), a.target);
        bool room = append(start, false);
        Vec3 apex = start, left = start, right = start;
        int apexIndex = 0, leftIndex = 0, rightIndex = 0;
        const int n = static_cast<int>(path.size());
        for (int i = 0; i < n && room; ++i) {
            Vec3 l{}, r{};
            if (i + 1 < n) {
                if (!portal(path[static_cast<size_t>(i)], path[static_cast<size_t>(i + 1)], l, r)) {
                    // Two polygons in a row without a common edge: both bounds close on one point,
                    // and the funnel goes on from there.
                    l = r = closestOnBoundary(path[static_cast<size_t>(i)], end);
                } else if (i == 0) {
                    float t = 0;
                    // An agent standing on the first edge would see it as a line through the apex,
                    // with no usable left and right, so that edge is skipped.
                    if (segDistSqr2d(apex, l, r, t) < 0.001f * 0.001f) continue;
                }
            } else {
                l = r = end;
            }
            // The right bound moves only inward. If the new point is still right of the left
            // bound, or the funnel has just restarted at the apex, it is taken; otherwise the left
            // bound is a corner.
            if (area2d(apex, right, r) <= 0.0f) {
                if (samePoint(apex, right) || area2d(apex, left, r) > 0.0f) {
                    right = r, rightIndex = i;
                } else {
                    room = append(left, false);
                    apex = left, apexIndex = leftIndex;
                    right = left = apex, rightIndex = leftIndex = apexIndex;
                    // Goes back to the edge where the new apex was found; the loop's increment
                    // then resumes just after it, since later edges were judged from the old apex.
                    i = apexIndex;
                    continue;
                }
            }
            if (area2d(apex, left, l) >= 0.0f) {
                if (samePoint(apex, left) || area2d(apex, right, l) < 0.0f) {
                    left = l, leftIndex = i;
                } else {
                    room = append(right, false);
                    apex = right, apexIndex = rightIndex;
                    right = left = apex, rightIndex = leftIndex = apexIndex;
                    i = apexIndex;
                    continue;
                }
            }
        }
        if (room) append(end, true);
        // Corners the agent already stands on are passed.
        int first = 0;
        // This normally drops the start point too, which is why kMaxCorners counts it.
        while (first < count && dist2dSqr(pts[static_cast<size_t>(first)], a.pos) <= kMinTargetDist * kMinTargetDist)
            ++first;
        int m = 0;
        for (int k = first; k < count; ++k) out[static_cast<size_t>(m++)] = pts[static_cast<size_t>(k)];
        endsAtTarget = reachedEnd && m > 0 && samePoint(out[static_cast<size_t>(m - 1)], end);
        return m;
    }

    // Moves the agent toward `to` across the polygons around it, stopping at a wall, and keeps
    // its path starting from the polygon it ends on.
    void moveAlong(Agent& a, Vec3 to) {
        const int start = a.path.front();
        // Only edges that touch the circle around the move are crossed, so the search stays local:
        // for a move of 4 m, a circle of 2.001 m about its middle.
        const Vec3 mid = (a.pos + to) * 0.5f;
        const float radius = std::sqrt(dist2dSqr(a.pos, to)) * 0.5f + 0.001f;
        std::vector<int> seen{start}, parent{-1};
        Vec3 best = a.pos;
        float bestDist = FLT_MAX;
        int bestIndex = 0;
        // seen is both the queue and the record of polygons met, and grows while it is read, hence
        // the loop by index. parent runs alongside it to give the way back.
        for (size_t k = 0; k < seen.size(); ++k) {
            const int cur = seen[k];
            if (inside2d(cur, to)) {
                best = to, bestIndex = static_cast<int>(k);
                break;
            }
            const Poly& p = polys_[static_cast<size_t>(cur)];
            for (int i = 0; i < p.n; ++i) {
                const Vec3 va = vert(cur, i), vb = vert(cur, (i + 1) % p.n);
                const int nb = p.next[static_cast<size_t>(i)];
                float t = 0;
                // Until a polygon containing `to` turns up, the nearest wall point is the best
                // answer, which makes the agent slide along a wall it is pushed into.
                if (nb < 0) {
                    const float d = segDistSqr2d(to, va, vb, t);
                    if (d < bestDist) bestDist = d, best = lerp(va, vb, t), bestIndex = static_cast<int>(k);
                    continue;
                }
                if (std::find(seen.begin(), seen.end(), nb) != seen.end()) continue;
                if (segDistSqr2d(mid, va, vb, t) > radius * radius) continue;
                seen.push_back(nb);
                parent.push_back(static_cast<int>(k));
            }
        }
        // The polygons walked through, from the start to the one it ends on.
        std::vector<int> visited;
        for (int k = bestIndex; k >= 0; k = parent[static_cast<size_t>(k)])
            visited.push_back(seen[static_cast<size_t>(k)]);
        std::reverse(visited.begin(), visited.end());
        // Must come before the height lookup, which needs the path to start at the polygon the
        // agent ends on.
        mergeStart(a.path, visited);
        float h = best.y;
        if (heightAt(a.path.front(), best, h)) best.y = h;
        a.pos = best;
    }

    // The path after its start moved through `visited`: from the last polygon visited, back to
    // the furthest one the path shares, then on as before.
    static void mergeStart(std::vector<int>& path, const std::vector<int>& visited) {
        // Searches from the path's far end, so steps already walked drop out. Path {5, 7, 9} with
        // visited {5, 6, 7} becomes {7, 9}; with visited {5, 6}, a step aside, it becomes {6, 5,
        // 7, 9}, leading back first.
        int furthestPath = -1, furthestVisited = -1;
        for (int i = static_cast<int>(path.size()) - 1; i >= 0 && furthestPath < 0; --i)
            for (int j = static_cast<int>(visited.size()) - 1; j >= 0; --j)
                if (path[static_cast<size_t>(i)] == visited[static_cast<size_t>(j)]) {
                    furthestPath = i, furthestVisited = j;
                    break;
                }
        if (furthestPath < 0) return;
        std::vector<int> merged;
        for (int j = static_cast<int>(visited.size()) - 1; j >= furthestVisited; --j)
            merged.push_back(visited[static_cast<size_t>(j)]);
        merged.insert(merged.end(), path.begin() + furthestPath + 1, path.end());
        if (merged.size() > kMaxPath) merged.resize(kMaxPath);
        path = std::move(merged);
    }

    std::vector<Vec3> verts_, detailVerts_;
    std::vector<unsigned char> detailTris_;
    std::vector<Poly> polys_;
    std::vector<Agent> agents_;
    float bmin_[3] = {}, bmax_[3] = {};
    // Cells per metre, and the height difference nearestPoly() forgives.
    float quant_ = 1, climb_ = 0;
    Vec3 placementExtents_{};
};

}  // namespace

// Null, with the reason in `why`, when init() refuses the polygons. The crowd copies what it
// needs, so `polys` need not outlive this call.
std::unique_ptr<NavCrowd> makePolygonCrowd(const NavPolygons& polys, int maxAgents, float maxAgentRadius,
                                           std::string& why) {
    auto c = std::make_unique<PolygonCrowd>();
    if (!c->init(polys, maxAgents, maxAgentRadius, why)) return nullptr;
    return c;
}

}  // namespace qr
