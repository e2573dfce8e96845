/*
 * Builds the battlefield's backdrop, computes where fighters stand on it, and moves it as a camera
 * would. The constructor lays the background and then the map's optional effects behind and in
 * front. The static position functions need no layer: they derive places from the slot number and
 * the screen width, so both sides mirror each other at any width. Shakes and zooms are tagged
 * actions on the layer itself, timed by the fight's speed, and two flags keep a shake from
 * starting while a zoom runs.
 */
#include "game/fight/view/MapLayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "engine/Armature.h"
#include "engine/Assets.h"
#include "engine/Ease.h"
#include "engine/SkeletonData.h"
#include "framework/core/Game.h"
#include "game/common/GameConfig.h"
#include "game/data/BattlePetTables.h"
#include "game/data/FightShowTables.h"
#include "game/data/PlayerGuideStepTable.h"
#include "game/fight/FightManager.h"
#include "game/fight/rules/FightRecords.h"
#include "widgets/QKImage.h"

namespace nf::fight {

namespace {

// Each kind of movement has its own tag, so that a new one can stop its predecessor without
// touching other actions.
constexpr int kZoomInTag = 7101, kZoomOutTag = 7102, kShakeTag = 7103;
constexpr int kDefaultMap = 1;
constexpr std::uint8_t kDarkOpacity = 180;

// Map ids of the fight types that have a fixed map; the campaign and the two towers name theirs.
int fixedMap(int fighttype) {
    // GetMapID settles types 1, 16 and 25 before it comes here; a type without a case gets map 1.
    switch (fighttype) {
        case 2:
            return 2;
        case 3:
        case 12:
        case 15:
            return 30;
        case 5:
            return 22;
        case 8:
            return 5;
        case 9:
            return 10;
        case 18:
            return 42;
        case 24:
            return 41;
        case 28:
            return 32;
        case 30:
            return 40;
        case 34:
            return 43;
        default:
            return kDefaultMap;
    }
}

}  // namespace

MapLayer::MapLayer(int mapId, std::function<double()> speed) : mapId_(mapId), speed_(std::move(speed)) {
    setClassName("MapLayer");
    const engine::Size screen = screenSize();
    setSizeType(SizeType::Absolute);
    setContentSize(screen);
    setPosition({0, 0});
    // The background must exist before the effects: both are centred by its size, and the rear one
    // becomes its child.
    background_ = createBackground(mapId);
    addChild(background_);
    AddMapEffect(false, mapId);
    AddMapEffect(true, mapId);
}

std::string MapLayer::backgroundOf(int mapId) { return "fightmap/mission" + std::to_string(mapId) + ".jpg"; }

int MapLayer::GetMapID(const FightBeginInfo* info, const FightModeQueries* modes) {
    if (!info) return kDefaultMap;
    const int type = info->fighttype;
    // The guide fight is tested before the prologue and wins if both flags are set. In either case
    // a missing row or a map id of 0 gives map 1, without asking the mode for a map.
    if (type == 1) {
        if (info->bGuideFight) {
            const auto* row = data::PlayerGuideStepData().objectByID(data::PlayerGuideStepTable::kTutorialFight);
            return row && row->mapid != 0 ? row->mapid : kDefaultMap;
        }
        if (info->bPrologue) {
            const int mission = modes && modes->attackMissionId ? modes->attackMissionId() : 0;
            const auto* row = data::MissionPrologueData().objectByID(mission);
            return row && row->mapid != 0 ? row->mapid : kDefaultMap;
        }
    }
    if (type == 1 || type == 16 || type == 25) {
        const std::optional<int> named = modes && modes->modeMapId ? modes->modeMapId(type) : std::nullopt;
        if (named) return *named;
        // With no map named by the mode, type 1 falls back to map 1, types 16 and 25 to map 22.
        return type == 1 ? kDefaultMap : 22;
    }
    return fixedMap(type);
}

engine::Size MapLayer::screenSize() {
    // Without a game, a config or a positive width, positions are still computed, for a 960 by 640
    // screen.
    if (Game::exists())
        if (const auto* config = Game::current().find<GameConfig>(); config && config->WS.width > 0) return config->WS;
    return {960, 640};
}

float MapLayer::screenWidth() { return screenSize().width; }

// The grid: three rows of three, the front column nearest the enemy; the enemy's is the own one mirrored about the
// screen's middle. Rows stand far enough apart that a figure with its bars and buff icons stays clear of the feet of
// the row behind it, the lowest row just above the controls' bar and the highest under the order strip. Columns are
// 110 apart on a 960-wide screen and spread with a wider one, so that the grid keeps its share of the field. The
// front column rises 2 px and the middle one 1 px above the back one, so no two places of a side share a height
// and the lower figure of two is always drawn in front.
engine::Vec2 MapLayer::GetPosByIndex(int index, int roleId) {
    if (index >= 0 && index <= 17) {
        constexpr float kColumnStep = 110, kRowStep = 134, kBottomRow = 116, kBackColumn = 110, kNarrowest = 960;
        const float spread = screenWidth() / kNarrowest;
        // Both sides share one calculation, with c = 2 for the front column and r = 2 for the
        // highest row. On a 960-wide screen index 0 gives x = 110 + 220 = 330 and y = 116 + 268 +
        // 2 = 386; index 9 is its mirror at x = 630. Index 8 has c = 0 and r = 0 and stands at
        // (110, 116).
        const int i = index % 9;
        const int c = 2 - i % 3, r = 2 - i / 3;
        const float x = std::round((kBackColumn + kColumnStep * float(c)) * spread);
        const float y = kBottomRow + kRowStep * float(r) + float(c);
        return {index >= 9 ? screenWidth() - x : x, y};
    }
    // The two pet slots are the only ones that use roleId. Their place comes from the pet's row
    // and is not spread with the screen width; only 19 is mirrored. An unknown pet lands at (0,
    // 0), as does an index out of range.
    if (index == 18 || index == 19) {
        const data::BattlePetRow* pet = data::BattlePetData().objectByID(roleId);
        if (!pet) return {0, 0};
        const float x = float(pet->posX);
        return {index == 19 ? screenWidth() - x : x, float(pet->posY)};
    }
    return {0, 0};
}

// The spot for striking a whole row lies 100 px ahead of the front place of the same row on the
// opposite side. On a 960-wide screen target 1 leads to slot 9 at x = 630, hence (530, 386), and
// target 10 to slot 0, hence (430, 386). Any index outside 0 to 14 ends at the last line, ahead of
// slot 6.
engine::Vec2 MapLayer::GetRowAttackPos(int targetIndex) {
    const auto ahead = [](int slot, float dx) {
        engine::Vec2 p = GetPosByIndex(slot);
        return engine::Vec2{p.x + dx, p.y};
    };
    if (targetIndex >= 0 && targetIndex <= 2) return ahead(9, -100);
    if (targetIndex >= 3 && targetIndex <= 5) return ahead(12, -100);
    if (targetIndex >= 6 && targetIndex <= 8) return ahead(15, -100);
    if (targetIndex >= 9 && targetIndex <= 11) return ahead(0, 100);
    if (targetIndex >= 12 && targetIndex <= 14) return ahead(3, 100);
    return ahead(6, 100);
}

std::shared_ptr<QKImage> MapLayer::createBackground(int mapId) {
    const engine::Size screen = screenSize();
    auto picture = QKImage::create(backgroundOf(mapId));
    if (!picture) picture = QKImage::create(backgroundOf(kDefaultMap));
    // The last resort is an image without a picture, so that the layer still has a background node
    // to hold the rear effect.
    if (!picture) picture = QKImage::create();
    picture->setPosition({screen.width / 2, screen.height / 2});
    return picture;
}

std::shared_ptr<engine::Armature> MapLayer::createMapEffect(bool front, int mapId, engine::Size background) {
    const std::string name = "mission" + std::to_string(mapId) + (front ? "_f" : "");
    auto* cache = engine::ArmatureDataCache::current();
    // A map without this effect has no file for it: nothing to log.
    const std::string file = "fightmap/effect/" + name + ".xml";
    auto* assets = engine::Assets::current();
    if (!cache || !assets || (!assets->resolve(file) && !assets->resolve("fightmap/effect/" + name + ".json")))
        return nullptr;
    // For map 7 the front effect is the armature "mission7_f_anim" from "mission7_f.xml", the rear
    // one the same without "_f".
    if (!cache->addArmatureFromFile(file)) return nullptr;
    auto effect = engine::Armature::create(name + "_anim");
    if (!effect) return nullptr;
    if (const auto* config = Game::current().find<GameConfig>()) effect->setAnimationFps(float(config->ANIM_FPS));
    effect->playByIndex(0, 1);
    effect->setPosition({background.width / 2, background.height / 2});
    return effect;
}

void MapLayer::AddMapEffect(bool front, int mapId) {
    auto effect = createMapEffect(front, mapId, background_->getContentSize());
    if (!effect) return;
    if (front)
        addChild(effect, kFrontEffectZ);
    else
        background_->addChild(effect);
}

double MapLayer::speed() const {
    // The result is used as a divisor for durations, so a missing callback or a value of 0 or less
    // counts as normal speed.
    const double s = speed_ ? speed_() : 1;
    return s > 0 ? s : 1;
}

void MapLayer::Shake(float dx, float dy) {
    // A shake and a zoom would both drive the layer's position, so the shake gives way.
    if (zoomingIn_ || zoomingOut_) return;
    stopActionByTag(kShakeTag);
    const engine::Vec2 base = getPosition();
    // The steps take 1, 2, 1, 1, 2 and 1 units, 8 in all: 0.4 s at speed 1, 0.2 s at speed 2. They
    // cross one diagonal and then the other. Every target is absolute, so the last step lands
    // exactly on the base.
    const double t = 0.05 / speed();
    const auto to = [&](double d, float x, float y) {
        return std::make_shared<engine::MoveTo>(d, engine::Vec2{base.x + x, base.y + y});
    };
    auto shake = engine::Sequence::create(to(t, dx, dy), to(2 * t, -dx, -dy), to(t, 0, 0), to(t, -dx, dy),
                                          to(2 * t, dx, -dy), to(t, 0, 0));
    shake->setTag(kShakeTag);
    runAction(shake);
}

void MapLayer::ZoomIn(float scale, float x, float y) {
    // A stopped zoom never reaches its closing callback; the flag then stays set until the new
    // sequence clears it.
    stopActionByTag(kZoomInTag);
    stopActionByTag(kShakeTag);
    zoomingIn_ = true;
    const double d = 0.2 / speed();
    auto zoom = engine::Sequence::create(engine::Spawn::create(std::make_shared<engine::MoveTo>(d, engine::Vec2{x, y}),
                                                               std::make_shared<engine::ScaleTo>(d, scale)),
                                         std::make_shared<engine::CallFunc>([this] { zoomingIn_ = false; }));
    zoom->setTag(kZoomInTag);
    runAction(zoom);
}

void MapLayer::zoomOnto(engine::Vec2 p, float scale) {
    const engine::Size screen = screenSize();
    const double s = scale;
    // The offset is measured in scaled pixels. For p = (630, 386) and scale 1.5 on a 960 by 640
    // screen, dx = (630 - 480 + 250) * 1.5 = 600 and dy = (386 - 320 + 125) * 1.5 = 286.5.
    double dx = (p.x - screen.width / 2 + 250) * s;
    double dy = (p.y - screen.height / 2 + 125) * s;
    // dx may not exceed the width that the enlarged layer has beyond the screen: 0.5 * 960 = 480
    // in that example, so the layer moves to (-480, -286.5). The scale must be at least 1, because
    // std::clamp needs a lower bound no greater than the upper.
    dx = std::clamp(dx, 0.0, (s - 1) * screen.width);
    dy = std::max(dy, 0.0);
    ZoomIn(scale, float(-dx), float(-dy));
}

void MapLayer::ZoomOut() {
    const engine::Vec2 p = getPosition();
    // At the origin the scale returns to 1 at once, without a tween and without setting
    // zoomingOut_. This also happens after a zoomOnto whose offsets were both held at 0.
    if (p.x == 0 && p.y == 0) {
        setScale(1);
        return;
    }
    stopActionByTag(kZoomOutTag);
    stopActionByTag(kShakeTag);
    zoomingOut_ = true;
    const double d = 0.3 / speed();
    auto zoom = engine::Sequence::create(engine::Spawn::create(std::make_shared<engine::MoveTo>(d, engine::Vec2{0, 0}),
                                                               std::make_shared<engine::ScaleTo>(d, 1.0f)),
                                         std::make_shared<engine::CallFunc>([this] { zoomingOut_ = false; }));
    zoom->setTag(kZoomOutTag);
    runAction(zoom);
}

void MapLayer::ChangeDark(bool on) {
    // Asking for the present state again changes nothing, so panels never pile up.
    if (on == isDark()) return;
    if (!on) {
        darkPanel_->removeFromParent();
        darkPanel_.reset();
        return;
    }
    const engine::Size screen = screenSize();
    PanelOptions dark;
    dark.backColor = Color3{0, 0, 0};
    // As a child of the layer, the panel moves and scales with it in shakes and zooms.
    dark.size = engine::Size{2 * screen.width, 2 * screen.height};
    darkPanel_ = QKPanel::create(dark);
    darkPanel_->setBackGroundColorOpacity(kDarkOpacity);
    darkPanel_->setPosition({-300, 0});
    addChild(darkPanel_, kDarkZ);
}

}  // namespace nf::fight
