/*
 * Prepares a challenge in two stages: setBossType gathers the boss's record, name and formation
 * into bossData_, and onShow draws from it, so the type must be set before the layer is shown. The
 * boss's side is drawn on show only, while the own side is drawn again whenever the line-up
 * changes. The challenge button sends the stored npcId to the manager and closes the layer.
 */
#include "game/features/guild_boss/GuildBossVSLayer.h"

#include <string>
#include <vector>

#include "game/common/AlertManager.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/Texts.h"
#include "game/features/guild_boss/GuildBossRules.h"
#include "game/features/guild_boss/GuildBossTables.h"
#include "game/features/lineup/BossVersusSides.h"
#include "game/features/lineup/LineupRules.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/VersusOwnSide.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKLabel.h"

namespace nf::guild_boss {
namespace {

ScreenRegistration<GuildBossVSLayer> guildBossVSLayerRegistration{std::string(kVSPath)};

const Vec2 kEffectShift{-15, -40};

/// The fighter's hit points on the boss's screen: its current ones as the server keeps them, of its full ones
/// scaled by the stage; none when the boss record does not name it.
lineup::NpcBlood npcHp(int npcId, const std::string& currentBlood) {
    lineup::NpcBlood hp;
    auto& model = the<GuildBossManager>();
    const auto* stage = GuildBossManager::getStageData(model.getMianInfo().stage);
    // The stage's coefficient is in thousandths, and a missing stage row leaves the hit points
    // unscaled. A coefficient of 1500 turns 20000 full hit points into 30000. The scaled value
    // must be above 0, or the fighter keeps the empty default.
    const double k = (stage ? stage->main_coefficient : 1000) * 0.001;
    for (const auto& [npc, current] : currentBloodPieces(currentBlood)) {
        if (npc != npcId) continue;
        const auto full = npcFullHp(npcId);
        // The server's current hit points are taken as they come; only the full ones are scaled.
        if (full && *full * k > 0) hp = {current, *full * k};
        break;
    }
    return hp;
}

}  // namespace

GuildBossVSLayer::GuildBossVSLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("GuildBossVSLayer");
    setLayerName(std::string(kVSPath));
}

void GuildBossVSLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // Cleared here so that the layout's own texts do not show before showEffects fills them.
    for (const char* line : {"txt_wf", "txt_wf1", "txt_sl.txt_zt1", "txt_sl.txt_zt2"})
        kit::setLabelText(find(line), "");
    find("btn_close")->setClickAreaLength(kit::kCloseArea);
    editor_ = lineup::mainLineupVersusEditor(
        *this, {.root = "panel_buzhen", .cursorScale = 1, .cursorOffset = {-kCursorLeft, 0}});
    const auto size = getSize();
    // Played once, a little left of and below or above the centre according to kEffectShift, not
    // in a loop.
    kit::EffectPlayer::play(*this, "effect/arena_attack.xml",
                            {.at = {size.width / 2 + kEffectShift.x, size.height / 2 + kEffectShift.y},
                             .z = 50,
                             .loop = false,
                             .name = "arena_attack_anim"});
}

void GuildBossVSLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    onClick("btn_challenge", [this] {
        // The request is sent and the layer closed in one go, without waiting here for the
        // server's answer.
        the<GuildBossManager>().requireAttackBoss(bossData_.npcId);
        the<AlertManager>().close(LayerTween::None);
    });
    onClick("btn_buzhen", [] { the<model::CardRoleManager>().openRoleList(false); });
    // A hero moved to another cell changes the own side only, so the boss's grid is left as it is.
    listen(lineup::StrategyManager::UPDATE_STARTEGY_POS, [this](int) { showOwnGrid(); });
}

void GuildBossVSLayer::removeEvents() {
    editor_.reset();
    BaseLayer::removeEvents();
}

void GuildBossVSLayer::removeUI() {
    // The editor was set up on this layer's widgets in initUI, so it is let go before the base
    // class removes the UI.
    editor_ = {};
    BaseLayer::removeUI();
}

void GuildBossVSLayer::setBossType(int bossType) {
    auto& model = the<GuildBossManager>();
    bossData_.bossType = bossType;
    // The record is copied, so the hit points drawn later are those of this moment, whereas
    // showEffects reads the manager's records afresh.
    if (const auto* record = model.getBossInfoByType(bossType)) bossData_.bossInfo = *record;
    bossData_.npcId = bossData_.bossInfo ? bossData_.bossInfo->npcId : 0;
    bossData_.bossName = data::textListAt("GuildBoss_BossType", bossType);
    const auto* row = GuildBossManager::getBossDataByNpcid(bossData_.npcId);
    bossData_.posInfo = row ? row->formation : "";
}

void GuildBossVSLayer::onShow() {
    BaseLayer::onShow();
    showEffects();
    showOwnGrid();
    showNpcGrid();
    kit::addZhenFaIconForArmy(*find("panel_buzhen"), int(data::EnumFightStrategyType::StrategyType_PVE));
}

void GuildBossVSLayer::showEffects() {
    const auto lines = effectLines(the<GuildBossManager>().getBossInfo(), bossData_.bossType);
    // The boss-side labels are children of txt_sl and vanish with it. effectLines fills that side
    // for BossType_1 only, so other boss types never show it. Both labels of each side are written
    // every time, which clears a line left from an earlier show.
    find("txt_sl")->setVisible(!lines.bossSide.empty());
    const char* bossLines[] = {"txt_sl.txt_zt1", "txt_sl.txt_zt2"};
    for (std::size_t i = 0; i < 2; ++i)
        kit::setLabelText(find(bossLines[i]), i < lines.bossSide.size() ? lines.bossSide[i] : "");
    const char* ownLines[] = {"txt_wf", "txt_wf1"};
    for (std::size_t i = 0; i < 2; ++i)
        kit::setLabelText(find(ownLines[i]), i < lines.ownSide.size() ? lines.ownSide[i] : "");
}

void GuildBossVSLayer::showOwnGrid() {
    // Runs on show and after each line-up change, so the cells, the heroes and the power figure
    // stay in step.
    editor_.refreshCells();
    lineup::drawMainLineupAtFull(*this, "panel_buzhen");
    kit::setLabelText(find("panel_buzhen.txt_name"), the<model::MainPlayer>().getPlayerName());
    kit::setLabelText(find("panel_buzhen.txt_zhanli"), std::to_string(the<lineup::StrategyManager>().getPower()));
}

void GuildBossVSLayer::showNpcGrid() {
    const std::vector<int> npcs = lineup::formationNpcs(bossData_.posInfo);
    const std::string blood = bossData_.bossInfo ? bossData_.bossInfo->currentBlood : "";
    // The callback holds blood by reference, so it may be used only until this method returns.
    lineup::drawNpcFormation(*this, "panel_buzhen1", npcs, [&blood](int npc) { return npcHp(npc, blood); });
    kit::setLabelText(find("panel_buzhen1.txt_name"), bossData_.bossName);
}

}  // namespace nf::guild_boss
