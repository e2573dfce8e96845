/*
 * Shows the fights of a battle line as far as the clock has revealed them. setFightRound picks a
 * line and refreshTeamInfoByIndex redraws it: it copies the line's progress into ended_, count_
 * and secondsLeft_, derives rows_, then draws guilds, strips and list from the store. While the
 * line runs, a one-second timer counts down and calls the same refresh when the slot is over,
 * which brings in the next fight. A second pair of timers slides long names through their boxes.
 * Both wars share this code, and war_ chooses the store, the progress source and the replay
 * manager.
 */
#include "game/features/guild_wars/FactionRecordNew.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "framework/core/Director.h"
#include "framework/core/StringUtils.h"
#include "game/common/AlertManager.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/Texts.h"
#include "game/features/guild_wars/CrossGuildBattleManager.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/guild_wars/GuildWarLook.h"
#include "game/features/guild_wars/GuildWarScreens.h"
#include "game/features/summit/PeakManager.h"
#include "game/features/tournaments/MultiServerFightManager.h"
#include "game/features/tournaments/WeekRaceManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKPanel.h"
#include "widgets/QKTableView.h"
#include "widgets/ZQEvent.h"

namespace nf::guild_wars {
namespace {

const ScreenRegistration<FactionRecordNew> factionRecordNewRegistration{std::string(kRecordPath)};
const ScreenRegistration<CrossFightRecordNew> crossFightRecordNewRegistration{std::string(kCrossRecordPath)};

constexpr float kRowWidth = 760, kRowHeight = 80, kBonusHeight = 23, kRecordScrollSlack = 2;
constexpr int kBonusRow = 1;  // the second row, from 0
constexpr int kMemberInfoKind = 3;
constexpr const char* kFightingEffect = "effect/weekFight.xml";
constexpr float kFightingScale = 0.5f;
constexpr engine::Vec2 kFightingAt{380, 40};  // the row's middle, from its foot
constexpr double kCountdownMs = 1000, kMarqueeMs = 200, kPauseMs = 2000;
// The first tick puts the names back, so they rest about two seconds at their ends and about two
// more at their starts.
constexpr int kPauseTicks = 2;
constexpr int kOverEffect = 2;  // the countdown over the fighting animation
constexpr float kMarqueeStep = 2;

/// The bonus text of a line: an error text, one per line.
std::string bonusText(int line) {
    const auto first = data::errorCode("Guild_War_Output");
    return first ? data::errorText(*first + line - 1) : std::string();
}

// Returns a pointer into the given vector, so it holds only while that vector is unchanged; null
// when the player is not in it.
const MatchMember* memberOf(const std::vector<MatchMember>& members, std::int64_t playerId) {
    const auto it = std::ranges::find(members, playerId, &MatchMember::playerId);
    return it == members.end() ? nullptr : &*it;
}

}  // namespace

LineLosers losersOf(const std::vector<LineFight>& fights, int finished) {
    LineLosers out;
    // The store can hold fights the clock has not revealed yet, so the caller says how many are
    // over. With finished at 3 and 8 fights recorded, fights 2 and 3 are counted; a finished
    // beyond the list is cut to its size.
    const int last = std::min(finished, int(fights.size()));
    for (int i = 1; i < last; ++i) {  // from fight 2: the elite fight marks slot 1 alone
        const LineFight& f = fights[std::size_t(i)];
        if (!f.winPlayerId) continue;
        if (*f.winPlayerId == f.atkPlayerId)
            out.defenders.push_back(f.defPlayerId);
        else
            out.attackers.push_back(f.atkPlayerId);
    }
    return out;
}

std::optional<Side> eliteWinnerOf(const std::vector<LineFight>& fights, bool known) {
    // Without a winner in the record no side is credited with the elite fight.
    if (!known || fights.empty() || !fights.front().winPlayerId) return std::nullopt;
    // A recorded winner other than the attacker counts as the defender.
    return *fights.front().winPlayerId == fights.front().atkPlayerId ? Side::Attacker : Side::Defender;
}

// Both wars use one layout; the class and layer names come from the war, so the two screens stay
// apart under their own names.
FactionRecordNew::FactionRecordNew(War war) : BaseLayer(std::string(kLayout)), war_(war) {
    setClassName(std::string(screensOf(war).recordClass));
    setLayerName(std::string(screensOf(war).recordPath));
}

const BattleLineStore& FactionRecordNew::store() const { return sideOf(war_).lines(); }

LineProgress FactionRecordNew::progressOf(int line) const {
    if (war_ == War::Cross) return the<CrossGuildBattleManager>().getStateByTeamIndex(line);
    return war().getStateByTeamIndex(line);
}

void FactionRecordNew::showHead(QKWidget* image, const MatchMember& member) const {
    if (!image) return;
    image->setVisible(true);
    // Across servers the head is the player's chosen hero, and another server's player has no information to show.
    const std::string icon = professionIcon(war_ == War::Cross ? member.useIcon : member.profession);
    if (!icon.empty()) setPicture(image, icon);
    kit::addFrameImg(*image, member.headPicFrame);
    // The strips and the fight rows both draw their heads through here, so this rule holds for
    // both.
    if (war_ == War::InServer) kit::addInfoListen(*image, true, kMemberInfoKind, member.playerId);
}

void FactionRecordNew::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (int side = 1; side <= 2; ++side) {
        const std::string strip = "img_huangdi" + std::to_string(side);
        for (int n = 1; n <= kStripSlots; ++n) {
            find(strip + ".img_tou" + std::to_string(n) + ".btn_jiahao")->setVisible(false);
            auto* box = find<QKPanel>(strip + ".panel_gundong" + std::to_string(n));
            box->setClippingEnabled(true);
            // The start position is stored before the marquee moves anything, since resetNames
            // returns the labels to it. The label pointers do not own their widgets.
            auto* name = inside(*box, "txt_jingy");
            names_.emplace_back(name, name->getPosition());
        }
        const std::string guild = "panel_bangpai" + std::to_string(side);
        find(guild + ".panel_buff")->setVisible(false);
        find(guild + ".panel_buff.btn_buff")->setVisible(false);
    }
    auto* area = find("panel_huadong");
    // Clones the layout's sample row and takes the sample itself out of the area, so that it does
    // not stand among the list's rows. The clones live in members because the list's factory
    // copies them whenever it makes an item.
    const auto takeOut = [area](std::string_view name) {
        auto* original = inside(*area, name);
        WidgetPtr model = original->clone();
        original->removeFromParent();
        return model;
    };
    elite_ = takeOut("panel_jingying");
    ordinary_ = takeOut("panel_putong");
    bonus_ = takeOut("txt_shengli");
    // Each row holds a copy of every model and shows one; the bonus row is lower, its model kept at the top.
    const auto make = [this]() -> WidgetPtr {
        auto item = QKPanel::create();
        item->setSize({kRowWidth, kRowHeight});
        for (const auto& model : {elite_, ordinary_, bonus_}) {
            auto copy = model->clone();
            // Its top at the row's top, whatever its anchor.
            const Size size = copy->getSize();
            const engine::Vec2 anchor = copy->getAnchorPoint();
            // For a model 23 high with its anchor at half its height, y is 80 - 0.5 * 23 = 68.5,
            // which puts its top edge at 80.
            copy->setPosition({anchor.x * size.width, kRowHeight - (1 - anchor.y) * size.height});
            item->addChild(copy);
        }
        return item;
    };
    kit::RowList::Options options;
    options.rowHeight = [](int row) { return row == kBonusRow ? kBonusHeight : kRowHeight; };
    list_ = kit::RowList(
        *area, make, {kRowWidth, kRowHeight}, [this](QKWidget& item, int index) { fillRow(item, index); }, options);
}

void FactionRecordNew::registerEvents() {
    onClick("btn_return", [this] {
        stopTimer(countdown_);
        stopMarquee();
        the<AlertManager>().closeLayer(*this);
    });
    onClick("btn_left", [this] { switchLine(-1); });
    onClick("btn_right", [this] { switchLine(+1); });
    if (auto* view = list_.view()) view->addZQListener(QKTABLEVIEW_SCROLL, [this](QKTableView&) { tableScroll(); });
}

void FactionRecordNew::removeEvents() {
    // Forgets the timer ids as well: startMarquee does nothing while marquee_ is set, so a stale
    // id would keep the names from sliding again.
    countdown_.reset();
    marquee_.reset();
    pause_.reset();
    BaseLayer::removeEvents();
}

void FactionRecordNew::setFightRound(int round) {
    line_ = 1;
    if (war_ == War::Cross) return refreshTeamInfoByIndex();
    // Set before the progress of a line is read, because the search below and the refresh both
    // depend on where the round stands.
    war().setCurrFightStartTime(round);
    if (war().getActivityState() == FactionFightManager::ActivityState_3)
        for (int l = 1; l <= kLineCount; ++l)
            if (!progressOf(l).ended) {
                line_ = l;
                break;
            }
    refreshTeamInfoByIndex();
}

void FactionRecordNew::switchLine(int step) {
    const int next = line_ + step;
    if (next < 1 || next > kLineCount) return;
    // Without this stop a running marquee would make startMarquee return early, and the new line's
    // names would begin at the old names' shifted positions.
    stopMarquee();
    line_ = next;
    refreshTeamInfoByIndex();
}

// The one place where the progress fields change together with the drawing. It is called on
// opening, on a change of line and from the countdown's own tick, so it has to work with a
// countdown already running.
void FactionRecordNew::refreshTeamInfoByIndex() {
    const LineProgress progress = progressOf(line_);
    ended_ = progress.ended;
    count_ = progress.count;
    secondsLeft_ = progress.secondsLeft;
    find("btn_left")->setVisible(line_ > 1);
    find("btn_right")->setVisible(line_ < kLineCount);
    // Settles the case in which tableScroll returns early, with no rows or no view; otherwise
    // tableScroll decides at the end of this method.
    find("img_line2")->setVisible(count_ > 3);
    const auto& fights = store().getTeamInfoByIndex(line_);
    // One row more than the fights begun, for the bonus: count_ 3 gives 4 rows, count_ 1 gives the
    // elite fight and its bonus. It is set before setCount because fillRow uses it to find the
    // running row.
    rows_ = count_ != 0 ? count_ + 1 : 0;
    drawGuilds(fights);
    drawStrips(fights);
    // The old timer goes before a new one starts, or two would count the same seconds down at
    // double speed.
    stopTimer(countdown_);
    list_.setCount(rows_);
    if (auto* view = list_.view()) {
        // An ended line is read from its first fight, while a running one is followed at its foot,
        // where the current fight stands.
        if (ended_)
            view->scrollToTop();
        else
            view->scrollToBottom();
    }
    if (!ended_) startCountdown();
    tableScroll();
    // Does nothing if the names are sliding already, so a refresh by the countdown does not
    // interrupt them. During the rest between two slides it starts them afresh.
    startMarquee();
}

// --- the list -------------------------------------------------------------------------------------------------------

void FactionRecordNew::fillRow(QKWidget& item, int index) {
    const int k = index + 1;  // rows count from 1 below
    auto* eliteRow = inside(item, "panel_jingying");
    auto* ordinaryRow = inside(item, "panel_putong");
    auto* bonusRow = inside(item, "txt_shengli");
    // An item can be drawn for another index later, so the visibility of all three models is set
    // at each drawing.
    eliteRow->setVisible(k == 1);
    ordinaryRow->setVisible(k >= 3);
    bonusRow->setVisible(k == 2);
    const auto& fights = store().getTeamInfoByIndex(line_);
    // Null when the record has fewer fights than the clock has begun; fillFight then draws a row
    // without players.
    const auto fightAt = [&fights](int n) {
        return n >= 1 && n <= int(fights.size()) ? &fights[std::size_t(n - 1)] : nullptr;
    };
    // The running fight is the last one shown: the elite fight while it is alone, above its bonus row.
    const bool runningRow = !ended_ && (k == 1 ? rows_ == 2 : k >= 3 && k == rows_);
    // The bonus takes row 2, so from row 3 on, row k shows fight k - 1. With count_ 3 the rows are
    // fight 1, bonus, fight 2 and fight 3, and row 4 is the running one.
    if (k == 1)
        fillFight(*eliteRow, fightAt(1), true, runningRow);
    else if (k == 2)
        setText(inside(*bonusRow, "txt_jiacheng"), bonusText(line_));
    else
        fillFight(*ordinaryRow, fightAt(k - 1), false, runningRow);
}

void FactionRecordNew::fillFight(QKWidget& row, const LineFight* fight, bool elite, bool running) {
    inside(row, "img_jingying")->setVisible(elite);
    auto* replay = inside(row, "btn_huifang");
    // The handler keeps the id by value instead of the fight's pointer, which leads into the store
    // and may not outlive a change there. An id of 0 means no replay, and the click does nothing.
    const std::int64_t replayId = fight ? fight->replayId : 0;
    onClick(*replay, [replayId, cross = war_ == War::Cross] {
        if (replayId == 0) return;
        if (cross)
            the<tournaments::MultiServerFightManager>().onBtnReportClick(replayId);
        else
            the<tournaments::WeekRaceManager>().requestPlayVideo(replayId);
    });
    // Hidden during the running fight, like the win and lose panels, so that its result is not
    // given away before the slot is over.
    replay->setVisible(!running);
    const auto& attackers = store().getAtkMemberInfo(line_);
    const auto& defenders = store().getDefMemberInfo(line_);
    fillHalf(*inside(row, "img_hongdi1"), fight ? memberOf(attackers, fight->atkPlayerId) : nullptr,
             fight && fight->winPlayerId == fight->atkPlayerId, running);
    fillHalf(*inside(row, "img_hongdi2"), fight ? memberOf(defenders, fight->defPlayerId) : nullptr,
             fight && fight->winPlayerId == fight->defPlayerId, running);
    // The fighting animation is made anew at each drawing, and only the running fight has one.
    kit::EffectPlayer::stop(row, kFightingEffect);
    if (running)
        kit::EffectPlayer::play(row, kFightingEffect, {.at = kFightingAt, .loop = true, .scale = kFightingScale});
    auto* time = inside(row, "txt_time");
    time->setLocalZOrder(kOverEffect);
    time->setVisible(running);
    // Writes the time for a row as it is drawn; the later seconds come from writeCountdown.
    if (running) setText(time, fmt::format("00:{:02d}", secondsLeft_));
}

// Without a member, name, frame and both result panels are hidden, and the head goes with the
// frame it sits in. With one, they are shown again, since the item may have been blank before.
void FactionRecordNew::fillHalf(QKWidget& half, const MatchMember* member, bool won, bool running) {
    auto* name = inside(half, "txt_name");
    auto* frame = inside(half, "img_tou2");
    auto* head = inside(half, "img_tou2.img_touxiang");
    auto* win = inside(half, "panel_shengli");
    auto* lose = inside(half, "panel_shibai");
    if (!member) {
        for (auto* w : {name, frame, win, lose}) w->setVisible(false);
        return;
    }
    name->setVisible(true);
    frame->setVisible(true);
    setText(name, member->name);
    showHead(head, *member);
    win->setVisible(!running && won);
    lose->setVisible(!running && !won);
}

// --- guilds and members ---------------------------------------------------------------------------------------------

void FactionRecordNew::drawGuilds(const std::vector<LineFight>& fights) {
    // The elite fight is over once a second fight has begun, hence count_ above 1; until then its
    // winner is held back even if the record has it.
    const auto winner = eliteWinnerOf(fights, ended_ || count_ > 1);
    const GuildHeader& attacker = store().attackerHeader();
    const GuildHeader& defender = store().defenderHeader();
    for (int side = 1; side <= 2; ++side) {
        const GuildHeader& header = side == 1 ? attacker : defender;
        auto* panel = find("panel_bangpai" + std::to_string(side));
        // Cleared first, so that a bonus shown for the line before does not stay on the guild that
        // lost this one.
        for (int n = 1; n <= 3; ++n) inside(*panel, "txt_zhuangtai" + std::to_string(n))->setVisible(false);
        const bool named = !header.name.empty();
        inside(*panel, "img_empty")->setVisible(!named);
        inside(*panel, "txt_name")->setVisible(named);
        inside(*panel, "img_qizhi")->setVisible(named);
        if (!named) continue;
        setText(inside(*panel, "txt_name"), header.name);
        if (war_ == War::Cross && header.peakAddition > 0) {
            // The summit bonus in hundredths of a percent; its panel stays as the layout hides it.
            const int addition = header.peakAddition;
            // A peakAddition of 250 is passed on as 2.5 and gets the percent sign here.
            setText(inside(*panel, "panel_buff.txt_num"), text::numberText(addition * 0.01) + "%");
            onClick(*inside(*panel, "panel_buff.btn_buff"),
                    [addition] { the<summit::PeakManager>().openBuffLayer0(addition); });
        }
        showBanner(inside(*panel, "img_qizhi"), inside(*panel, "img_qizhi.img_biaozhi"), header.bannerId);
        // An empty winner equals neither side, so no bonus text appears while the elite fight is
        // undecided.
        if (winner == (side == 1 ? Side::Attacker : Side::Defender)) {
            auto* bonus = inside(*panel, "txt_zhuangtai1");
            bonus->setVisible(true);
            setText(bonus, bonusText(line_));
        }
    }
    setPicture(find("img_diyi"), "ui_new/faction/fight/img_di" + std::to_string(line_) + ".png");
}

void FactionRecordNew::drawStrips(const std::vector<LineFight>& fights) {
    // count_ includes the running fight, so one less has finished: with count_ 4, three are over
    // and fights 2 and 3 can leave marks. The lower bound covers count_ 0, before the first fight.
    const int finished = ended_ ? int(fights.size()) : std::max(0, count_ - 1);
    const LineLosers losers = losersOf(fights, finished);
    drawStrip(1, store().getAtkMemberInfo(line_), losers.attackers);
    drawStrip(2, store().getDefMemberInfo(line_), losers.defenders);
    // Done after drawStrip, which marks slot 1 by the ordinary fights like the other slots. Once
    // the elite fight is decided, its result replaces that mark.
    const auto winner = eliteWinnerOf(fights, ended_ || count_ >= 2);
    if (!winner) return;
    for (int side = 1; side <= 2; ++side) {
        // If the attacker won, side 1 compares true with true and has not lost, while side 2
        // compares false with true and has.
        const bool lost = (side == 1) != (*winner == Side::Attacker);
        auto* mark = find("img_huangdi" + std::to_string(side) + ".img_tou1.img_sb");
        const auto& members = side == 1 ? store().getAtkMemberInfo(line_) : store().getDefMemberInfo(line_);
        mark->setVisible(lost && !members.empty());
    }
}

void FactionRecordNew::drawStrip(int side, const std::vector<MatchMember>& members,
                                 const std::vector<std::int64_t>& losers) {
    const std::string strip = "img_huangdi" + std::to_string(side);
    const MatchMember* elite = nullptr;
    // The first member flagged as leader is the elite; without a flag the first member stands in,
    // and an empty line leaves slot 1 blank.
    if (const auto it = std::ranges::find_if(members, &MatchMember::isLeader); it != members.end())
        elite = &*it;
    else if (!members.empty())
        elite = &members.front();
    // Slot 2 shows members[0] and slot 11 members[9], so members after the tenth have no slot of
    // their own. Slots beyond the list are blanked, as the line shown before may have filled them.
    for (int n = 1; n <= kStripSlots; ++n) {
        // Slot 1 holds the elite, slots 2 to 11 the members in order, so the elite shows twice.
        const MatchMember* member =
            n == 1 ? elite : (std::size_t(n - 2) < members.size() ? &members[std::size_t(n - 2)] : nullptr);
        auto* slot = find(strip + ".img_tou" + std::to_string(n));
        auto* head = inside(*slot, "img_touxiang");
        auto* mark = inside(*slot, "img_sb");
        auto* name = find(strip + ".panel_gundong" + std::to_string(n) + ".txt_jingy");
        if (!member) {
            for (auto* w : {head, mark, name}) w->setVisible(false);
            // The frame stands beside the head: a member drawn here on another line must not leave it behind.
            if (head) kit::addFrameImg(*head, std::nullopt, false);
            continue;
        }
        showHead(head, *member);
        name->setVisible(true);
        setText(name, member->name);
        mark->setVisible(std::ranges::find(losers, member->playerId) != losers.end());
    }
}

// --- the countdown --------------------------------------------------------------------------------------------------

void FactionRecordNew::startCountdown() {
    countdown_ = addTimer(kCountdownMs, Timers::kForever, nullptr, [this](double) { tickCountdown(); });
}

void FactionRecordNew::tickCountdown() {
    // From 3 seconds left, three ticks write 2, 1 and 0, and the fourth finds 0 and refreshes.
    writeCountdown();
    if (secondsLeft_ <= 0) {
        // The running fight's slot ran out: the next one runs, or the line has ended.
        refreshTeamInfoByIndex();
        return;
    }
    secondsLeft_ -= 1;
    writeCountdown();
}

void FactionRecordNew::writeCountdown() {
    // Before the line's first fight there is no row to write to, but the seconds still run down to
    // the refresh that can bring it in.
    if (ended_ || rows_ == 0) return;
    // With two rows the elite fight in item 0 is the running one, as the last row is its bonus;
    // with more rows it is the last item. If the list has no item there, the write is skipped.
    auto* item = list_.itemAt(rows_ == 2 ? 0 : rows_ - 1);
    if (!item) return;
    auto* row = inside(*item, rows_ == 2 ? "panel_jingying" : "panel_putong");
    // Padded to two digits: 7 seconds read 00:07.
    setText(inside(*row, "txt_time"), fmt::format("00:{:02d}", secondsLeft_));
}

// Does nothing for a timer that is not set. Clearing the id matters as much as the removal,
// because a set id is what counting() and startMarquee take for a running timer.
void FactionRecordNew::stopTimer(std::optional<int>& timer) {
    if (timer) the<Director>().removeTimer(*timer);
    timer.reset();
}

// --- the names' marquee ---------------------------------------------------------------------------------------------

void FactionRecordNew::startMarquee() {
    if (marquee_) return;
    resetNames();
    stopTimer(pause_);
    marquee_ = addTimer(kMarqueeMs, Timers::kForever, nullptr, [this](double) {
        bool moved = false;
        for (auto& [name, start] : names_) {
            auto* box = dynamic_cast<QKWidget*>(name->getParent());
            // A name stops when its right end is inside the box: at x 10, 130 wide in a box of
            // 100, it moves 20 steps of 2 to x -30, about four seconds. Names that fit are never
            // moved.
            if (!name->isVisible() || name->getPosition().x + name->getSize().width <= box->getSize().width) continue;
            name->setPosition({name->getPosition().x - kMarqueeStep, name->getPosition().y});
            moved = true;
        }
        // Shorter names wait at their ends until the longest has arrived, so that all go back
        // together.
        if (moved) return;
        stopTimer(marquee_);
        pause_ = addTimer(
            kPauseMs, kPauseTicks,
            [this](double) {
                // Cleared first, because startMarquee would otherwise try to remove the timer
                // whose end is being handled. marquee_ was cleared before the rest began, so the
                // new slide is not turned away.
                pause_.reset();
                startMarquee();
            },
            [this](double) { resetNames(); });
    });
}

void FactionRecordNew::stopMarquee() {
    // Slide and rest take turns, so both ids are stopped, whichever is set. The names stay where
    // they are until startMarquee resets them.
    stopTimer(marquee_);
    stopTimer(pause_);
}

void FactionRecordNew::resetNames() {
    for (auto& [name, start] : names_) name->setPosition(start);
}

void FactionRecordNew::tableScroll() {
    auto* view = list_.view();
    if (!view || rows_ == 0) return;
    const float height = find("panel_huadong")->getSize().height;
    // The content is one bonus row and rows_ - 1 fight rows. With 5 rows in an area 300 high, that
    // is 4 * 80 + 23 = 343, top is -43, and img_line2 shows from an offset of -41 upwards.
    const float top = height - (kRowHeight * float(rows_ - 1) + kBonusHeight);
    find("img_line2")->setVisible(!(view->getContentOffset().y < top + kRecordScrollSlack));
}

}  // namespace nf::guild_wars
