/*
 * Shows two award lists in the same panel and switches between them by visibility alone. initUI
 * reads the award rows, takes one row template per tab, builds both lists and then selects tab 1;
 * later taps go through select, which neither rebuilds nor refills a list. Tabs are numbered 1 and
 * 2 throughout, and entry 0 of the arrays indexed by tab is a filler. fillRow serves both tabs and
 * branches on the tab number, since the two templates mark a rank differently.
 */
#include "game/features/guild_boss/YanWuRewardLayer.h"

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/BaseDataManager.h"
#include "game/data/RewardTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild_boss/GuildBossScreens.h"
#include "game/features/guild_boss/GuildBossShared.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::guild_boss {
namespace {

ScreenRegistration<YanWuRewardLayer> yanWuRewardLayerRegistration{std::string(kRewardPath)};

constexpr float kIconScale = 0.7f, kIconStep = 92, kIconY = 12;
// Left edge of the first icon by tab: damage rows start at 70, stage rows at 0.
constexpr std::array<float, 3> kStripStart = {0, 0, 70};
constexpr float kRangeScale = 0.8f;

struct Tab {
    const char* widget;
    const char* normal;
    const char* selected;
};
constexpr std::array<Tab, 3> kTabs = {
    Tab{"", "", ""}, Tab{"tab_jpjl", "ui_new/faction/yanwu/tab_jl1.png", "ui_new/faction/yanwu/tab_jl1h.png"},
    Tab{"tab_shjl", "ui_new/faction/yanwu/tab_jl3.png", "ui_new/faction/yanwu/tab_jl3h.png"}};

}  // namespace

YanWuRewardLayer::YanWuRewardLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("YanWuRewardLayer");
    setLayerName(std::string(kRewardPath));
}

void YanWuRewardLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("img_di3")->setVisible(false);
    // The vectors hold plain pointers to award rows, so this screen does not own them and relies
    // on the table to outlive it.
    rows_[1] = data::ChampionsAwardData().getAllRewardDataByType(kStageRewards);
    rows_[2] = data::ChampionsAwardData().getAllRewardDataByType(kDamageRewards);
    const char* templates[] = {"", "bg", "bg_sh"};
    for (int tab = 1; tab <= 2; ++tab) {
        auto* row = find(templates[tab]);
        // The template is hidden before it is copied, so fillRow sets the visibility of a row
        // itself.
        row->setVisible(false);
        templates_[std::size_t(tab)] = row->clone();
        row->removeFromParent();
    }
    for (int tab = 1; tab <= 2; ++tab) {
        auto& list = lists_[std::size_t(tab)];
        // Both lists are laid over panel_reward, one on top of the other. The tab is captured by
        // value, so each list keeps its own template and rows whichever tab is selected.
        list = kit::RowList(
            *find("panel_reward"), [this, tab] { return templates_[std::size_t(tab)]->clone(); },
            Size{kRowWidth, kRowHeight}, [this, tab](QKWidget& row, int index) { fillRow(row, tab, index); });
        list.setCount(int(rows_[std::size_t(tab)].size()));
    }
    // Has to come last, because select works on the views of both lists.
    select(1);
}

void YanWuRewardLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    onClick("tab_jpjl", [this] { select(1); });
    onClick("tab_shjl", [this] { select(2); });
}

void YanWuRewardLayer::removeUI() {
    for (auto& t : templates_) t.reset();
    BaseLayer::removeUI();
}

void YanWuRewardLayer::select(int tab) {
    // Both buttons go back to normal first, so select need not know which tab was open before.
    for (int t = 1; t <= 2; ++t) {
        auto* button = find<QKButton>(kTabs[std::size_t(t)].widget);
        button->setTextureNormal(kTabs[std::size_t(t)].normal);
        button->setTouchEnabled(true);
    }
    auto* chosen = find<QKButton>(kTabs[std::size_t(tab)].widget);
    chosen->setTextureNormal(kTabs[std::size_t(tab)].selected);
    // The open tab takes no touches until the other one is chosen.
    chosen->setTouchEnabled(false);
    for (int t = 1; t <= 2; ++t) static_cast<QKWidget*>(lists_[std::size_t(t)].view())->setVisible(t == tab);
    selected_ = tab;
}

void YanWuRewardLayer::fillRow(QKWidget& row, int tab, int index) {
    row.setVisible(true);
    const auto& rows = rows_[std::size_t(tab)];
    // Undoes the setVisible above when the index lies past the award rows.
    if (std::size_t(index) >= rows.size()) return row.setVisible(false);
    const auto& award = *rows[std::size_t(index)];
    if (tab == 1) {
        // A stage row with a min_rank of 0 or less shows txt_cyj in place of the numbered texts.
        const bool joining = award.min_rank <= 0;
        childByPath<QKWidget>(row, "txt_cyj")->setVisible(joining);
        childByPath<QKWidget>(row, "txt_num")->setVisible(!joining);
        childByPath<QKWidget>(row, "txt_jp")->setVisible(!joining);
        // The row's place in the tab's list names it, the taking-part rows counted too.
        if (!joining)
            kit::setLabelText(childByPath<QKWidget>(row, "txt_num"),
                              data::stringUtils::format(data::text("YanwuRewardRank"), index + 1).value_or(""));
    } else {
        childByPath<QKWidget>(row, "txt_cyj")->setVisible(false);
        // Up to kMedals the rank is a picture, so a min_rank of 2 loads no2.png; beyond it the
        // text takes both ends of the range. The picture and the text are switched on every fill,
        // because a reused cell may have held the other kind.
        const bool medal = award.min_rank <= kMedals;
        // The cast result is used unchecked, so img_shunxu in the damage template has to stay a
        // QKImage.
        auto* image = dynamic_cast<QKImage*>(childByPath<QKWidget>(row, "img_shunxu"));
        image->setVisible(medal);
        childByPath<QKWidget>(row, "txt_num")->setVisible(!medal);
        if (medal) {
            image->setTexture("ui_new/leaderboard/no" + std::to_string(award.min_rank) + ".png");
        } else {
            kit::setLabelText(
                childByPath<QKWidget>(row, "txt_num"),
                data::stringUtils::format(data::text("arenarewardlayer_list"), award.min_rank, award.max_rank)
                    .value_or(""));
            // The smaller scale is never reset, which is harmless to stage rows as they come from
            // another template.
            childByPath<QKWidget>(row, "txt_num")->setScale(kRangeScale);
        }
    }
    // A reused cell shows exactly this row's rewards.
    auto* strip = childByPath<QKWidget>(row, "panel_jiangli");
    strip->removeAllChildren();
    float x = kStripStart[std::size_t(tab)];
    for (const auto& reward : award.getReward()) {
        const auto shown = data::db().getReward(reward);
        // An entry without a displayable reward is skipped before x moves on, so it leaves no gap:
        // with the second of three missing, a damage row has icons at 70 and 162.
        if (!shown) continue;
        auto icon = kit::createIconNumNode(*shown);
        icon->setScale(kIconScale);
        icon->setAnchorPoint({0, 0});
        icon->setPosition(x, kIconY);
        strip->addChild(icon);
        x += kIconStep;
    }
}

}  // namespace nf::guild_boss
