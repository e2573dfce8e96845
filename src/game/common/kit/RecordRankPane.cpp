#include "game/common/kit/RecordRankPane.h"

#include <algorithm>
#include <array>

#include "game/common/BaseLayer.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/Tabs.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::kit {

std::vector<data::RewardDisplay> rewardsOf(const std::vector<s2c::DropItem>& drops) {
    std::vector<data::RewardDisplay> out;
    for (const auto& d : drops)
        if (auto reward = data::getReward(data::DropRecord{d.type, d.itemId, d.number}))
            out.push_back(std::move(*reward));
    return out;
}

std::string rewardsLine(const std::vector<s2c::DropItem>& drops) {
    std::string out;
    for (const auto& reward : rewardsOf(drops))
        out += (out.empty() ? "" : "、") + reward.name.value_or("") + "x" + std::to_string(reward.number.value_or(1));
    return out;
}

std::string daysLeft(long long seconds) {
    const long long t = std::max(0LL, seconds);
    return data::stringUtils::format(data::text("common_time_5"), t / 86400, t / 3600 % 24, t % 3600 / 60, t % 60)
        .value_or("");
}

namespace {
/// A re-login's reload empties the lists the rows were counted from before the pane hears of it (the completion it
/// listens for comes after): a row past what is held shows nothing until the pane draws again.
bool holds(QKWidget& row, int index, int held) {
    const bool shown = index < held;
    row.setVisible(shown);
    return shown;
}
}  // namespace

struct RecordRankPane::State {
    Hooks hooks;
    Tabs tabs;
    RowList records, ranks;
    QKWidget* empty = nullptr;
    QKWidget* more = nullptr;
    QKLabel* standing = nullptr;
    int tab = -1;
    /// The record type the records' rows were counted for: their list stays behind the ranking's, and may still be
    /// scrolling, while the ranking shows.
    int listed = 1;
    std::array<bool, 2> asked{};
    /// Own records stop paging once a page comes back short.
    bool ownComplete = false;

    int typeOf(int t) const { return t == kMine ? 1 : 2; }
    /// The first page of a tab's records, the ones held forgotten.
    void ask(int t) {
        asked[std::size_t(t)] = true;
        const int type = typeOf(t);
        if (type == 1) ownComplete = false;
        if (hooks.clear) hooks.clear(type);
        hooks.request(0, kPage, type);
    }
    /// A re-login forgot what the manager held (its reload): a list now empty is asked again, the shown tab's at
    /// once, another's when it shows; what the manager kept stays.
    void reloaded() {
        for (const int t : {kMine, kAll})
            if (hooks.records(typeOf(t)) == 0) asked[std::size_t(t)] = false;
        if (tab == kRank && hooks.ranks() == 0) hooks.requestRank();
        if ((tab == kMine || tab == kAll) && !asked[std::size_t(tab)]) ask(tab);
        draw();
    }
    void draw() {
        const bool rank = tab == kRank;
        records.view()->setVisible(!rank);
        ranks.view()->setVisible(rank);
        standing->setVisible(rank);
        if (rank) {
            ranks.setCount(hooks.ranks());
            standing->setText(hooks.ownStanding());
            empty->setVisible(hooks.ranks() == 0);
            more->setVisible(false);
            return;
        }
        listed = typeOf(tab);
        const int count = hooks.records(listed);
        records.setCount(count);
        empty->setVisible(count == 0);
        more->setVisible(tab == kMine && count > 0 && !ownComplete);
    }
};

RecordRankPane::RecordRankPane(BaseLayer& owner, Hooks hooks) : state_(std::make_shared<State>()) {
    State& s = *state_;
    s.hooks = std::move(hooks);
    QKWidget& area = *owner.find("panel_list");
    s.records = RowList(area, *owner.find("panel_record"), [weak = std::weak_ptr<State>(state_)](QKWidget& row, int i) {
        auto st = weak.lock();
        if (!st || !holds(row, i, st->hooks.records(st->listed))) return;
        const RecordLine line = st->hooks.recordAt(st->listed, i);
        part<QKLabel>(row, "txt_name")->setText(line.name);
        part<QKLabel>(row, "txt_date")->setText(data::GetCorrectDate("%m-%d %H:%M", double(line.time) / 1000));
        part<QKLabel>(row, "txt_reward")->setText(line.text);
    });
    // The ranking's list lies over the records' in the same area; one of them shows.
    s.ranks = RowList(area, *owner.find("panel_rank"), [weak = std::weak_ptr<State>(state_)](QKWidget& row, int i) {
        auto st = weak.lock();
        if (!st || !holds(row, i, st->hooks.ranks())) return;
        const RankLine line = st->hooks.rankAt(i);
        part<QKLabel>(row, "txt_rank")->setText(std::to_string(line.rank));
        part<QKLabel>(row, "txt_name")->setText(line.name);
        part<QKLabel>(row, "txt_server")->setText(line.server);
        part<QKLabel>(row, "txt_score")->setText(std::to_string(line.score));
    });
    s.empty = owner.find("txt_empty");
    s.more = owner.find("btn_more");
    s.standing = owner.find<QKLabel>("txt_myrank");
    const std::weak_ptr<State> weak = state_;
    owner.listen(model::MainPlayer::RE_CONNECT_COMPLETE, [weak] {
        if (auto st = weak.lock()) st->reloaded();
    });
    owner.onClick("btn_more", [weak] {
        if (auto st = weak.lock()) st->hooks.request(st->hooks.records(1), kPage, 1);
    });
    s.tabs = Tabs(owner,
                  {owner.find<QKButton>("tab_mine"), owner.find<QKButton>("tab_all"), owner.find<QKButton>("tab_rank")},
                  [weak](int tab) {
                      auto st = weak.lock();
                      if (!st) return;
                      st->tab = tab;
                      if (tab == kRank) {
                          st->hooks.requestRank();
                      } else if (!st->asked[std::size_t(tab)]) {
                          st->ask(tab);
                      }
                      st->draw();
                  });
}

void RecordRankPane::select(int tab) {
    if (state_) state_->tabs.select(tab);
}

int RecordRankPane::selected() const { return state_ ? state_->tab : -1; }

void RecordRankPane::stale() {
    if (!state_) return;
    state_->asked = {};
    if (state_->tab != kMine && state_->tab != kAll) return;
    // The records held are forgotten at once: the rows go with them until the first page comes.
    state_->ask(state_->tab);
    state_->draw();
}

void RecordRankPane::recordsArrived(int type, int newcount) {
    if (!state_) return;
    if (type == 1 && newcount < kPage) state_->ownComplete = true;
    if (state_->tab != kRank && state_->typeOf(state_->tab) == type) state_->draw();
}

void RecordRankPane::ranksArrived() {
    if (state_ && state_->tab == kRank) state_->draw();
}

}  // namespace nf::kit
