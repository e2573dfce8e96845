// The reward screens and the kit in the tour: tips, reward lists and toasts, the preview, the got-hero screen, the
// where-to-get list, bond toasts, and a sheet of the kit's parts.
#include "game/common/AlertManager.h"
#include "game/common/FateMessage.h"
#include "game/common/GetHeroResultLayer.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ResGetWayManager.h"
#include "game/common/RewardManager.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/PlayerHead.h"
#include "game/common/kit/RewardGrid.h"
#include "game/common/kit/RewardStrip.h"
#include "game/common/kit/RowList.h"
#include "game/data/GameEnums.h"
#include "game/model/MainPlayer.h"
#include "support/Tour.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

using data::EnumDropType;
constexpr int kGoods = static_cast<int>(EnumDropType::GOODS);

data::RewardDisplay reward(int type, std::optional<int> id, long long number, std::optional<int> multiple = {}) {
    auto shown = *data::getReward({type, id, number});
    shown.multiple = multiple;
    return shown;
}

QKArray<data::RewardDisplay> rewards(int n) {
    const int ids[] = {1101, 1102, 1103, 1151, 1001, 30010, 1003, 1004, 4001, 1211, 1212, 1213};
    QKArray<data::RewardDisplay> list;
    list.pushBack(reward(static_cast<int>(EnumDropType::COIN), std::nullopt, 12000));
    for (int i = 1; i < n; ++i)
        list.pushBack(reward(kGoods, ids[(i - 1) % 12], i + 1, i == 2 ? std::optional(3) : std::nullopt));
    return list;
}

TOUR_ENTRY("logic.common.ItemTipLayer") { ShowItemTipLayer(1103, kGoods, 5); }
TOUR_ENTRY("logic.common.ItemTipLayer#hero") { ShowItemTipLayer(2, static_cast<int>(EnumDropType::ROLE)); }
// A man of 4-2's line-up as his cell shows him: 响马·秃鹫张, not the hero whose fighter he is.
TOUR_ENTRY("logic.common.ItemTipLayer#fighter") { ShowFighterTipLayer(418); }
TOUR_ENTRY("logic.common.ItemTipLayer#coin") {
    ShowItemTipLayer(std::nullopt, static_cast<int>(EnumDropType::COIN), 500);
}

TOUR_ENTRY("logic.common.RewardListMessage") { the<RewardManager>().showRewardListLayer(rewards(5)); }
TOUR_ENTRY("logic.common.RewardListMessage#many") { the<RewardManager>().showRewardListLayer(rewards(12)); }
// Goods once named or drawn alike: the stamina pills, the hero-experience pills, a box and a reset token.
TOUR_ENTRY("logic.common.RewardListMessage#goods") {
    QKArray<data::RewardDisplay> list;
    for (const int id : {30010, 30018, 5101, 5102, 5003, 30094}) list.pushBack(reward(kGoods, id, 2));
    the<RewardManager>().showRewardListLayer(list);
}
// A hero among the rewards comes first, on its card over the list.
TOUR_ENTRY("logic.shop.GetHeroResultLayer#over") {
    auto list = rewards(4);
    list.pushBack(reward(static_cast<int>(EnumDropType::ROLE), 2, 1));
    the<RewardManager>().showRewardListLayer(list);
}
TOUR_ENTRY("logic.common.GodDropRewardListMessage") { the<RewardManager>().showGodDropRewardListLayer(rewards(3)); }
TOUR_ENTRY("logic.common.GiftListMessage") { the<RewardManager>().showGiftListLayer(2, true); }

TOUR_ENTRY("logic.shop.GetHeroResultLayer") {
    auto hero = makeLayer<GetHeroResultLayer>(2);
    hero->setReturnFun([] { the<AlertManager>().close(); });
    the<AlertManager>().addLayer(hero, LayerMode::Block);
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.common.ResGetWayLayer") {
    the<model::MainPlayer>().setLevel(40, 0);
    the<ResGetWayManager>().openResGetLayerByList({{1103, kGoods}, {1151, kGoods}});
}

TOUR_ENTRY("logic.common.ToastMessage#reward") { the<RewardManager>().toastRewardMessage(reward(kGoods, 1103, 3)); }
TOUR_ENTRY("logic.common.FateMessage") { showFateToast("金兰之交、师徒情深"); }

/// The kit's parts side by side: slots in their looks, a strip, a grid, a list of rows and an effect.
class KitSheet final : public BaseLayer {
public:
    KitSheet() { setClassName("KitSheet"); }
    void initLayer() override {
        auto root = QKPanel::create();
        const Size win = the<SceneManager>().stack().getWinSize();
        root->setSize(win);
        root->setBackGroundImage("theme/page.png");
        root->setBackGroundImageScale9Enabled(true);
        init(WidgetPtr(root));
        const auto list = rewards(12);
        std::vector<data::RewardDisplay> all(list.begin(), list.end());

        // Slots: full, amount only, with the owned count, a frame, and a fragment.
        float x = 40;
        for (auto node :
             {kit::RewardSlot::create(all[1]), kit::createIconNumNode(all[0]), kit::createIconNumAndBagNode(all[3]),
              kit::createBgQualityNode("icon/item/xuantie.png", 5), kit::RewardSlot::create(all[8])}) {
            node->setAnchorPoint({0, 0});
            node->setPosition({x, win.height - 150});
            root->addChild(node);
            x += 130;
        }
        auto* last = dynamic_cast<QKWidget*>(root->getChildren().back().get());
        kit::RewardSlot::setMultiple(*last, 2);
        kit::addStarImg(*last->getChildByName("img_icon"), 3);

        // Heads: another player's with frame and level, and the player's own.
        for (auto info : {kit::PlayerHeadInfo{.icon = kit::PlayerHead::heroHead(2), .frameId = 5, .level = 37},
                          kit::PlayerHeadInfo{.icon = kit::PlayerHead::heroHead(3), .frameId = 2, .level = 8}}) {
            auto head = kit::PlayerHead::create(info);
            head->setAnchorPoint({0, 0});
            head->setPosition({x + 10, win.height - 140});
            root->addChild(head);
            x += 120;
        }

        // A strip of rewards on a dark band.
        auto band = QKPanel::create();
        band->setBackGroundImage("theme/dark.png");
        band->setBackGroundImageScale9Enabled(true);
        band->setSize({win.width - 80, 160});
        band->setPosition({40, win.height - 340});
        root->addChild(band);
        strip_ = kit::RewardStrip(*band, {.onDark = true});
        strip_.show(all);

        // A grid of three columns at 0.7.
        auto grid = QKPanel::create();
        grid->setBackGroundImage("theme/inset.png");
        grid->setBackGroundImageScale9Enabled(true);
        grid->setSize({300, 200});
        grid->setPosition({40, 40});
        root->addChild(grid);
        grid_ = kit::RewardGrid(grid.get(), {.columns = 4, .scale = 0.7f, .origin = {12, 12}});
        grid_.show(std::vector(all.begin(), all.begin() + 7));

        // Rows over a template, two to a row.
        auto area = QKPanel::create();
        area->setBackGroundImage("theme/inset.png");
        area->setBackGroundImageScale9Enabled(true);
        area->setSize({420, 200});
        area->setPosition({370, 40});
        root->addChild(area);
        auto row = QKPanel::create();
        row->setBackGroundImage("theme/row.png");
        row->setBackGroundImageScale9Enabled(true);
        row->setSize({200, 56});
        auto label = QKLabel::create();
        label->setName("txt");
        label->setFontSize(20);
        label->setFontFillColor({43, 36, 32});
        label->setPosition({100, 28});
        row->addChild(label);
        area->addChild(row);
        rows_ = kit::RowList(
            *area, *row,
            [](QKWidget& item, int i) {
                dynamic_cast<QKLabel&>(*item.getChildByName("txt")).setText("第" + std::to_string(i + 1) + "行");
            },
            {.perRow = 2, .rowGap = 8, .itemGap = 10});
        rows_.setCount(9);

        // The turning light of rewards.
        auto stage = QKPanel::create();
        stage->setSize({200, 200});
        stage->setPosition({win.width - 240, 40});
        root->addChild(stage);
        kit::EffectPlayer::play(*stage, "get_reward", {.at = {100, 100}});
        auto centre = kit::RewardSlot::create(all[3]);
        centre->setPosition({50, 50});
        stage->addChild(centre, 1);
    }

private:
    kit::RewardStrip strip_;
    kit::RewardGrid grid_;
    kit::RowList rows_;
};

TOUR_ENTRY("test.kit.KitSheet") {
    auto sheet = makeLayer<KitSheet>();
    the<AlertManager>().addLayer(sheet, LayerMode::Block);
    the<AlertManager>().show();
}

}  // namespace
}  // namespace nf::test
