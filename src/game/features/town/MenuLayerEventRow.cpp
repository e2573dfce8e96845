// The row of timed-event entries: the championship (or, on guild-war day, the guild war), then the tournaments and
// battles that can be entered now, packed from the left 105 apart in a fixed order; and the buff icon beside the
// square while the guild's red-packet bonus runs.
#include <cmath>

#include "game/common/FeatureCalls.h"
#include "game/common/TipsMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/data/ConstantTable.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild/RedPacketManager.h"
#include "game/features/guild_boss/GuildBossManager.h"
#include "game/features/guild_wars/CrossGuildBattleManager.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/tournaments/MultiServerFightManager.h"
#include "game/features/town/MenuLayer.h"
#include "game/features/town/TownPlayer.h"
#include "game/features/trials/WuLinEnemyManager.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"

namespace nf::town {

namespace {

// Horizontal distance between two neighbouring entries; placeEventRow multiplies it by the number
// of shown entries to the left.
constexpr float kRowStep = 105;
constexpr int kChampionshipLevel = lineup::ZhengbaManager::kOpenLevel;
constexpr int kGuildWarState = 3, kFriday = 5;  // days counted from Sunday 0
// 19:30 as a second of the day, 70200. The comparison is strict, so the entry is gone from
// 19:30:00 on.
constexpr int kGuildWarEnds = 19 * 3600 + 30 * 60;
// Both ends of this range and the next are inclusive. They start at 1, so the 0 that stageOf gives
// without a manager always hides the entry.
constexpr int kKfFirst = 1, kKfLast = 8;
constexpr int kCrossGuildFirst = 1, kCrossGuildLast = 3;
constexpr int kWuLinEnemyFunction = 2219, kBiaoCheFunction = 2220;

// A function without a configured open level counts as level 0, so its level check holds nobody
// back.
int openLevel(int function) { return data::FunctionOpenConfigure().getOpenLevel(function).value_or(0); }

// The stage of a timed event whose manager the game has; closed (0) without one.
template <class M>
int stageOf() {
    const auto* manager = Game::current().find<M>();
    return manager ? manager->getActivityState() : 0;
}

// The guild boss shows to a guild of its level while its switch is on and its fight runs.
bool guildBossOpen() {
    using guild_boss::GuildBossManager;
    const auto* faction = Game::current().find<guild::FactionManager>();
    const auto* boss = Game::current().find<GuildBossManager>();
    // The order matters: each test guards the pointer used after it, and the return below reads
    // factionInfo without checking again.
    if (!faction || !faction->factionInfo || !boss || !boss->getServerSwitch()) return false;
    return faction->factionInfo->level >= data::ConstantData().getValue("GuildBoss.OpenLevel") &&
           boss->getActivityState() == GuildBossManager::ActivityState_3;
}

// What a tap on one of the row's copies opens.
void openCopy(std::string_view name) {
    // Names are matched one by one and whatever is left opens the guild boss, so a new entry in
    // kClones needs its own line here or its tap lands there.
    if (name == "kingWarBtn") return the<tournaments::KingOfWarManager>().openMainLayer();
    if (name == "btn_wulinenemy") return the<trials::WuLinEnemyManager>().openMainLayer();
    if (name == "btn_biaoche") return the<escort::BiaoCheManager>().openMainLayer();
    the<guild_boss::GuildBossManager>().openMainLayer();
}

// The row's clones of the cross-guild button: their names and pictures.
struct Clone {
    // The views point at string literals in kClones, which live as long as the program; the tap
    // handlers rely on that.
    std::string_view name, picture;
};
constexpr Clone kClones[] = {
    {"kingWarBtn", "ui_new/home/main_kingw.png"},
    {"btn_wulinenemy", "ui_new/home/btn_wlgdentrance.png"},
    {"btn_biaoche", "ui_new/home/main_bxtx_btn.png"},
    {"btn_guildBoss", "ui_new/home/main_ywc.png"},
};

}  // namespace

// Shifts the server time, in seconds, to the server's local clock and splits it into day and
// second of day. Division and remainder round toward zero, so the split holds for local times from
// 1970 on.
bool guildWarEntryOpen(int activityState, double serverTime) {
    if (activityState != kGuildWarState) return false;
    const auto local = static_cast<long long>(std::floor(serverTime + data::kServerZoneOffset));
    const long long day = local / 86400;
    // Day 0 gives 4, Thursday, and day 1 gives 5, which is kFriday; day 3 gives 7 % 7 = 0, Sunday.
    const int weekday = static_cast<int>((day + 4) % 7);  // 1970-01-01 was a Thursday
    const long long secondOfDay = local % 86400;
    // 19:29:59 is 70199 and becomes 70140, still below kGuildWarEnds. As that limit is a whole
    // minute, the rounding doesn't change the answer; it would with a limit that had seconds.
    const long long minuteStart = secondOfDay - secondOfDay % 60;  // seconds do not count
    return weekday == kFriday && minuteStart < kGuildWarEnds;
}

// Gives each slot the x that follows the entries shown before it; a hidden slot gets an x too but
// takes no room. With the anchor at x 100 and only the championship and king war shown, kfFight,
// crossGuild and kingWar all get 205, and wuLinEnemy, biaoChe and the guild boss get 310. With the
// championship hidden, the first shown entry stands on the anchor itself.
EventRowPlaces placeEventRow(const EventRowShown& shown, Vec2 championship) {
    EventRowPlaces places;
    int before = shown.championship ? 1 : 0;
    // The order here must follow the ActivityBtn values, since slot - 1 indexes both this array
    // and slotX, and biaoChe serves as the slot count.
    const bool slots[ActivityBtn::biaoChe] = {shown.kfFight, shown.crossGuild, shown.kingWar, shown.wuLinEnemy,
                                              shown.biaoChe};
    for (int slot = ActivityBtn::kfFight; slot <= ActivityBtn::biaoChe; ++slot) {
        places.slotX[static_cast<std::size_t>(slot - 1)] = championship.x + kRowStep * static_cast<float>(before);
        before += slots[slot - 1] ? 1 : 0;
    }
    places.guildBoss = {championship.x + kRowStep * static_cast<float>(before), championship.y};
    return places;
}

// Returns the button if it exists already, otherwise builds it from the cross-guild button when
// the name is in kClones. Any other unknown name gives null, which refreshZhengbaBtn doesn't
// check, so the names it passes must be in the layout or in kClones.
QKWidget* MenuLayer::eventRowButton(std::string_view name) {
    if (QKWidget* made = widget(name)) return made;
    for (const Clone& clone : kClones) {
        if (clone.name != name) continue;
        auto* model = find<QKButton>("btn_crossGuildBattle");
        auto copy = std::static_pointer_cast<QKWidget>(model->clone());
        copy->setName(std::string(name));
        dynamic_cast<QKButton*>(copy.get())->setTextureNormal(std::string(clone.picture));
        // Stays hidden until refreshZhengbaBtn has decided on its visibility and place.
        copy->setVisible(false);
        model->getParent()->addChild(copy, model->getLocalZOrder());
        made_.emplace(std::string(name), copy);
        // Captures the name from kClones and not the parameter, whose text may belong to the
        // caller and be gone by the time of the tap.
        onClick(*copy, [name = clone.name] { openCopy(name); });
        return copy.get();
    }
    return nullptr;
}

// Works in three steps: collect which entries are open, compute the places from that, then apply
// both to the buttons. The places depend on every flag before them, so all flags must be set
// before placeEventRow runs.
void MenuLayer::refreshZhengbaBtn() {
    const int level = player::level();
    EventRowShown shown;
    auto* championship = dynamic_cast<QKButton*>(widget("btn_zhengbasai"));
    const int championshipStatus = askFeature<lineup::ZhengbaManager>(
        lineup::ZhengbaManager::kClosedStatus, [](auto& championship) { return championship.getActivityStatus(); });
    // Championship and guild war share one button and differ by picture. The championship wins
    // when both are open, but a player below its level can still get the guild war, which has no
    // level check here.
    if (championshipStatus != lineup::ZhengbaManager::kClosedStatus && level >= kChampionshipLevel) {
        shown.championship = true;
        championship->setTextureNormal("ui_new/home/main_wldh_btn.png");
    } else if (const auto war = askFeature<guild_wars::FactionFightManager>(
                   std::optional<int>{}, [](auto& guildWar) { return guildWar.getActivityState(); });
               guildWarEntryOpen(war.value_or(0), player::now())) {
        shown.championship = true;
        championship->setTextureNormal("ui_new/home/main_bpzf_btn.png");
    }
    const int kf = stageOf<tournaments::MultiServerFightManager>();
    shown.kfFight = kf >= kKfFirst && kf <= kKfLast;
    const int crossGuild = stageOf<guild_wars::CrossGuildBattleManager>();
    shown.crossGuild = crossGuild >= kCrossGuildFirst && crossGuild <= kCrossGuildLast;
    using tournaments::KingOfWarManager;
    const int kingWar = stageOf<KingOfWarManager>();
    shown.kingWar =
        kingWar >= KingOfWarManager::ActivityState_SignUp && kingWar <= KingOfWarManager::ActivityState_Result;
    shown.wuLinEnemy = level >= openLevel(kWuLinEnemyFunction) &&
                       stageOf<trials::WuLinEnemyManager>() == trials::WuLinEnemyManager::ActivityState_1;
    using escort::BiaoCheManager;
    const int escort = stageOf<BiaoCheManager>();
    shown.biaoChe = player::switchOn(data::ServerSwitchType::BiaoCheSwitch) && level >= openLevel(kBiaoCheFunction) &&
                    (escort == BiaoCheManager::ActivityState_1 || escort == BiaoCheManager::ActivityState_2);
    shown.guildBoss = guildBossOpen();

    // The row hangs on this stored position, whether or not the championship button is visible.
    const Vec2 anchor = championshipPos_;
    const EventRowPlaces places = placeEventRow(shown, anchor);
    championship->setVisible(shown.championship);
    // Must keep the same order as the slots in placeEventRow, because slotX is read by the same
    // index.
    const std::pair<std::string_view, bool> slots[] = {{"btn_kfFight", shown.kfFight},
                                                       {"btn_crossGuildBattle", shown.crossGuild},
                                                       {"kingWarBtn", shown.kingWar},
                                                       {"btn_wulinenemy", shown.wuLinEnemy},
                                                       {"btn_biaoche", shown.biaoChe}};
    for (std::size_t i = 0; i < std::size(slots); ++i) {
        // Closed events pass through here too, so the clones are made on the first refresh and
        // merely hidden.
        QKWidget* button = eventRowButton(slots[i].first);
        button->setVisible(slots[i].second);
        button->setPositionX(places.slotX[i]);
    }
    // The king war's entry shows through its stages at every level, grey below the level it opens at.
    eventRowButton("kingWarBtn")->setGrayEnabled(level < openLevel(KingOfWarManager::kOpenFunction));
    // Handled outside the loop because the guild boss gets a full position, while the five slots
    // change only their x.
    QKWidget* boss = eventRowButton("btn_guildBoss");
    boss->setVisible(shown.guildBoss);
    boss->setPosition(places.guildBoss);
    // These two come last, once the visibility and position of every entry in the row are final.
    fitSquare();       // the square's heroes stand clear of the row
    refreshBtnList();  // the top rows make room for the row and the heroes
}

// World-space boxes of the visible entries, in row order from the left. It looks buttons up with
// widget and not eventRowButton, so it creates nothing, and clones not yet made are skipped.
std::vector<Rect> MenuLayer::shownEventRowBoxes() const {
    std::vector<Rect> boxes;
    for (std::string_view name : {"btn_zhengbasai", "btn_kfFight", "btn_crossGuildBattle"})
        if (const QKWidget* button = widget(name); button && button->isVisible())
            boxes.push_back(button->getWorldBoundingBox());
    for (const Clone& clone : kClones)
        if (const QKWidget* button = widget(clone.name); button && button->isVisible())
            boxes.push_back(button->getWorldBoundingBox());
    return boxes;
}

// Centres the icons on x -40: one stands at -40, two at -90 and 10, three at -140, -40 and 60. A
// count of 0 gives an empty list.
std::vector<Vec2> placeBuffRow(int count) {
    constexpr float kFirstX = -40, kHalfStep = 50, kStep = 100, kRowY = 200;
    std::vector<Vec2> places;
    for (int i = 0; i < count; ++i)
        places.push_back({kFirstX - static_cast<float>(count - 1) * kHalfStep + static_cast<float>(i) * kStep, kRowY});
    return places;
}

// Brings the icon in line with the bonus and returns it, or null when there is none to place. The
// icon is found by its name on the panel, so repeated calls don't stack a second effect.
QKWidget* MenuLayer::refreshRedPacketBuff() {
    constexpr std::string_view kBuffEffect = "effect_main_rp_buff";
    constexpr int kBuffZ = 10;
    constexpr Vec2 kBuffAt{-40, 220};
    // Asked first: the question may announce the bonus's end, which lays the row out again through this.
    const bool running =
        askFeature<guild::RedPacketManager>(false, [](auto& packets) { return packets.IsHaveSendAttri(); });
    // Must stay after the question above: a nested run may remove the icon, and a pointer fetched
    // earlier would then dangle.
    auto* panel = find<QKWidget>("rolePanel");
    auto* icon = dynamic_cast<QKWidget*>(panel->getChildByName(kBuffEffect));
    if (!icon && running) {
        icon = kit::EffectPlayer::play(*panel, "effect/effect_main_rp_buff.xml",
                                       {.at = kBuffAt, .z = kBuffZ, .name = std::string(kBuffEffect)});
        // The effect could not be played; with no child of that name, the next refresh tries
        // again.
        if (!icon) return nullptr;
        icon->setTouchEnabled(true);
        onClick(*icon, [this] { openRedPacketTips(); });
    } else if (icon && !running) {
        // The removal may destroy the icon, so null is returned and not the old pointer.
        icon->removeFromParent();
        return nullptr;
    }
    return icon;
}

void MenuLayer::refreshBuffEffectShow() {
    std::vector<QKWidget*> icons;
    if (QKWidget* packet = refreshRedPacketBuff()) icons.push_back(packet);
    const auto places = placeBuffRow(static_cast<int>(icons.size()));
    // Overrides the position the effect was created with: a single icon moves from y 220 to y 200.
    for (std::size_t i = 0; i < icons.size(); ++i) icons[i]->setPosition(places[i]);
}

void MenuLayer::openRedPacketTips() {
    const auto* packets = Game::current().find<guild::RedPacketManager>();
    // Read at the time of the tap, not when the icon was made, so the tips follow the current
    // packet; without a manager, packet data or id the tap does nothing.
    const auto id = packets && packets->curSendData ? packets->curSendData->id : std::nullopt;
    if (!id) return;
    const std::string& title = data::textListAt("RedPacket_buff_tittle", *id);
    if (title.empty()) return;
    TipsMessage::open(title, data::textListAt("RedPacket_buff_content", *id));
}

}  // namespace nf::town
