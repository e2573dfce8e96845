#include "game/features/new_year_beast/DaNianShouHistoryLayer.h"

#include <charconv>
#include <string>
#include <vector>

#include "framework/core/StringUtils.h"
#include "game/common/AlertManager.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RecordIcon.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/features/new_year_beast/DaNianShouManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"
#include "widgets/QKTableView.h"

namespace nf::new_year_beast {
namespace {

const ScreenRegistration<DaNianShouHistoryLayer> daNianShouHistoryLayerRegistration{
    std::string(DaNianShouHistoryLayer::kPath)};

constexpr const char* kIconName = "history_icon";
constexpr Vec2 kIconAt{80, 90}, kNumberAt{52, -60};
constexpr float kCellInset = 16;

const std::vector<s2c::BeastHistory>& records() { return the<DaNianShouManager>().getHistoryList(); }

/// The reward of "kind,id,number"; none for a text that is not three numbers.
std::optional<data::DropRecord> rewardOf(std::string_view text) {
    const auto parts = text::split(text, ",").value_or(std::vector<std::string>{});
    if (parts.size() < 3) return std::nullopt;
    long long v[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::string& p = parts[std::size_t(i)];
        if (std::from_chars(p.data(), p.data() + p.size(), v[i]).ec != std::errc{}) return std::nullopt;
    }
    return data::DropRecord{int(v[0]), int(v[1]), v[2]};
}

}  // namespace

DaNianShouHistoryLayer::DaNianShouHistoryLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("DaNianShouHistoryLayer");
}

void DaNianShouHistoryLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The layout is the eggs' record popup's: its title names the beast's records instead.
    find<QKLabel>("txt_title")->setText(data::text("Nainshou_history_title"));
    find("tab2")->setVisible(false);
    for (const char* name : {"tab1", "tab2"}) find(name)->setTouchEnabled(false);
    find<QKButton>("tab1")->setTextureNormal("ui_new/zadan/tab_1h.png");
    for (const char* name : {"panel_cell1", "panel_cell2", "panel_cell3"}) find(name)->setVisible(false);
    QKWidget* cell = find("panel_cell1");
    cellTemplate_ = std::dynamic_pointer_cast<QKWidget>(cell->shared());
    cell->removeFromParent();
}

void DaNianShouHistoryLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
}

void DaNianShouHistoryLayer::onShow() {
    BaseLayer::onShow();
    if (!rows_) {
        rows_ = kit::RowList(
            *find("panel_player"),
            [this] {
                auto row = QKPanel::create();
                row->setSize({kRowWidth, kRowHeight});
                auto cell = cellTemplate_->clone();
                cell->setName("record");
                cell->setVisible(true);
                // The record stands by its top left corner (the layout's rows do): at the row's top, its foot
                // then at the row's foot, where it hung a row's height below it and the list cut it off.
                cell->setPosition({kCellInset, kRowHeight});
                // Set in as far from the list's right edge as from its left, so that the list cuts none of it.
                if (auto* ground = kit::part<QKWidget>(*cell, "img_rowbg")) {
                    const auto size = ground->getContentSize();
                    ground->setSize({kRowWidth - 2 * kCellInset, size.height});
                }
                row->addChild(cell);
                return std::static_pointer_cast<QKWidget>(row);
            },
            {kRowWidth, kRowHeight}, [this](QKWidget& row, int i) { fillRow(row, i); });
        rows_.setCount(int(records().size()));
        return;
    }
    // Shown again (a popup above it closed): the same records, at the same place.
    auto* view = rows_.view();
    const float before = view ? view->getContentSize().height : 0;
    rows_.setCount(int(records().size()));
    if (view && records().size() > 1) view->setContentOffset({0, before - view->getContentSize().height});
}

void DaNianShouHistoryLayer::removeUI() {
    rows_ = {};
    cellTemplate_.reset();
    BaseLayer::removeUI();
}

void DaNianShouHistoryLayer::fillRow(QKWidget& row, int index) {
    if (index < 0 || index >= int(records().size())) return;
    const s2c::BeastHistory& record = records()[std::size_t(index)];
    auto* name = kit::part<QKLabel>(row, "txt_name");
    name->setText(record.playerName.value_or(""));
    name->setVisible(false);
    kit::part<QKLabel>(row, "txt_date")->setText(kit::recordDate(record.dropTime.value_or(0)));
    kit::part<QKLabel>(row, "txt_time")->setText(kit::recordTime(record.dropTime.value_or(0)));
    while (auto* old = row.findDescendant(kIconName)) old->removeFromParent();
    const auto drop = rewardOf(record.itmes.value_or(""));
    const auto reward = drop ? data::getReward(*drop) : std::nullopt;
    // Beside the icon, the reward's name and what it is.
    kit::part<QKLabel>(row, "txt_reward")->setText(reward ? reward->name.value_or("") : "");
    kit::part<QKLabel>(row, "txt_desc")->setText(reward ? reward->desc.value_or("") : "");
    if (!reward) return;  // a reward the tables do not know: the row goes without an icon
    auto icon = kit::RewardSlot::create(reward, kit::RewardSlot::Look::IconNum);
    icon->setName(kIconName);
    if (auto* number = kit::part<QKLabel>(*icon, "txt_num")) number->setVisible(false);
    auto font = QKLabelBMFont::create();
    font->setFntFile("font/num_212.fnt");
    font->setString(std::to_string(drop->number.value_or(0)));
    font->setAnchorPoint({1, 0});
    font->setPosition(kit::part<QKWidget>(*icon, "bg_icon")->getPosition() + kNumberAt);
    icon->addChild(font);
    kit::RewardSlot::centreAt(*icon, kIconAt);
    auto* cell = row.getChildByName("record");
    dynamic_cast<QKWidget*>(cell)->addChild(icon, 10);
}

}  // namespace nf::new_year_beast
