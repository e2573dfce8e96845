/*
 * Lets the player choose how many of one item to use and then uses them. initUI draws the item,
 * works out the highest count and hands it to setRange; confirm reads the chosen count back
 * through choiceNum. The entries kept in param_ split the work in two: a choice box is claimed
 * with them, and everything else goes through the bulk use call.
 */
#include "game/features/bag/OpenMore.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/RewardTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/bag/OpenChoiceBox.h"
#include "game/model/BagManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::bag {
namespace {
ScreenRegistration<OpenMore> openMoreRegistration{std::string(OpenMore::kPath)};
}

OpenMore::OpenMore(int itemId, std::optional<std::vector<int>> choice)
    : CountChooser(itemId), param_(std::move(choice)) {
    setClassName("OpenMore");
    setName("OpenMore");
}

void OpenMore::initUI(const WidgetPtr& ui) {
    CountChooser::initUI(ui);
    auto& bag = the<model::BagManager>();
    if (!showItem()) return;
    const bool choiceBox = bag.isNChooseMBox(id_) && param_ && !param_->empty();
    if (choiceBox) showChosenReward();
    int max = bag.usableNow(id_, bag.getItemNumById(id_));
    const model::ItemPtr item = bag.getItemById(id_);
    // For this kind the limit from usableNow is replaced once the box and key pair is found. With
    // 7 boxes and 4 keys max becomes 4; with 25 boxes and 12 keys the cap makes it 10.
    if (item && item->kind == kKeyBoxKind) {
        const auto keys = bag.isBoxHaveKeyToOpen(id_);
        if (keys.code == 0) {
            const int boxes = bag.getItemNumById(keys.boxId), held = bag.getItemNumById(keys.keyId);
            max = std::min({boxes, held, kKeyBoxCap});
            // The item on show may be the box or its key, so the line gives the count of the other
            // one.
            const bool isBox = id_ == keys.boxId;
            auto* line = find<QKLabel>("txt_num22");
            line->setText(data::text(isBox ? "openMore_key" : "openMore_box_number") +
                          std::to_string(isBox ? held : boxes));
            line->setVisible(true);
        }
    }
    // With a limit of 8 a choice box passes 8 and 1, while other items pass 8 and 8.
    setRange(max, choiceBox ? 1 : max);
}

void OpenMore::showChosenReward() {
    const auto* pack = data::GiftPackData().objectByID(id_);
    const auto& entries = pack ? pack->getGiftList() : std::vector<data::DropRecord>{};
    const int first = param_->front();
    // Entries count from 1, so choice 1 reads element 0. An unknown pack gives an empty list and
    // ends here too, leaving what showItem drew. Only the first chosen entry is shown, and param_
    // must not be empty when this is called.
    if (first < 1 || first > static_cast<int>(entries.size())) return;
    const auto reward = data::getReward(entries[std::size_t(first - 1)]);
    if (!reward) return;
    auto* icon = find<QKImage>("img_icon");
    kit::addPieceImg(*icon, kit::MarkedGoods(*reward));
    auto* number = find<QKLabel>("txt_number");
    number->setText(std::to_string(reward->number.value_or(0)));
    number->setVisible(true);
    find<QKLabel>("txt_name")->setText(reward->name.value_or(""));
    icon->setTexture(reward->path.value_or(""));
    find<QKImage>("img_quality")->setTexture(data::GetColorIconByQuality(reward->quality.value_or(1)));
    find<QKLabel>("txt_info")->setText(reward->desc.value_or(""));
}

void OpenMore::confirm() {
    const int count = choiceNum();
    // A count below one leaves the chooser open, whether or not the text could be formatted.
    if (count < 1) {
        if (auto text = data::stringUtils::format(data::text("openMore_number_no_zero"), 0)) toastMessage(*text);
        return;
    }
    auto& bag = the<model::BagManager>();
    auto& alerts = the<AlertManager>();
    if (param_ && bag.isNChooseMBox(id_)) {
        // param_ belongs to this layer, so the claim goes out before the layer is closed, and no
        // member is read afterwards.
        bag.goChoice(id_, *param_, count);
        alerts.closeGivenOrTop(this);
        alerts.closeLayerByName(OpenChoiceBox::kPath);  // the choice it confirms
        return;
    }
    bag.useBatchItem(id_, count);
    alerts.closeGivenOrTop(this);
}

// The returned reference does not own the layer; it is good only while the alert manager keeps the
// layer.
OpenMore& OpenMore::open(int itemId, std::optional<std::vector<int>> choice) {
    auto layer = makeLayer<OpenMore>(itemId, std::move(choice));
    auto& alerts = the<AlertManager>();
    alerts.addLayer(layer, LayerMode::BlockAndGray);
    alerts.show();
    return *layer;
}

}  // namespace nf::bag
