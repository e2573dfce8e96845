/*
 * Draws the robbery targets held by MiningManager onto six map places and turns a tap on one into
 * a lock request. The first drawing and later ones both go through drawTargets, which gives each
 * target the place named by the manager's slot list. After a sneak, the update event hides the
 * places and plays an animation, and the new targets appear at its end or at a tap on it. A target
 * is remembered only by its number, which choose looks up in the manager's list as it stands at
 * the tap.
 */
#include "game/features/mines/LootMineralItem.h"

#include <cmath>

#include "framework/ui/QKAudio.h"
#include "game/common/GameSounds.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerHead.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/GameEnums.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/features/mines/MiningManager.h"
#include "game/features/top_up/VipRuleManager.h"
#include "game/model/MainPlayer.h"
#include "game/model/RecoverableResRecord.h"
#include "messages/mines.h"
#include "widgets/QKArmature.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::mines {
namespace {

// Places count from 1; the mine effect is flipped horizontally at places 4 to 6 and left as it is
// at 1 to 3.
constexpr int kSlots = 6, kMirroredFrom = 4;
constexpr float kHeadScale = 0.6f, kGuardScale = 0.4f;

std::string slotName(std::string_view name, int slot) { return std::string(name) + std::to_string(slot); }

/// A head of a hero template, or of the default head when the hero table has no row for it.
WidgetPtr headOf(int hero, std::optional<int> frame, float scale) {
    const int shown = data::RoleData().objectByID(hero) ? hero : LootMineralItem::kDefaultHead;
    auto node = kit::PlayerHead::create({.icon = kit::PlayerHead::heroHead(shown), .frameId = frame});
    node->setScale(scale);
    return node;
}

void putIn(QKWidget* slot, const WidgetPtr& node) {
    if (!slot) return;
    // drawTargets fills the same panels again for a new list, so without this the heads would pile
    // up.
    slot->removeAllChildren();
    slot->addChild(node);
}

}  // namespace

LootMineralItem::LootMineralItem() : BaseLayer(std::string(kLayout)) { setClassName("LootMineralItem"); }

void LootMineralItem::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // An unused place has only its panel hidden by drawTargets, not its mine picture, so the
    // pictures have to be hidden beforehand; newList does the same.
    for (int s = 1; s <= kSlots; ++s) find(slotName("kuang", s))->setVisible(false);
    find("panel_advance")->setVisible(false);
    drawTargets();
}

void LootMineralItem::registerEvents() {
    onClick("btn_qianxing", [this] {
        the<MiningManager>().requestFreshMineList();
        footsteps();
    });
    onClick("panel_advance", [this] {
        find("panel_advance")->setVisible(false);
        drawTargets();
    });
    listen(MiningManager::EVENT_UPDATE_QIANXING, [this] { newList(); });
}

void LootMineralItem::footsteps() {
    // The handle of the last footsteps is kept so that quick repeated sneaks do not sound over
    // each other.
    if (footsteps_) QKAudio::stopEffect(*footsteps_);
    footsteps_ = play_qianxing_jiaobusheng();
}

void LootMineralItem::newList() {
    for (int s = 1; s <= kSlots; ++s) {
        find(slotName("Panel_role", s))->setVisible(false);
        find(slotName("kuang", s))->setVisible(false);
    }
    // The list changes behind a one-shot animation; a tap on it shows the targets at once.
    auto* advance = find("panel_advance");
    advance->setVisible(true);
    kit::EffectPlayer::stop(*advance, "mineadvance");
    kit::EffectPlayer::play(*advance, "effect/mineadvance.xml",
                            {.at = {advance->getSize().width / 2, advance->getSize().height / 2},
                             .loop = false,
                             .name = "mineadvance",
                             .onEnd = [this] {
                                 // A hidden panel means a tap has already drawn the targets;
                                 // drawing here again would restart their effects and repeat the
                                 // sound.
                                 if (!find("panel_advance")->isVisible()) return;
                                 find("panel_advance")->setVisible(false);
                                 drawTargets();
                             }});
}

void LootMineralItem::drawTargets() {
    auto& mining = the<MiningManager>();
    const auto& targets = mining.getFreshMineListResult();
    const auto& slots = mining.getRandomPostable();
    bool shown = false;
    for (int i = 1; i <= kSlots; ++i) {
        // Target i does not stand at place i: if the first entry is 5, the first target gets
        // Panel_role5 and kuang5. The slot list must hold six entries even for fewer targets,
        // since the loop reads it before checking the target count.
        const int s = slots[std::size_t(i - 1)];
        auto* panel = find(slotName("Panel_role", s));
        auto* mine = find(slotName("kuang", s));
        if (i > int(targets.size())) {
            panel->setVisible(false);
            continue;
        }
        const auto& t = targets[std::size_t(i - 1)];
        panel->setVisible(true);
        shown = true;
        // Only the last three digits of the server id are shown, without padding: 12034 gives S34,
        // and a missing id S0.
        kit::setLabelText(kit::part(*panel, "txt_name"),
                          "S" + std::to_string(t.serverId.value_or(0) % 1000) + t.playerName.value_or(""));
        kit::setLabelText(kit::part(*panel, "txt_zhandouli"), std::to_string(t.power.value_or(0)));
        putIn(kit::part(*panel, "img_role"), headOf(t.mineIcon.value_or(0), t.mineHeadIcon, kHeadScale));
        auto* guard = kit::part(*panel, "bg_huwei");
        guard->setVisible(t.guardPlayerId.has_value());
        if (t.guardPlayerId)
            putIn(kit::part(*guard, "img_huwei"), headOf(t.guardIcon.value_or(0), t.guardHeadIcon, kGuardScale));
        if (auto* picture = dynamic_cast<QKImage*>(mine)) {
            // Mine 2 uses pictures four numbers higher: type 3 is k3.png for mine 1 and k7.png for
            // mine 2. A missing type or id counts as 1.
            const int type = t.type.value_or(1);
            picture->setTexture("ui_new/mining/k" + std::to_string(t.id.value_or(1) == 2 ? type + 4 : type) + ".png");
        }
        mine->setVisible(true);
        auto* area = kit::part(*panel, "bg_role");
        // The handler keeps the target's number i, not the place s, because choose indexes the
        // target list.
        onClick(*area, [this, i] { choose(i); });
        kit::EffectPlayer::stop(*area, "mineeffect");
        if (auto* effect = kit::EffectPlayer::play(
                *area, "effect/mineeffect.xml",
                {.at = {area->getSize().width / 2, area->getSize().height / 2}, .name = "mineeffect"}))
            if (s >= kMirroredFrom) effect->setScaleX(-1);
    }
    if (shown) play_daicaikuang();
}

void LootMineralItem::choose(int index) {
    auto& mining = the<MiningManager>();
    const auto& targets = mining.getFreshMineListResult();
    if (index < 1 || index > int(targets.size())) return;
    const auto t = targets[std::size_t(index - 1)];
    // The end time is in milliseconds and is rounded up to seconds: 1,000,500 becomes 1001, which
    // at time 900 leaves 101. A missing end time counts as 0 and so as long over.
    const double left = std::ceil(double(t.endTime.value_or(0)) / 1000) - the<model::MainPlayer>().getNowtime();
    if (left <= MiningManager::kRobbableSeconds) {
        toastMessage(data::text("Mining_Mining_Complete"));
        footsteps();
        mining.requestFreshMineList();
        return;
    }
    // The attempts left, with those regained since the counter last came; a counter not received is none.
    const auto* counter = the<model::MainPlayer>().GetChallengeTimesInfo(data::EnumRecoverableResType::MINE);
    if (!counter || counter->getLeftChallengeTimes() <= 0) {
        auto& vip = the<top_up::VipRuleManager>();
        if (vip.showMineTimesLayer()) vip.showReplyLayer(data::EnumRecoverableResType::MINE);
        return;
    }
    // The choice is recorded before the request goes out, so it is already in place when the
    // answer to the lock arrives.
    mining.setLootPlayerIndexAndMine(t.id.value_or(1), t.minePlayerId.value_or(0), index);
    mining.requestLockPlayerMine(t.minePlayerId.value_or(0), t.id.value_or(1));
}

}  // namespace nf::mines
