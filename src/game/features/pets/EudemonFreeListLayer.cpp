#include "game/features/pets/EudemonFreeListLayer.h"

#include <algorithm>
#include <map>

#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/LayoutActions.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/features/pets/PetViews.h"
#include "game/features/retirement/HermitSure.h"

namespace nf::pets {

namespace {
const ScreenRegistration<EudemonFreeListLayer> registration{std::string(EudemonFreeListLayer::kPath)};
/// The constant table has no drop kind for the release's fixed part: it is paid in coins.
constexpr int kMoneyKind = static_cast<int>(data::EnumDropType::COIN);
}  // namespace

EudemonFreeListLayer::EudemonFreeListLayer() : BaseLayer(std::string(kLayout)) { setClassName("EudemonFreeListLayer"); }

void EudemonFreeListLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    kit::spanWindowTop(*find("panel_head"));
    head_ = kit::addGeneralHead(*this);
    head_->setData(data::ModuleType::Eudemon, {data::HeadResType::COIN, data::HeadResType::SYCEE});
    find("btn_listType")->setVisible(false);
    grid_ = kit::RowList(
        *find("panel_list"), [] { return createUIByLayoutNew("pets/PetCell"); }, {kCellStep, kRowHeight},
        [this](QKWidget& cell, int index) { fill(cell, index); }, {.perRow = kPerRow});
}

void EudemonFreeListLayer::registerEvents() {
    head_->registerEvents();
    onClick("btn_sell", [this] { release(); });
    listen(EudemonManager::EudemonFree, [this] {
        selection_.clear();
        rebuild();
    });
}

void EudemonFreeListLayer::removeEvents() {
    if (head_) head_->removeEvents();
    BaseLayer::removeEvents();
}

void EudemonFreeListLayer::dispose() {
    if (head_) head_->dispose();
    head_.reset();
    BaseLayer::dispose();
}

void EudemonFreeListLayer::onShow() {
    BaseLayer::onShow();
    head_->onShow();
    if (!shown_) kit::playLayoutAnimation(*this, "Action0");
    shown_ = true;
    rebuild();
}

int EudemonFreeListLayer::rows() const { return gridRows(list_.length(), kPerRow, kMinRows); }

void EudemonFreeListLayer::rebuild() {
    list_ = gridOrder();
    grid_.setCount(rows() * kPerRow);
}

void EudemonFreeListLayer::fill(QKWidget& cell, int index) {
    const PetPtr* at = list_.objectAt(index + 1);
    const PetPtr pet = at ? *at : nullptr;
    const std::int64_t id = pet ? pet->getId() : 0;
    fillPetCell(cell, pet, [this, id] { toggle(id); });
    const bool picked = id != 0 && std::find(selection_.begin(), selection_.end(), id) != selection_.end();
    cell.findDescendant("img_xuanzhong")->setVisible(picked);
    cell.findDescendant("panel_select")->setVisible(picked);
}

void EudemonFreeListLayer::toggle(std::int64_t id) {
    if (!the<EudemonManager>().getEudemonById(id)) return;
    const auto it = std::find(selection_.begin(), selection_.end(), id);
    if (it != selection_.end())
        selection_.erase(it);
    else
        selection_.push_back(id);
    grid_.refresh();
}

std::vector<data::DropRecord> EudemonFreeListLayer::refundPreview(const std::vector<std::int64_t>& selection) {
    std::map<std::pair<int, int>, long long> sums;
    const auto* money = data::ConstantData().objectByID(std::string("BattlePet.Free.MoneyReturn"));
    const auto& pets = the<EudemonManager>();
    for (const std::int64_t id : selection) {
        const PetPtr pet = pets.getEudemonById(id);
        if (!pet) continue;  // a pet gone since it was picked gives nothing
        if (money && money->number > 0) sums[{kMoneyKind, money->res_id}] += static_cast<long long>(money->number);
        for (const auto& [kind, goods] :
             EudemonManager::getEudemonFreeAward(pet->getEudemonTypeId(), pet->getQuality(), pet->getStarLevel()))
            for (const auto& [itemId, count] : goods) sums[{kind, itemId}] += count;
    }
    std::vector<data::DropRecord> out;
    for (const auto& [key, count] : sums)
        if (count > 0) out.push_back({key.first, key.second, count});
    return out;
}

void EudemonFreeListLayer::release() {
    if (selection_.empty()) {
        toastMessage(data::text("Eudemon_tips_10"));
        return;
    }
    QKArray<data::RewardDisplay> records;
    for (const data::DropRecord& entry : refundPreview(selection_))
        if (auto shown = data::getReward(entry)) records.push(*shown);
    retirement::HermitSure::open(std::move(records), data::text("Eudemon_free"), std::nullopt,
                                 [selection = selection_] { the<EudemonManager>().sendEudemonBattleFree(selection); });
}

}  // namespace nf::pets
