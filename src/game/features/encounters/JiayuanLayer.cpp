/*
 * Draws the homestead's ground for its level and lays the content panel over it. initUI shows the
 * current level's objects at once; later refreshes compare the level drawn last with the manager's
 * present one, hide what went and fade in what came. Each refresh also redraws the content panel.
 */
#include "game/features/encounters/JiayuanLayer.h"

#include <algorithm>

#include "engine/ActionProperty.h"
#include "game/common/AlertManager.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/data/EncounterTables.h"
#include "game/features/encounters/JiayuanBaseLayer.h"

namespace nf::encounters {
namespace {

ScreenRegistration<JiayuanLayer> jiayuanLayerRegistration{std::string(QiyuManager::kJiayuanLayer)};

/// A new homestead: the ruined hut and the bare plot.
const std::vector<std::string> kInitPic{"img_wujian_q01", "img_wujian_q"};
constexpr std::string_view kAmbience = "effect/jiayuan_base.xml";
constexpr Vec2 kAmbienceOffset{-400, -20};
constexpr int kAmbienceZ = 90, kContentZ = 100;
constexpr float kFadeInSeconds = 0.8f;

bool among(const std::vector<std::string>& list, const std::string& name) {
    return std::ranges::find(list, name) != list.end();
}

}  // namespace

JiayuanLayer::JiayuanLayer() : BaseLayer("encounters/FamilyBg") { setClassName("JiayuanLayer"); }

std::vector<std::string> JiayuanLayer::objectsOf(int level) {
    return level >= 1 ? data::FamilyData().getShowListTableByLevel(level) : kInitPic;
}

// Going from level 4 to 5 pairs list 5 with list 4; a jump from 3 to 5 pairs list 5 with list 3,
// without the level between.
JiayuanLayer::Change JiayuanLayer::changeOf(int level, int oldLevel) {
    if (level < 1) return {kInitPic, kInitPic};
    if (level == 1) return {objectsOf(1), kInitPic};
    return {objectsOf(level), oldLevel == 0 ? kInitPic : objectsOf(oldLevel)};
}

void JiayuanLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    showList_ = objectsOf(the<QiyuManager>().getJiayuanLevel());
    for (const auto& name : showList_)
        if (!name.empty())
            if (auto* object = findOptional(name)) object->setVisible(true);
    const Size size = ui->getSize();
    kit::EffectPlayer::play(
        *ui, kAmbience,
        {.at = {size.width / 2 + kAmbienceOffset.x, size.height / 2 + kAmbienceOffset.y}, .z = kAmbienceZ});
    content_ = makeLayer<JiayuanBaseLayer>();
    content_->setLocalZOrder(kContentZ);
    addLayer(content_);
}

void JiayuanLayer::onShow() {
    refreshUI(false);
    BaseLayer::onShow();
}

void JiayuanLayer::onZhuanpanClickHandle() { content_->onZhuanpanClickHandle(); }

// The old level is stored last, because refreshDecorations still needs the level drawn before.
void JiayuanLayer::refreshUI(bool levelRose) {
    refreshDecorations();
    content_->refreshUI(levelRose);
    oldLevel_ = the<QiyuManager>().getJiayuanLevel();
}

void JiayuanLayer::refreshDecorations() {
    // The first refresh finds the ground as it was built.
    if (firstShow_) {
        // At this point oldLevel_ is still 0, so a homestead opened at level 5 would be compared
        // with the starting pictures and fade in objects that initUI has already shown.
        firstShow_ = false;
        return;
    }
    const Change change = changeOf(the<QiyuManager>().getJiayuanLevel(), oldLevel_);
    for (const auto& name : change.before)
        if (!name.empty() && !among(change.shown, name))
            if (auto* object = findOptional(name)) object->setVisible(false);
    for (const auto& name : change.shown) {
        // An object in both lists is left alone, so it neither blinks nor fades again.
        if (name.empty() || among(change.before, name)) continue;
        auto* object = findOptional(name);
        if (!object) continue;
        object->setVisible(true);
        // The object starts transparent, so that the fade has its full way to go.
        object->setOpacity(0);
        object->runAction(std::make_shared<engine::FadeIn>(kFadeInSeconds));
    }
    prevList_ = change.before;
    showList_ = change.shown;
}

}  // namespace nf::encounters
