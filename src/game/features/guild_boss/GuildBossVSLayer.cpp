#include "game/features/guild_boss/GuildBossVSLayer.h"

#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/GameEnums.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/features/guild_boss/GuildBossRules.h"
#include "game/features/guild_boss/GuildBossTables.h"
#include "game/features/lineup/LineupRules.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::guild_boss {
namespace {

ScreenRegistration<GuildBossVSLayer> registration{std::string(kVSPath)};

constexpr int kCells = 9;
constexpr int kNpcLevel = 100;
constexpr float kCloseArea = 100;
const Vec2 kEffectShift{-15, -40};

void setText(QKWidget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<QKLabel*>(widget)) label->setText(text);
}

std::string cell(std::string_view grid, std::string_view widget, int p) {
    return std::string(grid) + "." + std::string(widget) + std::to_string(p);
}

/// The fighter's hit points on the boss's screen: its current ones as the server keeps them, of its full ones
/// scaled by the stage; none when the boss record does not name it.
struct NpcHp {
    double current = 100, maximum = 100;
};
NpcHp npcHp(int npcId, const std::string& currentBlood) {
    NpcHp hp;
    auto& model = the<GuildBossManager>();
    const auto* stage = GuildBossManager::getStageData(model.getMianInfo().stage);
    const double k = (stage ? stage->main_coefficient : 1000) * 0.001;
    for (const auto& piece : data::split(currentBlood, ",")) {
        const auto parts = data::stringToNumberTable(piece, "_");
        if (parts.size() < 2 || !parts[0] || !parts[1] || int(*parts[0]) != npcId) continue;
        const auto full = npcFullHp(npcId);
        // The server's current hit points are taken as they come; only the full ones are scaled.
        if (full && *full * k > 0) hp = {*parts[1], *full * k};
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
    for (const char* line : {"txt_wf", "txt_wf1", "txt_sl.txt_zt1", "txt_sl.txt_zt2"}) setText(find(line), "");
    find("btn_close")->setClickAreaLength(kCloseArea);
    editor_ = kit::LineupEditor(
        *this,
        {.roleAt = [](int p) { return the<lineup::StrategyManager>().getRoleByIndex(p); },
         .roleList = {},
         .drop = lineup::dropOnMainLineup,
         .canDrag = {},
         .tap = {},
         .decorate = {},
         .redPoint = {}},
        {}, {.root = "panel_buzhen", .hasList = false, .cursorScale = 1, .cursorOffset = {-kCursorLeft, 0}});
    const auto size = getSize();
    kit::EffectPlayer::play(*this, "effect/arena_attack.xml",
                            {.at = {size.width / 2 + kEffectShift.x, size.height / 2 + kEffectShift.y},
                             .z = 50,
                             .loop = false,
                             .name = "arena_attack_anim"});
}

void GuildBossVSLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    onClick("btn_challenge", [this] {
        the<GuildBossManager>().requireAttackBoss(bossData_.npcId);
        the<AlertManager>().close(LayerTween::None);
    });
    onClick("btn_buzhen", [] { the<model::CardRoleManager>().openRoleList(false); });
    for (int p = 1; p <= kCells; ++p)
        onClick(cell("panel_buzhen1", "btn_icon", p), [this, p] {
            const auto cells = data::split(bossData_.posInfo, ",");
            const int npc = p <= int(cells.size()) ? std::atoi(cells[std::size_t(p - 1)].c_str()) : 0;
            if (const auto* row = data::NPCData().objectByID(npc))
                ShowItemTipLayer(row->role_id, int(data::EnumDropType::ROLE), 1, kNpcLevel);
        });
    listen(lineup::StrategyManager::UPDATE_STARTEGY_POS, [this](int) { showOwnGrid(); });
}

void GuildBossVSLayer::removeEvents() {
    editor_.reset();
    BaseLayer::removeEvents();
}

void GuildBossVSLayer::removeUI() {
    editor_ = {};
    BaseLayer::removeUI();
}

void GuildBossVSLayer::setBossType(int bossType) {
    auto& model = the<GuildBossManager>();
    bossData_.bossType = bossType;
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
    find("txt_sl")->setVisible(!lines.bossSide.empty());
    const char* bossLines[] = {"txt_sl.txt_zt1", "txt_sl.txt_zt2"};
    for (std::size_t i = 0; i < 2; ++i) setText(find(bossLines[i]), i < lines.bossSide.size() ? lines.bossSide[i] : "");
    const char* ownLines[] = {"txt_wf", "txt_wf1"};
    for (std::size_t i = 0; i < 2; ++i) setText(find(ownLines[i]), i < lines.ownSide.size() ? lines.ownSide[i] : "");
}

void GuildBossVSLayer::showOwnGrid() {
    editor_.refreshCells();
    auto& lineup = the<lineup::StrategyManager>();
    for (int p = 1; p <= kCells; ++p) {
        const auto hero = lineup.getRoleByIndex(p);
        auto* head = find<QKImage>(cell("panel_buzhen", "btn_icon", p) + ".img_touxiang");
        find(cell("panel_buzhen", "img_death", p))->setVisible(false);
        find(cell("panel_buzhen", "img_xuetiao", p))->setVisible(hero != nullptr);
        showBar("panel_buzhen", p, hero != nullptr);
        if (!hero) {
            kit::addLianTiEffect(*head, 0, false);
            continue;
        }
        // Own heroes face the boss and always stand at full hit points.
        head->setScaleX(-std::abs(head->getScaleX()));
        head->setShaderProgramDefault();
        find<QKButton>(cell("panel_buzhen", "btn_icon", p))
            ->setTextureNormal(data::GetColorRoadIconByQualitySmall(hero->quality));
        find<QKLoadingBar>(cell("panel_buzhen", "bar_xuetiao", p))->setPercent(100);
        kit::addLianTiEffect(*head, hero->getMaxLianTiQua(), true);
    }
    setText(find("panel_buzhen.txt_name"), the<model::MainPlayer>().getPlayerName());
    setText(find("panel_buzhen.txt_zhanli"), std::to_string(lineup.getPower()));
}

void GuildBossVSLayer::showBar(std::string_view side, int p, bool shown) {
    // The bar's track is a widget of its own beside it.
    find(cell(side, "bar_xuetiao", p))->setVisible(shown);
    if (auto* track = findOptional(cell(side, "bar_xuetiao", p) + "_track")) track->setVisible(shown);
}

void GuildBossVSLayer::showNpcGrid() {
    const auto cells = data::split(bossData_.posInfo, ",");
    const std::string blood = bossData_.bossInfo ? bossData_.bossInfo->currentBlood : "";
    for (int p = 1; p <= kCells; ++p) {
        const int npc = p <= int(cells.size()) ? std::atoi(cells[std::size_t(p - 1)].c_str()) : 0;
        const auto* npcRow = npc > 0 ? data::NPCData().objectByID(npc) : nullptr;
        const auto* role = npcRow ? data::RoleData().objectByID(npcRow->role_id) : nullptr;
        auto* button = find<QKButton>(cell("panel_buzhen1", "btn_icon", p));
        auto* head = find<QKImage>(cell("panel_buzhen1", "btn_icon", p) + ".img_touxiang");
        auto* profession = find(cell("panel_buzhen1", "panel_item", p) + ".img_zhiye");
        auto* ground = find(cell("panel_buzhen1", "img_xuetiao", p));
        const bool filled = npcRow && role;
        for (QKWidget* w : {static_cast<QKWidget*>(button), static_cast<QKWidget*>(head), profession, ground})
            w->setVisible(filled);
        find(cell("panel_buzhen1", "img_death", p))->setVisible(false);
        showBar("panel_buzhen1", p, filled);
        if (!filled) continue;
        const auto hp = npcHp(npc, blood);
        head->setTexture(role->getHeadPath());
        button->setTextureNormal(data::GetColorRoadIconByQualitySmall(role->quality));
        if (auto* image = dynamic_cast<QKImage*>(profession))
            image->setTexture("ui_new/fight/zhiye_" + role->outline + ".png");
        const bool dead = hp.current <= 0;
        find(cell("panel_buzhen1", "img_death", p))->setVisible(dead);
        if (dead)
            head->setShaderProgram("GrayShader");
        else
            head->setShaderProgramDefault();
        find<QKLoadingBar>(cell("panel_buzhen1", "bar_xuetiao", p))
            ->setPercent(float(std::max(0.0, hp.current) * 100 / hp.maximum));
    }
    setText(find("panel_buzhen1.txt_name"), bossData_.bossName);
}

}  // namespace nf::guild_boss
