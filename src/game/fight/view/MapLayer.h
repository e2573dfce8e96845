#pragma once
// The battlefield: the background picture of the fight's map with its animated map effects, the grid's geometry
// (where each of the 20 slots stands on the screen), and the whole-field effects of a fight: shake, zoom and the
// darkening behind the fighters. Children, back to front: the background (holding the back map effect), the
// darkening panel (2), the fighters' layer (100, added by the scene) and the front map effect (1000).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "widgets/QKPanel.h"

namespace nf {
class QKImage;
}
namespace nf::engine {
class Armature;
}

namespace nf::fight {

struct FightBeginInfo;
struct FightModeQueries;

class MapLayer final : public QKPanel {
public:
    static constexpr int kDarkZ = 2, kRoleZ = 100, kFrontEffectZ = 1000;

    /// The map of a fight; speed is the fight speed that divides the zoom and shake times.
    MapLayer(int mapId, std::function<double()> speed);

    /// The map of a fight description: by fight type, or what the mode names (campaign, north cave, west tower).
    static int GetMapID(const FightBeginInfo* info, const FightModeQueries* modes);
    /// The background picture of a map ("fightmap/mission1.jpg" when that map has none).
    static std::string backgroundOf(int mapId);

    /// The design screen's width (960 when no configuration is loaded).
    static float screenWidth();
    static engine::Size screenSize();
    /// The screen point of a slot; pets (18, 19) stand where their row puts them; anything else at (0, 0).
    static engine::Vec2 GetPosByIndex(int index, int roleId = 0);
    /// Where a ranged attacker stands for a row attack on a first target in that slot.
    static engine::Vec2 GetRowAttackPos(int targetIndex);

    /// The background picture of a map, centred on the screen.
    static std::shared_ptr<QKImage> createBackground(int mapId);
    /// A map's looping back or front effect, placed on a background of that size; null when the map has none.
    static std::shared_ptr<engine::Armature> createMapEffect(bool front, int mapId, engine::Size background);

    int mapId() const { return mapId_; }
    void AddMapEffect(bool front, int mapId);
    void Shake(float dx, float dy);
    void ZoomIn(float scale, float x, float y);
    /// The close-up on a fighter standing at p: the field scaled and moved so that p comes near the middle, never
    /// showing past the field's left, right or bottom edge.
    void zoomOnto(engine::Vec2 p, float scale);
    void ZoomOut();
    void ChangeDark(bool on);

    bool zoomingIn() const { return zoomingIn_; }
    bool isDark() const { return darkPanel_ != nullptr; }
    engine::Node* background() const { return background_.get(); }

private:
    double speed() const;

    int mapId_;
    std::function<double()> speed_;
    engine::NodePtr background_;
    bool zoomingIn_ = false, zoomingOut_ = false;
    std::shared_ptr<QKPanel> darkPanel_;
};

}  // namespace nf::fight
