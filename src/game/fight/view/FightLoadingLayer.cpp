/*
 * Fills the screen that covers a fight while its fighters are built. initUI zeroes the bar and
 * rolls for the picture: a ranked player's card, or a guide tip when no card is drawn or its data
 * is absent. setData then starts two timers: the step timer runs the caller's work and advances
 * k_, and the bar timer moves percent_ towards the target that k_ gives. They end independently,
 * so the completion can run before the bar is full; removeEvents cancels whichever is left.
 */
#include "game/fight/view/FightLoadingLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/Director.h"
#include "framework/core/Log.h"
#include "framework/core/Random.h"
#include "game/common/AlertManager.h"
#include "game/data/FightGuideTables.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillDescription.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/arena/StarHeroManager.h"
#include "game/features/login/SaveManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::fight {

namespace {

constexpr int kCardChance = 30;            // a roll below it may show the card
constexpr int kSwitchLoadingMingRen = 43;  // the server switch of the card
constexpr int kDefaultPortrait = 77;
constexpr float kCardBarDrop = 45;

// Without a LooksRandom in the game the picks come from a generator seeded with 1, the same
// sequence in each thread.
Random& looks() {
    if (auto* r = Game::current().find<LooksRandom>()) return *r;
    static thread_local Random fallback(1);
    return fallback;
}

}  // namespace

FightLoadingLayer::FightLoadingLayer() : BaseLayer(std::string(kLayout)) { setClassName("FightLoadingLayer"); }

void FightLoadingLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    bar_ = find<QKLoadingBar>("bar_load");
    progress_ = find<QKLabel>("txt_update");
    bar_->setPercent(0);
    progress_->setText(data::stringUtils::format(data::text("fightLoadingLayer_loading"), 0).value_or(""));
    showHelpPercent();
}

void FightLoadingLayer::removeEvents() {
    auto& director = the<Director>();
    for (TimerId* id : {&timer_, &barTimer_}) {
        if (*id != 0) director.removeTimer(*id);
        *id = 0;
    }
    BaseLayer::removeEvents();
}

void FightLoadingLayer::setData(double intervalMs, int count, std::function<void()> onComplete,
                                std::function<void()> onStep) {
    auto& director = the<Director>();
    // The ids are overwritten below, so timers of an earlier call have to go first or they could
    // no longer be cancelled.
    if (timer_ != 0) director.removeTimer(timer_);
    if (barTimer_ != 0) director.removeTimer(barTimer_);
    count_ = count;
    k_ = 1;
    percent_ = 0;
    if (bar_) bar_->setPercent(0);
    barTimer_ = director.addTimer(scope(), kBarTickMs, Timers::kForever, nullptr, [this](double) { tickBar(); });
    // The callers take this screen away from within a step or the completion: nothing of it is touched after.
    timer_ = director.addTimer(
        scope(), intervalMs, std::max(1, count),
        [this, done = std::move(onComplete)](double) {
            // The last repeat has ended this timer. Its id is dropped before done runs, because
            // done may destroy the layer.
            timer_ = 0;
            if (done) done();
        },
        [this, step = std::move(onStep)](double) {
            ++k_;
            if (step) step();
        });
}

void FightLoadingLayer::tickBar() {
    // With count_ 4 the target is 34 at first (k_ is 1, a third rounded up), 67 after one step and
    // 100 after two. A count of 1 would divide by zero and 0 would turn negative, so both aim at
    // 100 straight away.
    const int target = count_ > 1 ? int(std::ceil(double(k_) / (count_ - 1) * 100)) : 100;
    // Steps of 5 can overshoot: towards 34 the value goes 30, 35 and is set back to 34 on the next
    // tick.
    if (percent_ < target)
        percent_ += kBarStep;
    else if (percent_ > target)
        percent_ = target;
    // From 67 the steps lead to 97 and then 102, so the drawn value is cut to 100; the 102 in
    // percent_ still ends the timer.
    if (bar_) bar_->setPercent(float(std::min(percent_, 100)));
    if (percent_ >= 100) {
        if (progress_) progress_->setText(data::text("fightLoadingLayer_loading_over"));
        the<Director>().removeTimer(barTimer_);
        barTimer_ = 0;
        return;
    }
    if (progress_)
        progress_->setText(data::stringUtils::format(data::text("fightLoadingLayer_loading"), percent_).value_or(""));
}

// Of 100 rolls, ranks 1 to 5 get 40, 20, 20, 10 and 10. A short ranking gives the excess to its
// last rank: roll 85 means rank 4, but 3 when size is 3.
int FightLoadingLayer::rankForRoll(int roll, int size) {
    const int rank = roll <= 40 ? 1 : roll <= 60 ? 2 : roll <= 80 ? 3 : roll <= 90 ? 4 : 5;
    return std::min(rank, std::max(size, 1));
}

int FightLoadingLayer::tipTypeOf(const TipsByType& byType, Random& roll) {
    // Rows of another kind only would keep the draw going for ever: they show no tip.
    const auto has = [&](int type) {
        const auto it = byType.find(type);
        return it != byType.end() && !it->second.empty();
    };
    if (!has(1) && !has(2) && !has(3) && !has(4)) return 0;
    // Kinds without rows are drawn again: with rows for 2 and 4 only, a 1 or 3 is thrown away and
    // the two keep equal odds.
    int type = 0;
    while (!has(type)) type = roll.range(1, 4);
    return type;
}

void FightLoadingLayer::hideCard() {
    for (const char* name : {"Panel_Loading_n", "img_bg", "img_fame"}) find(name)->setVisible(false);
}

void FightLoadingLayer::showHelpPercent() {
    const int r = looks().range(1, 100);
    auto* stars = Game::current().find<arena::StarHeroManager>();
    const int n = stars ? stars->getRankSize() : 0;
    const auto* player = Game::current().find<model::MainPlayer>();
    const bool switchOn = player && player->getServerSwitchStatue(kSwitchLoadingMingRen);
    // A roll of 29 passes, 30 does not. A rank above 0 implies that stars is set, since n stays 0
    // without it; the next line relies on that.
    const int rank = (r >= kCardChance || n <= 0 || !switchOn) ? 0 : rankForRoll(looks().range(1, 100), n);
    const auto info = rank > 0 ? stars->getRankInfo(rank) : std::nullopt;
    if (!info) {
        hideCard();
        showHelpText();
        return;
    }
    auto* bar = find("bg_bar");
    bar->setPositionY(bar->getPositionY() - kCardBarDrop);
    find("panel_tip")->setVisible(false);
    find("img_big")->setVisible(false);
    find("panel_role")->setVisible(false);
    const std::string badge = rank <= 3 ? "ui_new/leaderboard/no" + std::to_string(info->ranking) + ".png"
                                        : "ui_new/fame/img_no" + std::to_string(info->ranking) + ".png";
    find<QKImage>("Panel_Loading_n.img_paihang")->setTexture(badge);
    // The server's name is the fallback; a server found in the list is shown by number instead, so
    // id 2015 gives S15.
    std::string shown = info->serverName + " " + info->name;
    if (auto* servers = Game::current().find<login::SaveManager>())
        if (const auto* server = servers->getServerInfoByName(info->serverName))
            shown = "S" + std::to_string(server->serverId % 1000) + " " + info->name;
    find<QKLabel>("Panel_Loading_n.txt_name")->setText(shown);
    find<QKLabel>("Panel_Loading_n.txt_power")->setText(std::to_string(info->power));
    const int icon = info->useIcon.value_or(0) != 0 ? *info->useIcon : kDefaultPortrait;
    if (const data::RoleRow* row = data::RoleData().objectByID(icon))
        find<QKImage>("Panel_Loading_n.img_role")->setTexture(row->getBigImagePath());
    else
        logError("fight loading: no hero " + std::to_string(icon));
}

void FightLoadingLayer::showHelpText() {
    const auto* player = Game::current().find<model::MainPlayer>();
    const auto byType = data::FightLoadingGuide().getGuildeListByLevel(player ? player->getLevel() : 1);
    // The three panels are hidden first, so the early return shows no tip and each branch below
    // turns on just its own.
    find("panel_tip")->setVisible(false);
    find("img_big")->setVisible(false);
    find("panel_role")->setVisible(false);
    const int type = tipTypeOf(byType, looks());
    if (type == 0) return;
    const auto& rows = byType.at(type);
    // The rows cannot be empty here, because tipTypeOf returns a kind from 1 to 4 only if it has
    // some.
    const data::FightLoadingGuideRow& row = *rows[std::size_t(looks().range(1, int(rows.size())) - 1)];
    if (type == 1 || type == 2) {
        find("panel_tip")->setVisible(true);
        find<QKImage>("Img")->setTexture("ui_new/guide/" + row.img + ".jpg");
        find<QKLabel>("txt_tip")->setText(row.tip(looks().range(1, std::max(1, row.tip_num))));
    } else if (type == 4) {
        find("img_big")->setVisible(true);
        find<QKImage>("img_big")->setTexture("ui_new/guide/" + row.img + ".jpg");
    } else {
        // For this kind img holds a hero id instead of a file name, and tip1 names a picture. Text
        // that is no number becomes 0.
        setHeroLoading(std::atoi(row.img.c_str()));
        find<QKImage>("panel_role.img_name")->setTexture("ui_new/guide/" + row.tip1 + ".png");
    }
}

void FightLoadingLayer::setHeroLoading(int heroId) {
    find("panel_role")->setVisible(true);
    const data::RoleRow* hero = data::RoleData().objectByID(heroId);
    if (!hero) {
        logError("fight loading: no hero " + std::to_string(heroId));
        return;
    }
    find<QKImage>("panel_role.img_role")->setTexture(hero->getBigImagePath());
    find<QKImage>("panel_role.img_quality")->setTexture(data::GetFontByQuality(hero->quality));
    find<QKImage>("panel_role.img_professional")->setTexture("ui_new/guide/icon_zy" + hero->outline + ".png");
    find<QKLabel>("panel_role.txt_professional")->setText(hero->attr_description);
    find<QKLabel>("panel_role.txt_des")->setText(hero->description);
    const data::SkillRow* skill = data::SkillBaseData().objectByID(hero->skill);
    // The hero's own fields are already filled and stay; only the skill's fields keep what they
    // held.
    if (!skill) {
        logError("fight loading: no skill " + std::to_string(hero->skill));
        return;
    }
    find<QKImage>("panel_role.img_skill")->setTexture(skill->GetPath());
    find<QKLabel>("panel_role.txt_skill")->setText(skill->name);
    // The card tells the skill as a new hero has it, its figures at the first level.
    const auto* first = skill->GetLevelItem(1);
    // Without a first-level row the raw description is shown, its markup left in.
    find<QKLabel>("panel_role.skill_des")
        ->setText(first ? data::withoutMarkup(skill->getTichTextDes(*first, skill->description)) : skill->description);
}

}  // namespace nf::fight
