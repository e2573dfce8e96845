/*
 * Lets the player accept either, both or neither of a floor's two options before the fight. Clicks
 * and check boxes change a bit mask in the floor record and redraw that option; the mask goes to
 * the manager only when the fight is started. loadMissionInfo must come before the screen is
 * shown, since without a record nothing is drawn and the handlers do nothing. A paid change of
 * options is redrawn when the manager's success event arrives.
 */
#include "game/features/cave/ClimbChooseLayer.h"
#include "game/common/AlertManager.h"

#include "framework/core/Log.h"
#include "game/common/DialogHost.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/LayoutActions.h"
#include "game/data/ConstantTable.h"
#include "game/data/FightModeTables.h"
#include "widgets/QKButton.h"
#include "widgets/QKCheckBox.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::cave {
namespace {

ScreenRegistration<ClimbChooseLayer> climbChooseLayerRegistration{std::string(ClimbChooseLayer::kPath)};

constexpr Color3 kAccepted{255, 255, 255}, kPlain{0, 0, 0};
constexpr std::string_view kAcceptedLook = "ui_new/climb/btn_tiaozhan_press.png",
                           kPlainLook = "ui_new/climb/btn_tiaozhan.png";

// Option 1 is bit 1 and option 2 is bit 2, so a choice of 3 means both are accepted and 0 means
// neither.
int bitOf(int option) { return option == 1 ? 1 : 2; }

std::string optionPath(int option) { return "btn_tiaomu" + std::to_string(option); }

}  // namespace

ClimbChooseLayer::ClimbChooseLayer() : BaseLayer(std::string(kLayout)) { setClassName("ClimbChooseLayer"); }

void ClimbChooseLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The same stored price is shown on the label and checked before a refresh, so the two cannot
    // differ.
    price_ = static_cast<int>(data::ConstantData().getValue("North.Cave.Battle.Options.Refresh"));
    find<QKLabel>("txt_price")->setText(std::to_string(price_));
}

void ClimbChooseLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    for (int option = 1; option <= 2; ++option) {
        onClick(optionPath(option), [this, option] { clickOption(option); });
        // The box lies inside the option's button and has its own listener, because its touch is
        // handled from the box's state and not from the record.
        auto* box = find(optionPath(option) + ".btn_xuanzhong");
        box->addZQListener(QKWIDGET_TOUCHENDED, [this, option](QKWidget&) { touchCheckBox(option); });
    }
    onClick("btn_kaishi", [this] {
        if (record_) the<NorthClimbManager>().ChallengeNorthCave(record_->sectionId, record_->choice);
    });
    // Only sends the request, and only if the ingots suffice; the screen stays as it is until the
    // success event.
    onClick("btn_qiehuan", [this] {
        if (record_ && dialogHost().isEnoughSycee(price_))
            the<NorthClimbManager>().RequestChangeCaveOption(record_->sectionId);
    });
    // New options come in behind the two animations, none of them accepted.
    listen(NorthClimbManager::NORTH_CAVE_CHANGE_OPTION_SUCCESS, [this] {
        // The animations belong to this screen's layout: their ends cannot outlive it.
        kit::playLayoutAnimation(*this, "Action0", [this] {
            // Redrawing between the two animations makes texts, marks and amounts change together.
            refreshUI();
            kit::playLayoutAnimation(*this, "Action1");
        });
    });
}

void ClimbChooseLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void ClimbChooseLayer::refreshUI() {
    if (!record_) return;
    for (int option = 1; option <= 2; ++option) drawOption(option);
    auto& north = the<NorthClimbManager>();
    // Each amount wears the picture of what it pays: an option may pay ingots or goods where the victory pays coins.
    const std::string icons[] = {"img_shengli.img_dilu", optionPath(1) + ".img_dilu", optionPath(2) + ".img_dilu"};
    // Index 1 is the victory's reward, 2 and 3 are those of options 1 and 2; icons is in the same
    // order but counts from 0.
    for (int j = 1; j <= 3; ++j) {
        const auto rewards = north.getRewardItemListByIndex(record_->sectionId, j);
        const data::RewardDisplay* first = rewards.objectAt(1);
        // With no reward for this index, the picture and amount stay as they were.
        if (!first) continue;
        if (first->path && !first->path->empty()) find<QKImage>(icons[j - 1])->setTexture(*first->path);
        // A reward without a number reads "X0".
        find<QKLabel>(icons[j - 1] + ".txt_num")->setText("X" + std::to_string(first->number.value_or(0)));
    }
}

void ClimbChooseLayer::drawOption(int option) {
    const std::string path = optionPath(option);
    // Options count from 1 and the list from 0: option 2 needs at least two entries and reads
    // entry 1. If the entry is absent the text is left alone, but the accepted look below is still
    // drawn.
    if (std::size_t(option) <= record_->options.size()) {
        const int id = record_->options[std::size_t(option - 1)];
        if (const auto* row = data::BattleLimitedData().objectByID(id))
            find<QKLabel>(path + ".txt_shuoming")->setText(row->getDescribe().value_or(""));
        else
            logWarning("north cave: no battle option " + std::to_string(id));
    }
    // With a choice of 1, option 1 is accepted (1 & 1) and option 2 is not (1 & 2 is 0).
    const bool accepted = (record_->choice & bitOf(option)) != 0;
    find<QKCheckBox>(path + ".btn_xuanzhong")->setSelectedState(accepted);
    find<QKButton>(path)->setTextureNormal(std::string(accepted ? kAcceptedLook : kPlainLook));
    for (const std::string& label : {path + ".txt_shuoming", path + ".img_shitou.txt_num", path + ".img_dilu.txt_num"})
        find<QKLabel>(label)->setFontFillColor(accepted ? kAccepted : kPlain);
}

void ClimbChooseLayer::touchCheckBox(int option) {
    if (!record_) return;
    if (find<QKCheckBox>(optionPath(option) + ".btn_xuanzhong")->getSelectedState())
        record_->choice |= bitOf(option);
    else
        record_->choice ^= bitOf(option);
    drawOption(option);
}

// Flips the option according to the record, not the box. From a choice of 1, a click on option 2
// gives 3, and a second click gives 1 again. drawOption then brings the check box into line; the
// other option's bit is untouched and needs no redraw.
void ClimbChooseLayer::clickOption(int option) {
    if (!record_) return;
    if (record_->choice & bitOf(option))
        record_->choice &= ~bitOf(option);
    else
        record_->choice |= bitOf(option);
    drawOption(option);
}

}  // namespace nf::cave
