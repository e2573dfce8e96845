#pragma once
// A transition: a scene that shows the scene being left and the scene it leads to, animating between them for its
// duration, then hands over to the new scene. Flips, zooms, moves and fades use the two scenes' own transforms and
// opacity; wipes, strips and tiles draw one scene through scissors or a stencil mask over the other; the shatter
// breaks a picture of the old scene into pieces of glass.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Scene.h"

namespace nf::engine {

class RenderTexture;
class SceneStack;

enum class TransitionKind {
    Fade,
    FlipX,
    FlipY,
    FlipAngular,
    ZoomFlipX,
    ZoomFlipY,
    ZoomFlipAngular,
    PageTurn,
    ShrinkGrow,
    MoveIn,
    SlideIn,
    Split,
    RotoZoom,
    JumpZoom,
    ProgressRadialCW,
    ProgressRadialCCW,
    ProgressHorizontal,
    ProgressVertical,
    ProgressInOut,
    ProgressOutIn,
    CrossFade,
    FadeTR,
    FadeBL,
    FadeUp,
    FadeDown,
    TurnOffTiles,
    Shatter,
};

/// Which way an effect goes: the side a moving scene comes from, or the way a flip or page turns.
enum class TransitionSide { Right, Left, Up, Down };

/// The glass-shatter effect's settings; each is used only when given.
struct ShatterOptions {
    std::optional<float> minGlassSide, circleScale, pauseTime, moveSpeed, rotateSpeedAngle;
    std::optional<Color3> backColor;
    std::optional<std::string> backTextureFile, frontTexture;
};

struct TransitionOptions {
    double duration = 1;
    /// Fade: the colour passed through.
    Color3 color{0, 0, 0};
    TransitionSide side = TransitionSide::Right;
    /// Split: strips are columns instead of rows, and how many.
    bool columns = false;
    int count = 3;
    ShatterOptions shatter;
};

class Transition final : public Scene {
public:
    Transition(TransitionKind kind, ScenePtr target, TransitionOptions options);
    static std::shared_ptr<Transition> create(TransitionKind kind, ScenePtr target, TransitionOptions options = {}) {
        return std::make_shared<Transition>(kind, std::move(target), std::move(options));
    }

    bool isTransition() const override { return true; }
    TransitionKind kind() const { return kind_; }
    const TransitionOptions& options() const { return options_; }
    /// The scene it leads to.
    const ScenePtr& target() const { return in_; }
    /// The scene it leaves (set when it starts running; null when it is the first scene).
    const ScenePtr& leaving() const { return out_; }
    /// 0 at the start, 1 at the end.
    float progress() const { return progress_; }
    /// The tile effects' tiles still showing the old scene, in the transition's space.
    std::vector<Rect> tiles() const;

    static constexpr int kTileColumns = 12, kTileRows = 8;

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const Affine& parentTransform, float parentAlpha) override;

private:
    friend class SceneStack;
    void begin(SceneStack& stack, ScenePtr leaving);
    /// Advances both scenes and the effect; at the end hands over to the target.
    void advance(float dt);
    void apply(float t);
    /// Puts both scenes back as they were before the effect touched them.
    void restore();
    static bool isMasked(TransitionKind kind);
    void drawShatter(Renderer& renderer, const Affine& parent, float alpha);
    /// Draws the scene through the effect's wipe, strips or tiles.
    void drawMasked(Renderer& renderer, Scene& scene, const Affine& parent, float alpha);

    TransitionKind kind_;
    ScenePtr in_, out_;
    TransitionOptions options_;
    SceneStack* stack_ = nullptr;
    double elapsed_ = 0;
    float progress_ = 0;
    bool inFront_ = true;
    bool finished_ = false;
    std::vector<int> tileOrder_;
    // Shatter: a picture of the old scene and the pieces it breaks into.
    struct Shard {
        std::array<Vec2, 3> corners;
        Vec2 centre, velocity;
        float spin = 0;
    };
    std::shared_ptr<RenderTexture> glass_;
    std::vector<Shard> shards_;
    static constexpr float kGlassSide = 64, kGlassPause = 0.2f;
    static constexpr unsigned kTileSeed = 20240611;
};

}  // namespace nf::engine
