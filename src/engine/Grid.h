#pragma once
// Grid effects: while one runs, its node (with its children) is drawn into a picture of the node's size, and that
// picture is drawn as a mesh whose points the effect moves each frame: waves, ripples, a lens, a twirl, shaking,
// flips. Points have a depth too (towards the viewer), seen in perspective from in front of the node's middle.
// When the effect ends the node is drawn as before.
#include <memory>
#include <vector>

#include "engine/Action.h"
#include "engine/Math.h"

namespace nf::engine {

class Node;
class Renderer;
class RenderTexture;

/// A point of the mesh: where it is in the node (units, y up) and its depth.
struct GridPoint {
    Vec2 at;
    float z = 0;
};

class GridSurface {
public:
    /// columns x rows cells (at least 1 x 1) over a node of the given size.
    GridSurface(int columns, int rows, Size size);
    ~GridSurface();

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    Size size() const { return size_; }
    /// Point (i, j), i across from 0 to columns, j up from 0 to rows: where it rests and where it is now.
    GridPoint original(int i, int j) const;
    GridPoint point(int i, int j) const { return points_[index(i, j)]; }
    void setPoint(int i, int j, GridPoint p) { points_[index(i, j)] = p; }
    /// Every point back to rest.
    void reset();
    /// Where a point shows in the node's plane: its depth seen from in front of the middle.
    Vec2 projected(const GridPoint& p) const;

    /// Draws the node through the mesh (the node's own transform and opacity apply).
    void draw(Renderer& renderer, Node& node, const Affine& parentTransform, float parentAlpha);

private:
    std::size_t index(int i, int j) const { return static_cast<std::size_t>(j) * (columns_ + 1) + i; }

    int columns_, rows_;
    Size size_;
    std::vector<GridPoint> points_;
    std::shared_ptr<RenderTexture> picture_;
};

/// The effects a grid action plays.
enum class GridEffect { Waves, Waves3D, Shaky3D, FlipX3D, FlipY3D, Lens3D, Ripple3D, Liquid, Twirl };

struct GridEffectOptions {
    int columns = 1, rows = 1;
    /// Waves, liquid: how many waves over the duration; ripple: too.
    int waves = 5;
    float amplitude = 40;
    /// Waves only: which way the points swing (neither: they keep still).
    bool horizontal = false, vertical = false;
    /// Shaky: how far points stray, and whether in depth too.
    int range = 5;
    bool shakeZ = false;
    /// Lens, ripple, twirl: the middle of the effect (node units) and, for lens and ripple, its reach.
    Vec2 position;
    float radius = 5;
    /// Twirl: turns over the duration.
    int twirls = 5;
    /// Flips: played backwards.
    bool reverse = false;
};

/// Plays an effect on its node for a duration.
class GridAction final : public FiniteTimeAction {
public:
    GridAction(double duration, GridEffect effect, GridEffectOptions options = {});
    void start(Node& target) override;
    void update(float t) override;
    void stop() override;
    GridEffect effect() const { return effect_; }

private:
    void shape(GridSurface& grid, float t);
    void release();

    GridEffect effect_;
    GridEffectOptions options_;
    std::shared_ptr<GridSurface> grid_;
    unsigned seed_ = 1;
};

}  // namespace nf::engine
