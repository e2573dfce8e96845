/*
 * Draws the table row picked by loadData and starts its fight or its sweep through ClimbManager.
 * initUI builds the enemy grid and the drop list once; onShow refills them, and the star count
 * decides which buttons are offered. The row is looked up again from the stored id at each use, so
 * loadData has to come before onShow.
 */
#include "game/features/tower/CarbonDetailLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/ConfirmDialog.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/RewardSlot.h"
#include "game/common/kit/SweepPayment.h"
#include "game/data/ConstantTable.h"
#include "game/data/FightModeTables.h"
#include "game/data/GameEnums.h"
#include "game/data/StageTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/tower/CarbonNotOpenLayer.h"
#include "game/features/tower/ClimbManager.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::tower {
namespace {

ScreenRegistration<CarbonDetailLayer> carbonDetailLayerRegistration{std::string(CarbonDetailLayer::kPath)};

using data::stringUtils::format;

constexpr Size kDropCell{100, 90};
constexpr float kDropScale = 0.7f;
const kit::EnemyGridNames kGridNames{.profession = "img_zhiye{i}"};

int price() { return static_cast<int>(data::ConstantData().getValue("Mission.FreeQuick.price")); }

// Ids equal positions, which count from 1.
const data::MoHeYaRow* rowAt(int id) { return id > 0 ? data::MoHeYaConfigure().objectAt(std::size_t(id)) : nullptr; }

// The row's res_type picks the challenge counter. The result can be null, which the callers count
// as no challenges left.
const model::RecoverableResRecord* counterOf(const data::MoHeYaRow& row) {
    return the<model::MainPlayer>().GetChallengeTimesInfo(data::EnumRecoverableResType(row.res_type));
}

}  // namespace

CarbonDetailLayer::CarbonDetailLayer() : BaseLayer(std::string(kLayout)) { setClassName("CarbonDetailLayer"); }

void CarbonDetailLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    enemies_ = kit::EnemyGrid(*this, kGridNames);
    drops_ = kit::RowList(
        *find("node_reward"),
        [] {
            auto node = kit::RewardSlot::create(std::nullopt, kit::RewardSlot::Look::IconNum);
            node->setScale(kDropScale);
            return node;
        },
        kDropCell,
        [this](QKWidget& node, int i) {
            // The cell reads rewards_ by its index, so the vector must hold at least as many
            // entries as the count given to the list.
            const auto& reward = rewards_[std::size_t(i)];
            kit::loadIconNode(node, reward);
            kit::markDropReward(node, reward);
        },
        {.direction = ScrollDirection::Horizontal});
}

void CarbonDetailLayer::registerEvents() {
    auto* close = find("btn_close");
    close->setClickAreaLength(100);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    onClick("btn_attack", [this] {
        // The id is copied before the window closes, so the call that starts the fight reads
        // nothing from this layer.
        const int id = id_;
        the<AlertManager>().close(LayerTween::None);
        the<ClimbManager>().challengeClimbWanneng(id);
    });
    onClick("btn_yongbing", [this] {
        const int id = id_;
        // The callback keeps the id and not the layer, because it closes two windows before the
        // fight starts. It runs the same challenge as btn_attack, with kHireTeam added.
        the<mercenaries::EmployManager>().openRoleList([id] {
            auto& alerts = the<AlertManager>();
            alerts.close();
            alerts.close(LayerTween::None);
            the<ClimbManager>().challengeClimbWanneng(id, ClimbManager::kHireTeam);
        });
    });
    onClick("btn_army", [] { the<model::CardRoleManager>().openRoleList(false); });
    onClick("btn_quick3", [this] { onBtnQuickClickHandle(); });
}

void CarbonDetailLayer::onShow() {
    BaseLayer::onShow();
    const data::MoHeYaRow* row = rowAt(id_);
    // An id of zero or below, or one with no row, leaves the widgets as they were.
    if (!row) return;
    find<QKImage>("img_diff")->setTexture("ui_new/climb/img_diff" + std::to_string(row->difficulty) + ".png");
    find<QKImage>("img_title")->setTexture(carbonTitleImage(row->stage));
    find<QKLabel>("txt_storydetail")->setText(row->description);
    enemies_.show(row->npc);
    // The rewards are replaced before setCount, since the cells are filled from this vector. Going
    // back to index 0 drops the scroll position left by a row shown earlier.
    rewards_.clear();
    for (const auto& reward : the<ClimbManager>().getSoulRewardItemList(row->id)) rewards_.push_back(reward);
    drops_.setCount(int(rewards_.size()));
    drops_.scrollToIndex(0);

    // Three stars swap the line-up and hired team buttons for the sweep; the attack button stays
    // in both cases.
    const bool threeStars = the<ClimbManager>().getCarbonStarByID(row->id) >= 3;
    find("btn_attack")->setVisible(true);
    find("btn_quick3")->setVisible(threeStars);
    find("btn_army")->setVisible(!threeStars);
    find("btn_yongbing")->setVisible(!threeStars);
    if (threeStars) {
        const auto* counter = counterOf(*row);
        // The badge shows the challenges left, the same number that a tap on the sweep button will
        // use.
        kit::setCountBadge(*find("btn_quick3"), *find("btn_quick3.LabelBMFont_MissionDetail_1"),
                           counter ? counter->currentValue : 0);
    }
    // With cards in the bag the note tells how many there are; with none, the price takes its
    // place. Five cards show the note with 5, zero cards show the price from the constants.
    const int cards = the<model::MainPlayer>().bagCount(kSweepCard);
    auto* note = find("txt_freequick");
    auto* cost = find("img_qucikneed");
    note->setVisible(cards > 0);
    cost->setVisible(cards <= 0);
    if (cards > 0)
        find<QKLabel>("txt_freequick")->setText(format(data::text("carbonDetailLayer_sweep_pro"), cards).value_or(""));
    else
        find<QKLabel>("img_qucikneed.txt_qucikneed")
            ->setText(format(data::text("carbonDetailLayer_use"), price()).value_or(""));
}

// Sweeps every challenge left in one go. The count is read afresh here, not taken from the badge
// drawn by onShow.
void CarbonDetailLayer::onBtnQuickClickHandle() {
    const data::MoHeYaRow* row = rowAt(id_);
    if (!row) return;
    const auto* counter = counterOf(*row);
    const int n = counter ? counter->currentValue : 0;
    const data::SweepRow* card = data::SweepData().objectByID(1);
    // A missing row or a token_num of zero or less counts as 1, which keeps the division below
    // from dividing by zero.
    const int perSweep = card && card->token_num > 0 ? card->token_num : 1;
    // Cards are turned into whole sweeps: 7 cards at 2 per sweep pay for 3, and the odd card is
    // not counted.
    const int cards = card ? the<model::MainPlayer>().bagCount(card->token_id) / perSweep : 0;
    const int id = row->id;
    // The request captures id and n by value, so it asks for the same number of sweeps that was
    // priced, even if the counter changes before it runs.
    kit::paySweep(
        n, kit::sweepPayment(n, 0, 0, cards), price(), kit::Remind::stored(std::string(kRemindKey)),
        "carbonDetailLayer_tips1", [id, n] { the<ClimbManager>().requestCarbonQuickPass(id, n); }, true);
}

}  // namespace nf::tower
