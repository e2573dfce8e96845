// The duel's rankings: each group's players (the top ten, then bands of ranks) and the guilds, each with the
// player's own place, the rewards of every place and the time left.
#include "game/common/AlertManager.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/hero_duel/HeroDuelIcons.h"
#include "game/features/hero_duel/HeroDuelRules.h"
#include "game/features/hero_duel/HeroDuelScreens.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"

namespace nf::hero_duel {
namespace {

// HeroListLayer is found by this path, so the registration has to use the same kPath constant that
// the constructor gives as the layer name.
ScreenRegistration<HeroListLayer> heroListLayerRegistration{std::string(HeroListLayer::kPath)};

constexpr Size kRow{754, 105};
constexpr int kTopRows = 10, kMedals = 3, kShownRewards = 2, kListDefaultHead = 77;
constexpr double kListTickMs = 1000;

// Returns a reference into the reply, or to a static empty vector when the field is absent, so
// callers can take size() without a check. The result is valid only as long as the reply it came
// from; here that is the stored personal_.
const std::vector<s2c::HeroDuelTopPlayer>& topsOf(const s2c::GET_HERO_DUEL_RANK_RESPONSE& r) {
    static const std::vector<s2c::HeroDuelTopPlayer> none;
    return r.topPlayerRanks ? *r.topPlayerRanks : none;
}

const std::vector<s2c::HeroDuelRankBand>& bandsOf(const s2c::GET_HERO_DUEL_RANK_RESPONSE& r) {
    static const std::vector<s2c::HeroDuelRankBand> none;
    return r.otherRanks ? *r.otherRanks : none;
}

/// Medal on places 1-3, the number from 4.
void drawPlace(QKWidget& row, int place) {
    auto* medal = kit::part(row, "img_shunxu");
    auto* number = kit::part(row, "txt_mc_num");
    if (medal) medal->setVisible(place <= kMedals);
    if (number) number->setVisible(place > kMedals);
    if (place <= kMedals) setPicture(medal, "ui_new/leaderboard/no" + std::to_string(place) + ".png");
    kit::setLabelText(number, std::to_string(place));
}

/// The first two rewards of a band in a row's (or the own panel's) slots "img_bg_3" and "img_bg_4".
void drawRewards(BaseLayer& screen, QKWidget& holder, const std::vector<data::HeroDuelReward>* rewards) {
    for (int k = 0; k < kShownRewards; ++k) {
        const std::string n = std::to_string(k + 3);
        auto* slot = kit::part(holder, "img_bg_" + n);
        auto* count = kit::part(holder, "txt_number_" + n);
        const bool shown = rewards && std::size_t(k) < rewards->size();
        if (slot) slot->setVisible(shown);
        if (count) count->setVisible(shown);
        if (!shown || !slot) continue;
        const auto& r = (*rewards)[std::size_t(k)];
        refreshIcon(*slot, kit::part(*slot, "img_icon_1"), count, r.resType.value_or(0), r.resId.value_or(0),
                    r.number.value_or(0));
        slot->setTouchEnabled(true);
        // The reward is copied into the handler, which therefore does not depend on the table or
        // the pointer passed in.
        screen.onClick(*slot, [r] { ShowItemTipLayer(r.resId, r.resType.value_or(0)); });
    }
}

}  // namespace

HeroListLayer::HeroListLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("HeroListLayer");
    setLayerName(std::string(kPath));
}

// Hides the player's own reward slots on both panels first. refresh() fills them only when the
// player's rank has a reward band, so an unranked player keeps them hidden.
void HeroListLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (const char* panel : {"panel_geren", "panel_bp"}) {
        const std::string p = panel;
        drawRewards(*this, *find(p + ".panel_reward"), nullptr);
        if (auto* spare = findOptional(p + ".bg_2")) spare->setVisible(false);
    }
    group_ = the<HeroMeetingManager>().myGroup;
    // The manager's group may not be known yet. A value outside 1 to kGroups, such as 0, falls
    // back to group 1 so that a tab is always selected.
    if (group_ < 1 || group_ > HeroMeetingManager::kGroups) group_ = 1;
}

// Both answers are kept whole in personal_ and guild_ before refresh() runs, because the row
// callbacks read from those copies later, whenever a row is filled.
void HeroListLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("tab1", [this] { selectTop(1); });
    onClick("tab2", [this] { selectTop(2); });
    // Each handler captures its own g by value. A tap changes the tabs at once, while the rows
    // stay those of the former group until the new answer arrives.
    for (int g = 1; g <= HeroMeetingManager::kGroups; ++g)
        onClick("panel_geren.tab_" + std::to_string(g), [this, g] {
            group_ = g;
            drawGroupTabs();
            the<HeroMeetingManager>().sendPersonalRanking(g);
        });
    listen(HeroMeetingManager::GET_HERO_DUEL_RANK_RESPONSE, [this](const s2c::GET_HERO_DUEL_RANK_RESPONSE& reply) {
        personal_ = reply;
        refresh();
    });
    listen(HeroMeetingManager::GET_HERO_DUEL_GUILD_RANK_RESPONSE,
           [this](const s2c::GET_HERO_DUEL_GUILD_RANK_RESPONSE& reply) {
               guild_ = reply;
               refresh();
           });
    selectTop(1);  // once the tabs are bound
}

void HeroListLayer::onShow() {
    BaseLayer::onShow();
    // The img_sz mark follows group_ as it stands when the screen is shown. drawGroupTabs does not
    // touch it, so tapping another group's tab does not move the mark.
    for (int g = 1; g <= HeroMeetingManager::kGroups; ++g)
        find("panel_geren.tab_" + std::to_string(g) + ".img_sz")->setVisible(g == group_);
    drawGroupTabs();
}

// The chosen group gets the picture with the "h" suffix and stops taking taps, so the same group
// is not requested twice in a row: with group 2 chosen, tab 2 uses tab_2h.png and the others
// tab_1.png and so on.
void HeroListLayer::drawGroupTabs() {
    for (int g = 1; g <= HeroMeetingManager::kGroups; ++g) {
        auto* tab = find<QKButton>("panel_geren.tab_" + std::to_string(g));
        tab->setTextureNormal("ui_new/hero/tab_" + std::to_string(g) + (g == group_ ? "h" : "") + ".png");
        tab->setTouchEnabled(g != group_);
    }
}

// Switches between the personal panel (1) and the guild panel (2) and records the choice in top_,
// which decides the half of the screen that refresh() fills. The guild ranking is requested on
// each switch to tab 2; the personal one is not requested here, since HeroMainLayer asks for it
// before opening the screen and the group tabs ask again.
void HeroListLayer::selectTop(int tab) {
    top_ = tab;
    auto* personal = find<QKButton>("tab1");
    auto* guild = find<QKButton>("tab2");
    personal->setTextureNormal(tab == 1 ? "ui_new/hero/tab_grphh.png" : "ui_new/hero/tab_grph.png");
    guild->setTextureNormal(tab == 2 ? "ui_new/hero/tab_bpphh.png" : "ui_new/hero/tab_bpph.png");
    personal->setTouchEnabled(tab != 1);
    guild->setTouchEnabled(tab != 2);
    find("panel_geren")->setVisible(tab == 1);
    find("panel_bp")->setVisible(tab == 2);
    if (tab == 2) the<HeroMeetingManager>().sendFactionRanking();
}

// Single places come first and bands of ranks after them: 10 top players and 5 bands make 15 rows.
// fillPersonal splits the index at the same point, so the two must change together.
int HeroListLayer::personalRows() const { return int(topsOf(personal_).size() + bandsOf(personal_).size()); }

// Draws the tab named by top_ from the stored answers. On a tab's first refresh it loads the
// reward table, builds the list and draws the player's own place; later refreshes only pass the
// list a new row count, so choosing another group leaves the player's own place as first drawn.
void HeroListLayer::refresh() {
    // The timer is created once, however many answers arrive, so only one countdown runs. It
    // begins with the first answer and not when the screen opens.
    if (!timer_) timer_ = addTimer(kListTickMs, Timers::kForever, nullptr, [this](double) { drawTimeLeft(); });
    if (top_ == 1) {
        if (!personalList_) {
            // The table is loaded before the list exists because fillPersonal looks up each row's
            // rewards in it.
            personalGroups_ = data::HeroDuelRewardData().bandRewards(HeroMeetingManager::HeroPersonalRankingReward);
            personalList_ = kit::RowList(*find("panel_geren.panel_list"), *find("panel_geren.bg_1"),
                                         [this](QKWidget& row, int i) { fillPersonal(row, i); });
            const int rank = personal_.myRank.value_or(0);
            kit::setLabelText(find("panel_geren.panel_wdpm.txt_jifennum"),
                              std::to_string(personal_.myScore.value_or(0)));
            if (rank != 0) {
                kit::setLabelText(find("panel_geren.panel_wdpm.txt_listnum"), std::to_string(rank));
                // topRowBand gives an index into personalGroups_ or nothing. Without a band, a
                // null pointer makes drawRewards hide the slots.
                const auto band = topRowBand(personalGroups_, rank);
                drawRewards(*this, *find("panel_geren.panel_reward"), band ? &personalGroups_[*band] : nullptr);
            } else {
                kit::setLabelText(find("panel_geren.panel_wdpm.txt_listnum"), data::text("houshanRank_rank"));
            }
        }
        personalList_.setCount(personalRows());
    } else {
        if (!guildList_) {
            guildGroups_ = data::HeroDuelRewardData().bandRewards(HeroMeetingManager::HeroFactionRankingReward);
            guildList_ = kit::RowList(*find("panel_bp.panel_list"), *find("panel_bp.bg_1"),
                                      [this](QKWidget& row, int i) { fillGuild(row, i); });
            const int rank = guild_.myGuildRank.value_or(0);
            kit::setLabelText(find("panel_bp.panel_wdpm.txt_jifennum"),
                              std::to_string(guild_.myGuildScore.value_or(0)));
            kit::setLabelText(find("panel_bp.panel_wdpm.txt_listnum"),
                              rank == 0 ? data::text("houshanRank_rank") : std::to_string(rank));
            // Guild rewards go by place, one entry for each, so rank 3 takes entry 2. A rank of 0,
            // one beyond kTopRows or one past the end of the table leaves the slots hidden, as
            // initUI set them.
            if (rank >= 1 && rank <= kTopRows && std::size_t(rank) <= guildGroups_.size())
                drawRewards(*this, *find("panel_bp.panel_reward"), &guildGroups_[std::size_t(rank - 1)]);
        }
        guildList_.setCount(guildRows());
    }
}

// Writes the same text to both panels, so the hidden one is already right when the player
// switches. The end time is read from the manager on each tick, so a changed value shows up with
// the next one.
void HeroListLayer::drawTimeLeft() {
    const std::string text = timeLeftText(the<HeroMeetingManager>().endTime - the<model::MainPlayer>().getNowtime());
    kit::setLabelText(find("panel_geren.txt_time"), text);
    kit::setLabelText(find("panel_bp.txt_time"), text);
}

// Fills either a single player's place or a band of ranks. The index runs through the top players
// first and goes on into the bands: with 10 top players, row 9 is place 10 and row 12 is band 2.
void HeroListLayer::fillPersonal(QKWidget& row, int index) {
    const auto& tops = topsOf(personal_);
    const int place = index + 1;
    const bool top = std::size_t(index) < tops.size();
    // These widgets belong to a single player only. They are switched on as well as off, so a row
    // that showed a band before can show a player again.
    for (const char* name : {"img_di", "txt_jf", "txt_zl", "txt_bpname"})
        if (auto* w = kit::part(row, name)) w->setVisible(top);
    std::optional<std::size_t> band;
    if (top) {
        drawPlace(row, place);
        const auto& p = tops[std::size_t(index)];
        // An unknown icon id falls back to the kListDefaultHead row. If that is missing too, the
        // head keeps its picture.
        const auto* hero = data::RoleData().objectByID(p.useIcon.value_or(0));
        if (!hero) hero = data::RoleData().objectByID(kListDefaultHead);
        if (auto* head = kit::part(row, "icon_head")) {
            if (hero) setPicture(head, hero->getIconPath());
            kit::addFrameImg(*head, personal_.headPicFrame);
        }
        kit::setLabelText(kit::part(row, "txt_level"), std::to_string(p.playerLevel.value_or(0)) + "d");
        kit::setLabelText(kit::part(row, "txt_name"), p.playerName.value_or(""));
        kit::setLabelText(kit::part(row, "txt_bp"), data::text("faction"));
        kit::setLabelText(kit::part(row, "txt_bpname"), p.guildName.value_or(""));
        kit::setLabelText(kit::part(row, "txt_jf_num"), std::to_string(p.playerScore.value_or(0)));
        kit::setLabelText(kit::part(row, "txt_zl_num"), std::to_string(p.fightPower.value_or(0)));
        band = topRowBand(personalGroups_, place);
    } else {
        // Stays in range only while the list's count equals personalRows(): the index less the top
        // players has to be below the number of bands.
        const auto& b = bandsOf(personal_)[std::size_t(index) - tops.size()];
        const int begin = b.beginRank.value_or(0), end = b.endRank.value_or(0);
        // drawPlace is not used for a band, so the medal is hidden and the number label shown here
        // by hand. The label then holds a range of ranks instead of one number.
        if (auto* medal = kit::part(row, "img_shunxu")) medal->setVisible(false);
        if (auto* number = kit::part(row, "txt_mc_num")) number->setVisible(true);
        kit::setLabelText(kit::part(row, "txt_mc_num"),
                          data::stringUtils::format(data::text("arenarewardlayer_list"), begin, end).value_or(""));
        // The name shown beside a band belongs to the player at its first rank, so begin is
        // written in front of it.
        kit::setLabelText(kit::part(row, "txt_name"),
                          data::stringUtils::format(data::text("arenaplaylistlayer_list"), begin).value_or("") + "  " +
                              b.playerName.value_or(""));
        kit::setLabelText(kit::part(row, "txt_bp"),
                          data::text("activity_min_score") + std::to_string(b.minScore.value_or(0)));
        // A band is matched to its rewards by both its ends, whereas a single place is matched by
        // its rank alone.
        band = bandRowBand(personalGroups_, begin, end);
    }
    drawRewards(*this, row, band ? &personalGroups_[*band] : nullptr);
}

void HeroListLayer::fillGuild(QKWidget& row, int index) {
    // value_or returns a copy, kept alive by the const reference until the method ends. An index
    // past its end leaves the row untouched.
    const auto& list = guild_.guildRanks.value_or(std::vector<s2c::HeroDuelGuildRank>{});
    if (std::size_t(index) >= list.size()) return;
    const auto& g = list[std::size_t(index)];
    drawPlace(row, index + 1);
    auto* banner = kit::part(row, "img_qi");
    drawBanner(banner, banner ? kit::part(*banner, "img_icon") : nullptr, g.bannerId.value_or(""));
    kit::setLabelText(kit::part(row, "txt_name"), g.serverName.value_or("") + "  " + g.guildName.value_or(""));
    kit::setLabelText(kit::part(row, "txt_bzname"), g.leaderName.value_or(""));
    kit::setLabelText(kit::part(row, "txt_lv_num"), std::to_string(g.guildLevel.value_or(0)));
    kit::setLabelText(kit::part(row, "txt_jf_num"), std::to_string(g.guildScore.value_or(0)));
    // A guild row's index is also its index in the reward table. Rows beyond the table pass null,
    // which hides their reward slots.
    drawRewards(*this, row, std::size_t(index) < guildGroups_.size() ? &guildGroups_[std::size_t(index)] : nullptr);
}

}  // namespace nf::hero_duel
