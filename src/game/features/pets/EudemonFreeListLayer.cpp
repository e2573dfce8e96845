/*
 * Lets several held pets be picked in a grid, previews what giving them up returns, and sends the
 * request once the player confirms. A tap travels through fill to toggle, which edits the vector
 * of picked ids and refreshes the cells, and fill then reads the same vector to paint the marks.
 * The release button turns the vector into a refund preview and opens the confirmation. The picks
 * stay until the manager reports a finished release, when the listener clears them and rebuilds
 * the grid.
 */
#include "game/features/pets/EudemonFreeListLayer.h"

#include <algorithm>
#include <map>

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
const ScreenRegistration<EudemonFreeListLayer> eudemonFreeListLayerRegistration{
    std::string(EudemonFreeListLayer::kPath)};
/// The constant table has no drop kind for the release's fixed part: it is paid in coins.
constexpr int kMoneyKind = static_cast<int>(data::EnumDropType::COIN);
}  // namespace

EudemonFreeListLayer::EudemonFreeListLayer() : PetGridLayer(kLayout, kMinRows, {kCellStep, kRowHeight}) {
    setClassName("EudemonFreeListLayer");
}

void EudemonFreeListLayer::registerEvents() {
    PetGridLayer::registerEvents();
    onClick("btn_sell", [this] { release(); });
    listen(EudemonManager::EudemonFree, [this] {
        selection_.clear();
        rebuild();
    });
}

void EudemonFreeListLayer::onShow() {
    PetGridLayer::onShow();
    // The opening animation plays on the first show only; a later show goes straight to the
    // rebuilt grid.
    if (!shown_) kit::playLayoutAnimation(*this, "Action0");
    shown_ = true;
    // A pick that has gone meanwhile (an exchange took it) is dropped: a release naming it would be sent nowhere.
    const auto& pets = the<EudemonManager>();
    std::erase_if(selection_, [&pets](std::int64_t id) { return !pets.getEudemonById(id); });
    rebuild();
}

void EudemonFreeListLayer::fill(QKWidget& cell, const PetPtr& pet) {
    const std::int64_t id = pet ? pet->getId() : 0;
    fillPetCell(cell, pet, [this, id] { toggle(id); });
    // Id 0 marks a cell without a pet, which never counts as picked.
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
    cells().refresh();
}

std::vector<data::DropRecord> EudemonFreeListLayer::refundPreview(const std::vector<std::int64_t>& selection) {
    // Keyed by drop kind and goods id, so equal goods from different pets merge into one entry:
    // two pets at 500 coins each give a single 1000. The map also fixes the order of the result,
    // by kind and then by id.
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
    // The callback holds its own copy of the ids, so what is confirmed is exactly what was
    // previewed, even if the picks change meanwhile.
    retirement::HermitSure::open(std::move(records), data::text("Eudemon_free"), std::nullopt,
                                 [selection = selection_] { the<EudemonManager>().sendEudemonBattleFree(selection); });
}

}  // namespace nf::pets
