/*
 * Lets the player pick how many merges to make from one kind of piece and sends the request to the
 * bag. It relies on CountChooser for the item and the picker, and adds the cap and the merge call.
 */
#include "game/features/bag/ItemMergeMore.h"

#include "game/common/AlertManager.h"
#include "game/data/EventTables.h"
#include "game/model/BagManager.h"

namespace nf::bag {
namespace {
ScreenRegistration<ItemMergeMore> itemMergeMoreRegistration{std::string(ItemMergeMore::kPath)};
}

ItemMergeMore::ItemMergeMore(int itemId, std::optional<int> maxNum) : CountChooser(itemId), cap_(maxNum) {
    setClassName("ItemMergeMore");
    setName("ItemMergeMore");
}

void ItemMergeMore::initUI(const WidgetPtr& ui) {
    CountChooser::initUI(ui);
    // With no such item in the bag no range is set, so the picker stays in its default state.
    if (!showItem()) return;
    const int max = cap_.value_or(the<model::BagManager>().getItemNumById(id_));
    // The count starts at the cap, so confirming straight away merges as many as allowed.
    setRange(max, max);
}

void ItemMergeMore::confirm() {
    // A count below 1 sends nothing and leaves the dialog open.
    if (choiceNum() < 1) return;
    // The request goes by the merge row's id, not the piece's; a piece without a row closes the
    // dialog with no request.
    if (const auto* merge = data::ItemPieceMergeData().getObjectByPieceId(id_))
        the<model::BagManager>().requestItemMerge(merge->id, choiceNum());
    the<AlertManager>().closeGivenOrTop(this);
}

ItemMergeMore& ItemMergeMore::open(int itemId, std::optional<int> maxNum) {
    auto layer = makeLayer<ItemMergeMore>(itemId, maxNum);
    auto& alerts = the<AlertManager>();
    alerts.addLayer(layer, LayerMode::BlockAndGray);
    alerts.show();
    return *layer;
}

}  // namespace nf::bag
