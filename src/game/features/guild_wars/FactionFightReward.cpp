/*
 * Draws a fixed table of awards by final place, looked up once and not changed afterwards. initUI
 * fetches the award rows and builds the list, registerEvents gives the list its row count, and
 * fillRow then draws a row from the stored pointers. A place without an award keeps a null
 * pointer, which fillRow turns into blank texts. Scrolling goes to tableScroll, which shows or
 * hides img_di2.
 */
#include "game/features/guild_wars/FactionFightReward.h"

#include <string>

#include "game/common/AlertManager.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/BaseDataManager.h"
#include "game/data/RewardTables.h"
#include "game/features/guild_wars/GuildWarLook.h"
#include "game/features/guild_wars/GuildWarScreens.h"
#include "widgets/QKTableView.h"
#include "widgets/ZQEvent.h"

namespace nf::guild_wars {
namespace {

const ScreenRegistration<FactionFightReward> factionFightRewardRegistration{std::string(kRewardPath)};

constexpr float kIconScale = 0.6f, kIconShift = 5;
constexpr int kIconZ = 1, kCountZ = 100;
constexpr float kRowsHeight = 650, kTopSlack = 2;

}  // namespace

FactionFightReward::FactionFightReward() : BaseLayer(std::string(kLayout)) {
    setClassName("FactionFightReward");
    setLayerName(std::string(kRewardPath));
}

void FactionFightReward::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // fillRow reads awards_ by row index, so the lookups stand in the order of kPlaces and are
    // done before the list gets its rows.
    for (std::size_t i = 0; i < kPlaces.size(); ++i)
        awards_[i] = data::ChampionsAwardData().getRewardData(kAwardType, kPlaces[i]);
    rows_ =
        kit::RowList(*find("panel_reward"), *find("bg_1"), [this](QKWidget& row, int index) { fillRow(row, index); });
}

void FactionFightReward::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    rows_.setCount(int(kPlaces.size()));
    if (auto* view = rows_.view()) view->addZQListener(QKTABLEVIEW_SCROLL, [this](QKTableView&) { tableScroll(); });
    // Called once by hand so that img_di2 has its right state before the first scroll.
    tableScroll();
}

void FactionFightReward::fillRow(QKWidget& row, int index) {
    setPicture(inside(row, "img_shunxu"), "ui_new/faction/fight/img_paiming" + std::to_string(index + 1) + ".png");
    const auto* award = awards_[std::size_t(index)];
    // A place the table gives no row shows no prosperity and no rewards.
    setText(inside(row, "txt_fanrong.txt2"), award ? std::to_string(award->boom) : "");
    for (int j = 1; j <= kRewardSlots; ++j) {
        auto* frame = inside(row, "img_bg_" + std::to_string(j));
        auto* count = inside(row, "txt_number_" + std::to_string(j));
        frame->setVisible(false);
        auto* parent = dynamic_cast<QKWidget*>(frame->getParent());
        const std::string iconName = "reward_icon_" + std::to_string(j);
        // The old icon goes before the early continue below, so a row drawn again with fewer
        // rewards keeps none from its last drawing.
        if (auto* old = parent->getChildByName(iconName)) old->removeFromParent();
        const auto& rewards = award ? award->getReward() : std::vector<data::DropRecord>{};
        if (std::size_t(j) > rewards.size()) {
            setText(count, "");
            continue;
        }
        const auto& entry = rewards[std::size_t(j - 1)];
        // Asked for with an amount of 1, as the real amount is written to the count label.
        const auto shown = data::db().getReward({entry.type, entry.itemId, 1});
        if (shown) {
            auto icon = kit::createIconNumNode(*shown);
            icon->setName(iconName);
            icon->setScale(kIconScale);
            parent->addChild(icon, kIconZ);
            kit::RewardSlot::centreAt(*icon, frame->getPosition() + engine::Vec2{-kIconShift, -kIconShift});
        }
        count->setLocalZOrder(kCountZ);
        setText(count, "X" + std::to_string(entry.number.value_or(0)));
    }
}

void FactionFightReward::tableScroll() {
    auto* view = rows_.view();
    if (!view) return;
    const float top = find("panel_reward")->getContentSize().height - kRowsHeight;
    // With a panel 500 high, top is 500 - 650 = -150, and img_di2 shows from an offset of -148
    // upwards.
    find("img_di2")->setVisible(!(view->getContentOffset().y < top + kTopSlack));
}

}  // namespace nf::guild_wars
