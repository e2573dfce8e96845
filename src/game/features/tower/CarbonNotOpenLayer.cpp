/*
 * Lists what each difficulty of a closed stage gives, with the stage's title and opening text.
 * initUI sizes the scroll area for the full number of difficulties, and loadData then fills the
 * widgets directly, so the UI must be built before loadData is called.
 */
#include "game/features/tower/CarbonNotOpenLayer.h"
#include "game/common/AlertManager.h"

#include <map>

#include "game/common/ScreenFunctions.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/FightModeTables.h"
#include "game/features/tower/ClimbManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKScrollView.h"

namespace nf::tower {
namespace {

ScreenRegistration<CarbonNotOpenLayer> carbonNotOpenLayerRegistration{std::string(CarbonNotOpenLayer::kPath)};

}  // namespace

// By the row's own stage: three stages cannot be told apart by row ids of seven difficulties each.
std::string carbonTitleImage(int stage) { return "ui_new/climb/img_soul_title_word" + std::to_string(stage) + ".png"; }

CarbonNotOpenLayer::CarbonNotOpenLayer() : BaseLayer(std::string(kLayout)) { setClassName("CarbonNotOpenLayer"); }

void CarbonNotOpenLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* content = find("panel_content");
    auto* scroll = find<QKScrollView>("scrollview");
    // One row per difficulty plus a margin: seven rows would make 7 * 100 + 40 = 740.
    const float height = ClimbManager::MaxDifficulty * kRowHeight + kInnerExtra;
    scroll->setInnerContainerSize({scroll->getSize().width, height});
    // With its anchor at the bottom left and y at 0, the content stands on the floor of the
    // resized container; x is kept.
    content->setAnchorPoint({0, 0});
    content->setPosition({content->getPosition().x, 0});
    scroll->scrollToTop();
}

void CarbonNotOpenLayer::registerEvents() {
    auto* close = find("btn_close");
    close->setClickAreaLength(100);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
}

void CarbonNotOpenLayer::loadData(int stage) {
    std::map<int, const data::MoHeYaRow*> rows;
    for (const auto& row : data::MoHeYaConfigure())
        if (row.stage == stage) rows.emplace(row.difficulty, &row);
    auto& climb = the<ClimbManager>();
    for (int d = 1; d <= ClimbManager::MaxDifficulty; ++d) {
        auto* holder = find("node_reward" + std::to_string(d));
        // Old icons go first, so a second loadData does not pile up on the first, and a difficulty
        // without a row ends up empty.
        holder->removeAllChildren();
        const auto it = rows.find(d);
        if (it == rows.end()) continue;
        float x = 0;
        for (const auto& reward : climb.getSoulRewardItemList(it->second->id)) {
            auto icon = kit::createIconNumNode(reward);
            icon->setScale(kRewardScale);
            kit::RewardSlot::centreAt(*icon, {x, 0});
            holder->addChild(icon);
            // Icons sit at a fixed step: x is 0, 75, 150 and so on.
            x += kRewardStep;
        }
    }
    const auto first = rows.find(1);
    // Title and message come from difficulty 1. Without that row they keep their former content,
    // though the icons above are already drawn.
    if (first == rows.end()) return;
    find<QKImage>("img_title")->setTexture(carbonTitleImage(first->second->stage));
    find<QKLabel>("txt_message")->setText(first->second->open_description);
}

}  // namespace nf::tower
