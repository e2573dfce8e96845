/*
 * Runs the worship screen on progress state kept in FactionManager's zhongYiState, so the figures
 * outlive the layer. Clicks record the chosen grade or box in that state and send a request; the
 * reply reaches onUpdate, which changes the state by its userdata tag and then calls
 * refreshWindow. refreshWindow rebuilds the boxes and labels from the tables and the state, then
 * either draws the bars at once or starts a timer that counts them up. playAnimWithProgress draws
 * the bars in both cases and relies on maxPlan_ and plan3_, which refreshWindow sets first.
 */
#include "game/features/guild/ZhongYiLayer.h"

#include <algorithm>
#include <array>

#include "game/common/AlertManager.h"
#include "game/common/RewardManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/DropTables.h"
#include "game/data/GuildTables.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild/GuildShared.h"
#include "game/features/guild/zyBoxPop.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::guild {
namespace {

const ScreenRegistration<ZhongYiLayer> zhongYiLayerRegistration{std::string(ZhongYiLayer::kPath)};

constexpr int kSyceeType = 4;
// Offset from the box's centre: in a box of 100 by 80 the glow stands at (50, 30).
const Vec2 kGlowAt{0, -10};

std::string boxName(int i) { return "btn_baoxiang" + std::to_string(i); }
std::string gradeName(int g) { return "btn_jibai" + std::to_string(g); }
std::string glowName(int i) { return "factionbox" + std::to_string(i); }

// Entry 0 is box 1. The pointers lead into the row's own columns, so the array is valid only as
// long as the row.
std::array<const std::string*, ZhongYiLayer::kBoxes> boxColumns(const data::WorshipPlanRow& row) {
    return {&row.box1, &row.box2, &row.box3, &row.box4, &row.box5};
}

// Any grade other than 1 or 2 takes plan3, so callers must have a valid grade already.
int planOf(const data::WorshipPlanRow& row, int grade) {
    return grade == 1 ? row.plan1 : grade == 2 ? row.plan2 : row.plan3;
}

// Null when the table has no row for the hall's present level; callers test for it.
const data::WorshipPlanRow* planRow() {
    return data::WorshipPlanConfig().getDataByLevel(the<FactionManager>().getZhongyiLevel());
}

// Grades count from 1 and rows from 0, so grade 2 reads rows[1]. Grade 0, the state before any
// grade was picked, gives null, as does a grade past the end of the list.
const data::GuildWorshipRow* gradeRow(int grade) {
    const auto rows = data::GuildWorshipConfig().getDataByLevel(the<FactionManager>().getZhongyiLevel());
    return grade >= 1 && std::size_t(grade) <= rows.size() ? rows[std::size_t(grade) - 1] : nullptr;
}

/// What a box holds, as its drop row gives it: what opening it grants.
std::optional<data::DropRecord> contentsOf(const WorshipBox& box) {
    // The box's id is a key into the drop table. A missing row gives nullopt, and callers go on
    // without a reward.
    const auto* drop = data::DropData().objectByID(box.id);
    if (!drop) return std::nullopt;
    return data::DropRecord{drop->type, drop->itemid, drop->maxamount};
}

}  // namespace

ZhongYiLayer::ZhongYiLayer() : TopBarScreen(std::string(kLayout)) { setClassName("ZhongYiLayer"); }

void ZhongYiLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Zyt_Faction,
              {data::HeadResType::FACTION_GX, data::HeadResType::COIN, data::HeadResType::SYCEE});
    for (const char* bar : {"bar_exp", "bar_exp1", "bar_exp2"})
        find<QKLoadingBar>(bar)->setDirection(LoadingBarDirection::Left);
    for (int i = 1; i <= kBoxes; ++i) {
        auto* box = find(boxName(i));
        // The glow is created once, hidden, under a name by which refreshWindow finds it and
        // switches it on and off.
        if (auto* glow = kit::EffectPlayer::play(
                *box, "effect/factionbox" + std::to_string(i) + ".xml",
                {.at = {box->getSize().width / 2 + kGlowAt.x, box->getSize().height / 2 + kGlowAt.y},
                 .behindPicture = true,
                 .name = glowName(i)}))
            glow->setVisible(false);
    }
    find("btn_jbjl")->setVisible(false);
    for (int g = 1; g <= kGrades; ++g) find("Icon_jibai" + std::to_string(g))->setVisible(false);
}

void ZhongYiLayer::registerEvents() {
    TopBarScreen::registerEvents();
    // The loop number is captured by value, because the click comes long after the loop has ended.
    for (int i = 1; i <= kBoxes; ++i) onClick(boxName(i), [this, i] { boxButtonClick(i); });
    for (int g = 1; g <= kGrades; ++g) onClick(gradeName(g), [this, g] { drinkButtonClick(g); });
    onClick("btn_help", [] { the<connection::CommonManager>().showRuleLyaer("zhongyizhi"); });
    onClick("btn_jbjl", [] { the<FactionManager>().requestWorshipRecode(); });
    listen(FactionManager::updateZhongYiLayer, [this](const WorshipUpdate& update) { onUpdate(update); });
    // The guild's level, experience and prosperity as they stand now, other members' worships counted.
    listen(FactionManager::refreshWindow, [this] { refreshWindow(); });
    // The contribution a worship gives arrives with the resources, after the hall's own update.
    listen(model::MainPlayer::ResourceUpdateNotifyBatch, [this](const auto&) { showContribution(); });
}

void ZhongYiLayer::showContribution() {
    find<QKLabel>("txt_gongxian")->setText(std::to_string(the<model::MainPlayer>().getDedication()));
}

void ZhongYiLayer::removeEvents() {
    // The timer's callbacks hold this layer, so the count stops before the events go.
    // progressValueOld stays where it was, and a later refreshWindow counts on from there unless
    // an "info" reply has levelled the two values.
    stopCountUp();
    TopBarScreen::removeEvents();
}

void ZhongYiLayer::onShow() {
    TopBarScreen::onShow();
    // What the guild was when its map opened may be old: other members worship too.
    the<FactionManager>().requestFactionInfo();
    the<FactionManager>().requestGuildStateInfo();
    // Draws at once from what the manager already holds, without waiting for the two requests
    // above; their answers redraw the window through the listeners.
    refreshWindow();
    fillGrades();
}

void ZhongYiLayer::fillGrades() {
    const auto* plan = planRow();
    for (int g = 1; g <= kGrades; ++g) {
        const auto* row = gradeRow(g);
        // A grade without a table row keeps the texts its labels already have.
        if (!row) continue;
        // The labels are found by path inside the button, such as "btn_jibai1.txt1", because the
        // three buttons share the same label names.
        const std::string button = gradeName(g) + ".";
        const auto set = [&](const char* label, const std::string& text) {
            find<QKLabel>(button + label)->setText(text);
        };
        const auto format = [](std::string_view key, int value) {
            return data::stringUtils::format(data::text(key), value).value_or("");
        };
        set("txt1", format("zhongyi_add1", row->boom));
        set("txt2", format("zhongyi_add2", row->exp));
        set("txt3", format("zhongyi_add3", row->dedication));
        set("txt_price", worshipPrice(row->money_type, row->num));
        set("txt_jibai", plan ? "+" + std::to_string(planOf(*plan, g)) : std::string());
    }
}

void ZhongYiLayer::refreshWindow() {
    auto& guild = the<FactionManager>();
    auto& state = guild.zhongYiState;
    const auto& info = guild.getFactionInfo();
    // The cost is looked up for the next level: a guild at level 4 measures its experience against
    // the entry for 5.
    const int maxExp = FactionManager::getFactionLevelUpExp(info.level + 1);
    const auto* plan = planRow();
    // Both are set before any bar is drawn, since playAnimWithProgress reads them. Without a plan
    // row they are 0, which it takes as no maximum.
    maxPlan_ = plan ? plan->max_plan : 0;
    plan3_ = plan ? plan->plan3 : 0;

    // Boxes along the normal bar, the last at its right end.
    boxDataInfo_.clear();
    // A plan may name more boxes than the layout has; the cap keeps the index into boxColumns
    // within its five entries.
    const int shown = plan ? std::min(plan->number, kBoxes) : 0;
    for (int i = 1; i <= kBoxes; ++i) {
        std::optional<WorshipBox> box;
        if (i <= shown) box = parseWorshipBox(*boxColumns(*plan)[std::size_t(i) - 1]);
        find(boxName(i))->setVisible(box.has_value());
        if (box) boxDataInfo_.push_back(*box);
    }
    // The special bar stands in its track, which the layout places by its centre; the normal bar lies over it.
    auto* track = find("bar_exp2_track");
    const auto xs = worshipBoxPositions(boxDataInfo_, track->getPositionX(), track->getContentSize().width);
    const auto& personal = guild.getPersonalInfo();
    for (std::size_t i = 0; i < boxDataInfo_.size(); ++i) {
        auto* box = find<QKButton>(boxName(int(i) + 1));
        box->setPositionX(xs[i]);
        const int point = boxDataInfo_[i].point;
        const bool reached = state.progressValue >= point;
        const auto& opened = personal.drawTreasureChests;
        // drawTreasureChests lists thresholds, not box numbers. With progress 30, thresholds 10,
        // 30 and 50 and only 10 opened, the first box is gray and dead, the second glows, and the
        // third is plain.
        const bool done = reached && std::find(opened.begin(), opened.end(), point) != opened.end();
        if (auto* glow = box->getChildByName(glowName(int(i) + 1))) glow->setVisible(reached && !done);
        box->setGrayEnabled(done);
        // A box not yet reached must stay touchable, because clicking it opens the preview of its
        // reward.
        box->setTouchEnabled(!done);
    }

    find<QKLabel>("txt_name")->setText(info.name);
    kit::setLabelText(find("txt_level"), levelLabel(info.level));
    // Only the bar is held to 0 to 100; the text after it prints the raw figures, so 150 against
    // 100 reads "150/100".
    find<QKLoadingBar>("bar_exp")->setPercent(float(std::clamp(percentOf(info.exp, maxExp), 0, 100)));
    find<QKLabel>("txt_exp")->setText(std::to_string(info.exp) + "/" + std::to_string(maxExp));
    find<QKLabel>("txt_fangrong")->setText(std::to_string(info.boom));
    showContribution();

    // 0 while the player has not worshipped, otherwise the grade chosen. Any grade dims and locks
    // all three buttons, and only the chosen one shows its icon.
    const int worshipped = personal.worship;
    for (int g = 1; g <= kGrades; ++g) {
        auto* button = find<QKButton>(gradeName(g));
        button->setOpacity(worshipped == 0 ? 255 : kDoneOpacity);
        button->setTouchEnabled(worshipped == 0);
        button->setGrayEnabled(false);
        find("Icon_jibai" + std::to_string(g))->setVisible(worshipped == g);
    }

    // A gap between the two values means progress was gained that the bars have not shown yet, so
    // they count up to it; otherwise they are drawn straight at the value.
    if (state.progressValue > state.progressValueOld) {
        countUp();
    } else {
        playAnimWithProgress(state.progressValue);
    }
    find<QKLabel>("txt_cishu")->setText(worshipped == 0 ? "1" : "0");
}

// value moves the bars alone. The text prints state.progressValue, so during a count it already
// shows the final figure while the bars are still climbing.
void ZhongYiLayer::playAnimWithProgress(int value) {
    auto& state = the<FactionManager>().zhongYiState;
    auto* special = find<QKLoadingBar>("bar_exp2");
    const bool named = !state.lastPlayerName.empty();
    const WorshipBars bars = worshipBars(value, maxPlan_, plan3_, named, special->getContentSize().width);
    find<QKLoadingBar>("bar_exp1")->setPercent(float(bars.normalPercent));
    special->setPercent(float(bars.specialPercent));
    // Writes the cap back to the shared state: 95 raised by 10 against a maximum of 100 becomes
    // 100, not 105. The test for a positive maximum keeps a missing plan from wiping the progress
    // to 0.
    if (maxPlan_ > 0) state.progressValue = std::min(state.progressValue, maxPlan_);
    find<QKLabel>("txt_jindu")->setText(std::to_string(state.progressValue) + "/" + std::to_string(maxPlan_));
    auto* marker = find("img_lastname");
    marker->setVisible(named);
    if (!named) return;
    find<QKLabel>("Label_ZhongYi_1")->setText(state.lastPlayerName);
    // markerX is measured from the special bar's start, so the track's own position is added to
    // place the marker.
    marker->setPositionX(find("bar_exp2_track")->getPositionX() + bars.markerX);
}

void ZhongYiLayer::countUp() {
    // Only one count may run. A refresh in the middle of one drops the old timer and starts again
    // from the point the bars had reached.
    stopCountUp();
    auto& state = the<FactionManager>().zhongYiState;
    // One step for each missing point: from 40 to 46 takes 6 steps of 20 ms, about 120 ms.
    // refreshWindow calls this only when progressValue is the larger, so the number is positive.
    const int steps = state.progressValue - state.progressValueOld;
    progressTimer_ = addTimer(
        kCountUpMs, steps,
        [this](double) {
            // The closing callback levels both values, so the next refreshWindow finds no gap and
            // starts no new count.
            auto& s = the<FactionManager>().zhongYiState;
            s.progressValueOld = s.progressValue;
            stopCountUp();
            playAnimWithProgress(s.progressValueOld);
        },
        [this](double) {
            auto& s = the<FactionManager>().zhongYiState;
            // Compared with the current target at every step, because playAnimWithProgress may
            // have lowered progressValue to the maximum since the steps were counted; the shown
            // value then stops there.
            if (++s.progressValueOld >= s.progressValue) s.progressValueOld = s.progressValue;
            playAnimWithProgress(s.progressValueOld);
        });
}

void ZhongYiLayer::stopCountUp() {
    // With no timer held nothing is removed, so this may be called at any time, as countUp and
    // removeEvents do.
    if (progressTimer_) the<Director>().removeTimer(*progressTimer_);
    progressTimer_.reset();
}

void ZhongYiLayer::boxButtonClick(int box) {
    // Boxes count from 1. The vector holds only the boxes of the present plan, so a number beyond
    // them is ignored.
    if (box < 1 || std::size_t(box) > boxDataInfo_.size()) return;
    auto& guild = the<FactionManager>();
    const WorshipBox& chosen = boxDataInfo_[std::size_t(box) - 1];
    // The threshold is remembered before the request, as the reply does not say which box it was
    // for and onUpdate takes it from here.
    guild.zhongYiState.selectedChest = chosen.point;
    // Meeting the threshold exactly is enough: at progress 30 a box of 30 is opened, while one of
    // 50 goes on to the preview.
    if (guild.zhongYiState.progressValue >= chosen.point) return guild.OpenWorshipBox(chosen.point);
    std::vector<data::RewardDisplay> rewards;
    if (const auto contents = contentsOf(chosen))
        if (auto reward = data::getReward(*contents)) rewards.push_back(*reward);
    auto& popup = the<AlertManager>().addLayerToQueueAndCacheByFile<zyBoxPop>(
        zyBoxPop::kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    // The popup receives its rewards before show is called. When the drop row is missing the list
    // is empty and the popup still opens.
    popup.loadData(rewards, chosen.point);
    the<AlertManager>().show();
}

void ZhongYiLayer::drinkButtonClick(int grade) {
    auto& guild = the<FactionManager>();
    const int most = guild.getWorshipMaxCount();
    // The guild's count is checked before the player's money: at a maximum of 30, a count of 30
    // already refuses the click.
    if (guild.zhongYiState.currWorshipCount >= most)
        return (void)toastMessage(data::stringUtils::format(data::text("zhongyi_text2"), most).value_or(""));
    const auto* row = gradeRow(grade);
    if (!row) return;
    auto& player = the<model::MainPlayer>();
    if (row->money_type == kCoinType && player.getCoin() < row->num)
        return (void)toastMessage(data::text("common_no_tongbi"));
    // Unlike the coin check, this one raises no toast here. A price in any other money type passes
    // both tests and goes to the server.
    if (row->money_type == kSyceeType && !player.isEnoughSycee(row->num, true)) return;
    // Kept for the reply, from which onUpdate works out the gains. Progress and resources are not
    // touched here, so a worship that gets no reply changes none of them.
    guild.zhongYiState.selectedDrink = grade;
    guild.worship(grade);
}

void ZhongYiLayer::onUpdate(const WorshipUpdate& update) {
    auto& guild = the<FactionManager>();
    auto& state = guild.zhongYiState;
    if (update.userdata == "info") {
        state.progressValue = update.secondlyProgress;
        state.lastPlayerName = update.lastPlayerName;
        state.currWorshipCount = update.worshipCount;
        // The server's figure is taken over with no gap between shown and true value, so the bars
        // jump to it instead of counting.
        state.progressValueOld = state.progressValue;
    } else if (update.userdata == "worship") {
        // selectedDrink gives null here while it is 0 or when the level has no such row; nothing
        // is added then, and no toast appears.
        if (const auto* row = gradeRow(state.selectedDrink)) {
            guild.updateDataAfterWorship(row->exp, row->boom, row->dedication, state.selectedDrink);
            // progressValueOld is left behind on purpose of the count: with 40 shown and a plan
            // value of 6, progressValue becomes 46 and refreshWindow below runs six steps.
            if (const auto* plan = planRow()) state.progressValue += planOf(*plan, state.selectedDrink);
            // Only the top grade, number kGrades, puts the player's name on the marker; lower
            // grades leave the former name.
            if (state.selectedDrink == kGrades) state.lastPlayerName = the<model::MainPlayer>().getPlayerName();
            toastMessage(data::text("zhongyi_text1"));
        }
    } else if (update.userdata == "worshipbox") {
        guild.updateDataAfterOpenWorshipBox(state.selectedChest);
        // The reply names nothing: the opened box tells what it held, as a claimed reward does.
        const auto box = std::ranges::find(boxDataInfo_, state.selectedChest, &WorshipBox::point);
        if (const auto contents = box != boxDataInfo_.end() ? contentsOf(*box) : std::nullopt)
            the<RewardManager>().setReward({*contents});
    }
    // Comes after the state changes, as it draws from them. An update with any other tag changes
    // nothing but still redraws.
    refreshWindow();
}

}  // namespace nf::guild
