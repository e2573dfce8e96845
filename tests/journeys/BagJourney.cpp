// The bag and the retirement hall against the stand-in, by taps: a stack of coin bags is used from the bag opened in
// the town; pieces are merged into a sword and souls recruit their hero, whom the got-hero card names; spare heroes
// and hero souls are retired and a developed hero reborn from the hall the recruit hall leads to, each confirmed after
// the stand-in asks, and each returning what the preview showed. Everything, and every hero's power, is the same after
// a re-login. A forging manual, the codex and the item tip promise what the piece forged from the manual's pieces has
// in the bag.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/EquipTables.h"
#include "game/data/GameEnums.h"
#include "game/data/GameLabels.h"
#include "game/data/ItemTable.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/bag/BagCell.h"
#include "game/features/bag/BagLayer.h"
#include "game/features/bag/BagPane.h"
#include "game/features/bag/BagTableView.h"
#include "game/features/bag/OpenChoiceBox.h"
#include "game/features/bag/OpenMore.h"
#include "game/features/codex/IllustrationDetails.h"
#include "game/features/forging/AtlasInfoLayer.h"
#include "game/features/formation_card/StrategyCardManager.h"
#include "game/features/growth/XinFaManager.h"
#include "game/features/profile/HeadPicFrameManager.h"
#include "game/features/retirement/HermitLayer.h"
#include "game/features/retirement/HermitSure.h"
#include "game/features/retirement/RetirementRefund.h"
#include "game/features/retirement/RoleFireLayer.h"
#include "game/features/retirement/RoleReBirthLayer.h"
#include "game/model/BagManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "messages/bag.h"
#include "messages/formation_card.h"
#include "messages/growth.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"

namespace nf::test::bag_journey {
namespace {

constexpr int kCoinBag = 30003;
constexpr int kSwordPiece = 2102, kSword = 2002, kSwordPieces = 20;
constexpr int kHero = 12, kHeroSoul = 4012, kHeroSouls = 30;  // a quality-4 hero and its souls
constexpr int kRetiredSoul = 4011, kRetiredSouls = 7;
constexpr int kSpareHero = 30, kStrongSpareHero = 16;  // quality 2 and 4, owned by nobody at the start
constexpr int kForgingGoods = 30116, kPotentialFirst = 30125, kPotentialSecond = 30286;  // a rebirth's growth goods
constexpr int kXiayi = static_cast<int>(data::EnumDropType::XIAYI);
constexpr int kLevel = 30;
constexpr int kSoulType = 7, kExpSoulKind = 3;
constexpr int kChoiceBox = 5008, kCoinsEntry = 4, kIronEntry = 5, kIron = 1102;  // two of six
constexpr int kCardPiece = 6101, kCardPieces = 30;                               // thirty pieces make a card
constexpr int kFrameGoods = 1007, kFrameGoodsNeeded = 10, kGoldFrame = 4;        // gold-pattern tokens and frame
constexpr int kCoinBagPiece = 6901, kCoinBagPieces = 10, kMergeCoins = 1000;     // ten and 1000 coins a bag
// A piece of each quality, 1 to 6, over the five slots: a sword, an armour of two attributes, a ring, a belt, boots
// and a sixth-quality armour.
constexpr int kForgedOfEachQuality[] = {2001, 2008, 2015, 2022, 2029, 2012};

struct BagJourney : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(enterTownAs(player, "packer"));
        const auto account = player.account("packer");
        ASSERT_TRUE(account);
        accountId = account->id;
        player.climbTo(accountId, kLevel);
    }

    void give(int item, int count) {
        player.server().db().exec(
            "INSERT INTO bag_items VALUES (?, ?, ?) ON CONFLICT (account, item) DO UPDATE SET num = excluded.num",
            {accountId, std::int64_t{item}, std::int64_t{count}});
    }

    /// Opens the bag from the town on a class and selects an entry by tapping its cell.
    void selectInBag(std::string_view tab, int item) {
        if (!player.game().get<AlertManager>().getLayerByName(bag::BagLayer::kPath)) {
            ASSERT_TRUE(player.tap("bagBtn"));
            ASSERT_TRUE(player.waitFor("BagLayer"));
        }
        ASSERT_TRUE(player.tap(tab));
        player.settle();
        auto* screen =
            dynamic_cast<bag::BagLayer*>(player.game().get<AlertManager>().getLayerByName(bag::BagLayer::kPath));
        ASSERT_TRUE(screen);
        int index = -1;
        for (int i = 1; i <= screen->list().itemlist().length(); ++i)
            if (screen->list().itemlist().objectAt(i)->key() == item) index = i;
        ASSERT_GT(index, 0) << "item " << item << " is listed";
        ASSERT_TRUE(player.tap("btn_cell" + std::to_string(index)));
        ASSERT_EQ(screen->list().selectId(), item);
    }

    /// Merges an equipment's pieces by taps in the bag, through the merge's result back to the bag.
    void forgeInBag(int piece) {
        ASSERT_NO_FATAL_FAILURE(selectInBag("btn_piece", piece));
        ASSERT_TRUE(tapInPane("btn_use"));
        ASSERT_TRUE(player.waitFor("BagPieceMergeResult", kNet));
        player.settle();
        ASSERT_TRUE(player.tap("panel_effect"));
        ASSERT_TRUE(player.waitFor("BagLayer"));
    }

    /// Taps a button of the detail pane on show (every pane has its own of the same name).
    bool tapInPane(std::string_view name) {
        auto* screen =
            dynamic_cast<bag::BagLayer*>(player.game().get<AlertManager>().getLayerByName(bag::BagLayer::kPath));
        auto* button = screen && screen->currentPane() ? screen->currentPane()->findOptional<QKWidget>(name) : nullptr;
        return button && player.tap(*button);
    }

    /// Confirms the preview; a quality-4 entry makes the stand-in ask first, and the player agrees.
    QKArray<data::RewardDisplay> confirmPreview(bool asked) {
        EXPECT_TRUE(player.waitFor("HermitSure"));
        auto* sure = dynamic_cast<retirement::HermitSure*>(player.top());
        EXPECT_TRUE(sure);
        const auto preview = sure ? sure->rewardList() : QKArray<data::RewardDisplay>{};
        player.settle();
        EXPECT_TRUE(player.tap("btn_ok"));
        if (asked) {
            EXPECT_TRUE(player.waitFor("OperateSure", kNet));
            player.settle();
            EXPECT_TRUE(player.tap("btn_ok"));
        }
        return preview;
    }

    long long previewed(const QKArray<data::RewardDisplay>& preview, int type, int item = 0) {
        long long sum = 0;
        for (const auto& r : preview)
            if (r.type == type && (type != 1 || r.itemid == item)) sum += r.number.value_or(0);
        return sum;
    }

    /// A refusal tells the player in a toast.
    bool waitForToast() {
        return player.waitFor(
            [&] {
                for (const auto& layer : player.scene()->getBaseLayer()->childLayers())
                    if (dynamic_cast<ToastMessage*>(layer.get())) return true;
                return false;
            },
            "the refusal's toast", kNet);
    }

    /// The choice box opened from the bag, with the given entries chosen by taps.
    bag::OpenChoiceBox* chooseFromBox(std::initializer_list<int> entries) {
        EXPECT_NO_FATAL_FAILURE(selectInBag("btn_all", kChoiceBox));
        EXPECT_TRUE(tapInPane("btn_use"));
        EXPECT_TRUE(player.waitFor("OpenChoiceBox"));
        player.settle();
        auto* box = dynamic_cast<bag::OpenChoiceBox*>(player.top());
        EXPECT_TRUE(box);
        if (!box) return nullptr;
        EXPECT_TRUE(box->choiceList().empty()) << "every opening starts with nothing chosen";
        for (const int entry : entries) EXPECT_TRUE(box->entryButton(entry) && player.tap(*box->entryButton(entry)));
        return box;
    }

    /// The text of a label of the top screen.
    std::string label(std::string_view name) {
        auto* text = player.top() ? player.top()->findOptional<QKLabel>(name) : nullptr;
        return text ? text->getText() : "<no " + std::string(name) + ">";
    }

    /// Opens a popup that shows an item before it is owned, as its opener would, and waits for it.
    void openOver(std::string_view className, const std::function<void()>& open) {
        open();
        ASSERT_TRUE(player.waitFor(className));
        player.settle();
    }

    void closeTop() {
        player.game().get<AlertManager>().close();
        player.settle();
    }

    connection::CommonManager& connection() { return player.game().get<connection::CommonManager>(); }
    model::MainPlayer& me() { return player.game().get<model::MainPlayer>(); }
    model::CardRoleManager& heroes() { return player.game().get<model::CardRoleManager>(); }
    model::BagManager& bag() { return player.game().get<model::BagManager>(); }
    long long xiayi() { return me().getResValueByType(data::EnumDropType::XIAYI); }

    std::int64_t accountId = 0;
    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
};

// The coins a batch gives are one reward: the player reads them in one toast, the goods' own line with what the whole
// count gave, and no reward list.
TEST_F(BagJourney, ThreeOfFiveCoinBagsAreUsedThenTheRestAndTheyStayUsed) {
    give(kCoinBag, 5);
    ASSERT_TRUE(player.reLogin());
    const auto coins = me().getCoin();
    selectInBag("btn_all", kCoinBag);
    ASSERT_TRUE(tapInPane("btn_use"));
    ASSERT_TRUE(player.waitFor("OpenMore"));
    player.settle();
    EXPECT_EQ(label("txt_numnow"), "5/5") << "the chooser starts at the whole stack";
    ASSERT_TRUE(player.tap("btn_jian"));
    ASSERT_TRUE(player.tap("btn_jian"));
    EXPECT_EQ(label("txt_numnow"), "3/5");
    ASSERT_TRUE(player.tap("btn_qianghua"));
    ASSERT_TRUE(player.waitFor([&] { return toastSays(player, "获得30000金币"); }, "the batch's toast", kNet));
    EXPECT_EQ(bag().getItemNumById(kCoinBag), 2);
    int toasts = 0;
    for (const auto& layer : player.scene()->getBaseLayer()->childLayers())
        if (dynamic_cast<ToastMessage*>(layer.get()) && layer->isVisible()) ++toasts;
    EXPECT_EQ(toasts, 1) << "one toast for one reward";
    player.settle();
    EXPECT_EQ(me().getCoin(), coins + 30000);
    EXPECT_EQ(player.topName(), "BagLayer") << "no reward list over the bag";

    ASSERT_TRUE(tapInPane("btn_use"));
    ASSERT_TRUE(player.waitFor("OpenMore"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_qianghua"));  // the rest
    ASSERT_TRUE(player.waitFor([&] { return bag().getItemById(kCoinBag) == nullptr; }, "the bags used", kNet));
    player.settle();
    EXPECT_EQ(me().getCoin(), coins + 50000);
    ASSERT_TRUE(player.reLogin());
    EXPECT_EQ(bag().getItemById(kCoinBag), nullptr);
    EXPECT_EQ(me().getCoin(), coins + 50000);
}

TEST_F(BagJourney, PiecesMakeASwordAndSoulsRecruitTheirHero) {
    give(kSwordPiece, kSwordPieces + 3);
    give(kHeroSoul, kHeroSouls + 4);
    ASSERT_TRUE(player.reLogin());
    ASSERT_NO_FATAL_FAILURE(forgeInBag(kSwordPiece));
    EXPECT_EQ(bag().getItemNumById(kSwordPiece), 3);
    const auto& loose = player.game().get<model::EquipmentManager>().list();
    EXPECT_TRUE(std::any_of(loose.begin(), loose.end(), [](const auto& p) { return p->id == kSword; }));

    selectInBag("btn_wx", kHeroSoul);
    ASSERT_TRUE(tapInPane("btn_recruit"));
    ASSERT_TRUE(player.waitFor([&] { return heroes().getRoleById(kHero) != nullptr; }, "the hero recruited", kNet));
    // The got-hero card names who came; a tap on it leads back to the bag.
    ASSERT_TRUE(player.waitFor("GetHeroResultLayer", kNet));
    player.settle();
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("txt_name"))->getText(), data::RoleData().objectByID(kHero)->name);
    ASSERT_TRUE(player.tap("panel_frame"));
    ASSERT_TRUE(player.waitFor("BagLayer"));
    player.settle();
    EXPECT_EQ(bag().getItemNumById(kHeroSoul), 4);
    EXPECT_FALSE(player.top()->findOptional<QKWidget>("btn_recruit") &&
                 player.top()->findOptional<QKWidget>("btn_recruit")->isVisible())
        << "the hero is owned now";
    const long long power = heroes().getRoleById(kHero)->getpower();
    EXPECT_GT(power, 0);
    ASSERT_TRUE(player.reLogin());
    ASSERT_TRUE(heroes().getRoleById(kHero));
    EXPECT_EQ(heroes().getRoleById(kHero)->getpower(), power);
    EXPECT_EQ(bag().getItemNumById(kHeroSoul), 4);
    EXPECT_EQ(bag().getItemNumById(kSwordPiece), 3);
}

// For a piece of each quality: what the forging manual's popup, the codex and the item tip show before the piece
// exists is what the piece forged from the manual's pieces has in the bag at +0. The stand-in gives the lowest of the
// manual's range, so its minimum is the piece's figure and its maximum above or at it.
TEST_F(BagJourney, EveryForgingManualCodexAndTipShowWhatTheForgedPieceHasInTheBag) {
    const auto& templates = data::EquipmentTemplateData();
    for (const int made : kForgedOfEachQuality) give(templates.objectByID(made)->fragment_id, 1000);
    ASSERT_TRUE(player.reLogin());
    auto& pieces = player.game().get<model::EquipmentManager>();
    for (const int made : kForgedOfEachQuality) {
        SCOPED_TRACE("equipment " + std::to_string(made));
        const auto& row = *templates.objectByID(made);
        const int manual = row.fragment_id;
        // The promises, each read off its screen.
        std::vector<std::array<std::string, 3>> promised;  // name, minimum, maximum
        openOver("AtlasInfoLayer", [&] {
            auto& alerts = player.game().get<AlertManager>();
            alerts.addLayerByFile<forging::AtlasInfoLayer>(forging::AtlasInfoLayer::kPath, LayerMode::BlockAndGrayClose)
                .setItemid(manual);
            alerts.show();
        });
        for (int line = 1; line <= forging::AtlasInfoLayer::kLines; ++line) {
            const std::string n = std::to_string(line);
            if (!player.top()->find("bg_attr_" + n)->isVisible()) break;
            promised.push_back({label("txt_attr_" + n), label("txt_attrMin_" + n), label("txt_attrMax_" + n)});
        }
        closeTop();
        openOver(row.suit_id ? "IllustrationTaoZhuangLayer" : "IllustrationEquipDetailLayer",
                 [&] { codex::openEquipDetail(made); });
        std::vector<std::pair<std::string, std::string>> codexLines;
        for (int line = 1; line <= 4; ++line) {
            const std::string n = std::to_string(line);
            if (!player.top()->find("txt_num" + n)->isVisible()) break;
            codexLines.emplace_back(label("txt_quality" + n), label("txt_num" + n));
        }
        closeTop();
        openOver("ItemTipLayer", [&] { ShowItemTipLayer(made, static_cast<int>(data::EnumDropType::GOODS)); });
        const std::string tip = label("attrLabel");
        closeTop();

        // The piece, forged by taps.
        std::set<std::int64_t> before;
        for (const auto& p : pieces.list()) before.insert(p->gmId);
        ASSERT_NO_FATAL_FAILURE(forgeInBag(manual));
        closeTop();
        const model::CardEquipment* forged = nullptr;
        for (const auto& p : pieces.list())
            if (!before.contains(p->gmId)) forged = p.get();
        ASSERT_TRUE(forged);
        ASSERT_EQ(forged->id, made);
        ASSERT_EQ(forged->level, 0);
        const auto& has = forged->getBaseAttribute();
        const auto figure = [&](int type) { return std::to_string(static_cast<long long>(has.value(type))); };

        std::vector<int> types;  // ascending
        for (const auto& [type, value] : has.getAttribute()) types.push_back(type);
        ASSERT_FALSE(types.empty());
        ASSERT_EQ(promised.size(), types.size()) << "a line for each of the piece's attributes";
        ASSERT_EQ(codexLines.size(), types.size());
        for (std::size_t i = 0; i < types.size(); ++i) {
            const int type = types[i];
            const std::string name = data::AttributeTypeStr(type);
            EXPECT_EQ(promised[i][0], name);
            EXPECT_EQ(promised[i][1], figure(type)) << name << ": the manual's lowest is what the piece has";
            EXPECT_GE(std::stod(promised[i][2]), has.value(type)) << name << ": the manual's highest";
            EXPECT_EQ(codexLines[i].first, name);
            // The main attribute's line (the last) shows the bare figure, the others with their sign.
            const std::string codexFigure = i + 1 == types.size() ? figure(type) : "+ " + figure(type);
            EXPECT_EQ(codexLines[i].second, codexFigure) << name << " in the codex";
        }
        EXPECT_EQ(tip, data::AttributeTypeStr(types.front()) + "+" + figure(types.front())) << "the tip";
    }
}

// Ten gold-pattern tokens make their head frame: the goods go, the frame is unlocked with one toast that names it,
// and once it is owned the goods make no second one; a re-login keeps it.
TEST_F(BagJourney, FrameGoodsMakeTheirFrameWithOneToastAndNoSecond) {
    give(kFrameGoods, kFrameGoodsNeeded + 2);
    ASSERT_TRUE(player.reLogin());
    auto& frames = player.game().get<profile::HeadPicFrameManager>();
    ASSERT_FALSE(frames.isUnlocked(kGoldFrame));
    selectInBag("btn_all", kFrameGoods);
    ASSERT_TRUE(tapInPane("btn_use"));
    ASSERT_TRUE(player.waitFor("BagPieceMergeResult", kNet));
    const auto unlocked = *data::stringUtils::format(data::text("HeadPicFrameManager_jiesuo_success"), "金纹框");
    EXPECT_EQ(toastsSaying(player, unlocked), 1);
    EXPECT_TRUE(frames.isUnlocked(kGoldFrame));
    EXPECT_EQ(bag().getItemNumById(kFrameGoods), 2);
    player.settle();
    ASSERT_TRUE(player.tap("panel_effect"));
    ASSERT_TRUE(player.waitFor("BagLayer"));
    player.wait(5);  // the toast gone

    give(kFrameGoods, kFrameGoodsNeeded);
    ASSERT_TRUE(player.reLogin());
    EXPECT_TRUE(player.game().get<profile::HeadPicFrameManager>().isUnlocked(kGoldFrame));
    selectInBag("btn_all", kFrameGoods);
    const int merges = sentCount(player, "MERGE_EQUIPMENT");
    ASSERT_TRUE(tapInPane("btn_use"));
    EXPECT_TRUE(toastSays(player, data::text("BagManager_unlock_no_compound")));
    player.frames(5);
    EXPECT_EQ(sentCount(player, "MERGE_EQUIPMENT"), merges) << "no second frame asked for";
    EXPECT_EQ(bag().getItemNumById(kFrameGoods), kFrameGoodsNeeded);
}

TEST_F(BagJourney, HeroesAndSoulsAreRetiredAndADevelopedHeroRebornForWhatWasPreviewed) {
    give(kRetiredSoul, kRetiredSouls);
    // Two spare heroes to retire (the stronger one makes the stand-in ask), and a hero out of the line-up grown to
    // level 12, forged to a level sum of 7 and with two potential stages to be reborn (re-logins are few: each
    // counts towards the reconnect limit).
    const std::int64_t grown = accountId * 1000 + 50;
    const std::int64_t spares[] = {accountId * 1000 + 51, accountId * 1000 + 52};
    auto& db = player.server().db();
    db.exec("INSERT INTO heroes VALUES (?, ?, ?, 12, 40, 4, 0, 0)", {accountId, grown, std::int64_t{kHero}});
    db.exec("INSERT INTO heroes VALUES (?, ?, ?, 1, 0, 2, 0, 0), (?, ?, ?, 1, 0, 4, 0, 0)",
            {accountId, spares[0], std::int64_t{kSpareHero}, accountId, spares[1], std::int64_t{kStrongSpareHero}});
    db.exec("INSERT INTO hero_forging VALUES (?, ?, 1, 4), (?, ?, 2, 3)", {accountId, grown, accountId, grown});
    db.exec("INSERT INTO hero_acupoints VALUES (?, ?, 1, 3, 0)", {accountId, grown});
    db.exec(
        "INSERT INTO hero_potential VALUES (?, ?, 1, 1, '1_500|2_100|3_100', 3), (?, ?, 1, 2, '1_200|2_150|3_150', 1)",
        {accountId, grown, accountId, grown});
    ASSERT_TRUE(player.reLogin());
    ASSERT_TRUE(heroes().getRoleById(kHero));

    // The town's recruit hall leads to the retirement hall.
    ASSERT_TRUE(player.tap("zhaomuBtn"));
    ASSERT_TRUE(player.waitFor("RecruitLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_guiyin"));
    ASSERT_TRUE(player.waitFor("HermitLayer"));
    player.settle();
    const long long before = xiayi();
    auto* hall = dynamic_cast<retirement::HermitLayer*>(player.top());
    ASSERT_TRUE(hall);
    auto* fire = hall->firePage();
    ASSERT_EQ(fire->shownType(), retirement::RoleFireLayer::kSouls);
    ASSERT_TRUE(player.tap("btn_icon1"));  // the whole stack
    ASSERT_EQ(fire->catfood().size(), 1u);
    ASSERT_TRUE(player.tap("btn_xiake"));
    player.settle();
    for (const std::int64_t spare : spares) {
        int index = 0;
        for (int i = 1; i <= fire->roleList().length(); ++i)
            if ((*fire->roleList().objectAt(i))->gmId == spare) index = i;
        ASSERT_GT(index, 0) << "hero " << spare << " is offered";
        ASSERT_TRUE(player.tap("btn_icon" + std::to_string(index)));
    }
    ASSERT_EQ(fire->dogfood().size(), 2u);
    ASSERT_TRUE(player.tap("btn_guiyin"));
    const auto retired = confirmPreview(true);
    ASSERT_TRUE(player.waitFor([&] { return bag().getItemById(kRetiredSoul) == nullptr; }, "the souls retired", kNet));
    player.settle();
    EXPECT_FALSE(heroes().getRoleByGmid(spares[0]) || heroes().getRoleByGmid(spares[1])) << "the heroes are gone";
    const long long retiredXiayi = xiayi() - before;
    EXPECT_EQ(retiredXiayi, previewed(retired, kXiayi));
    EXPECT_GT(previewed(retired, kXiayi), 40 * kRetiredSouls) << "the heroes' souls count too";
    EXPECT_EQ(fire->foodNum(), 0);

    ASSERT_TRUE(player.tap("btn_rebirth"));
    player.settle();
    ASSERT_GT(hall->rebirthPage()->roleList().length(), 0);
    ASSERT_EQ((*hall->rebirthPage()->roleList().objectAt(1))->id, kHero);
    std::map<int, int> held;
    for (const auto* soul : data::ItemData().GetItemByType(kSoulType, kExpSoulKind))
        held[soul->id] = bag().getItemNumById(soul->id);
    const long long breach = me().getResValueByType(data::EnumDropType::VESSELBREACH);
    const long long qi = me().getResValueByType(data::EnumDropType::GENUINE_QI);
    const long long grownPower = heroes().getRoleById(kHero)->getpower();
    // The retire page, hidden now, still offers heroes under the same icon names.
    ASSERT_TRUE(hall->rebirthPage()->iconAt(0));
    ASSERT_TRUE(player.tap(*hall->rebirthPage()->iconAt(0)->iconButton()));
    ASSERT_TRUE(player.tap("Button_RoleReborn_1"));
    const auto reborn = confirmPreview(true);
    ASSERT_TRUE(player.waitFor([&] { return heroes().getRoleById(kHero)->level == 1; }, "the hero reborn", kNet));
    player.settle();
    long long souls = 0;
    for (const auto& [soul, count] : held) {
        EXPECT_EQ(bag().getItemNumById(soul) - count, previewed(reborn, 1, soul)) << soul;
        souls += previewed(reborn, 1, soul);
    }
    EXPECT_GT(souls, 0) << "its experience came back as souls";
    // Forging: floor(7 x 0.3) purple essences and floor(7 x 800 x 0.3) vessel breach; potential: 300 and 500 at
    // 25 a pill, at the skill share of 80%.
    for (const auto& [item, count] : {std::pair{kForgingGoods, 2}, {kPotentialFirst, 9}, {kPotentialSecond, 16}}) {
        EXPECT_EQ(previewed(reborn, 1, item), count) << item;
        EXPECT_EQ(bag().getItemNumById(item), count) << item;
    }
    EXPECT_EQ(previewed(reborn, int(data::EnumDropType::VESSELBREACH)), 1680);
    EXPECT_EQ(me().getResValueByType(data::EnumDropType::VESSELBREACH) - breach, 1680);
    // Its meridian point at level 3 comes back as genuine qi at its share.
    EXPECT_GT(previewed(reborn, int(data::EnumDropType::GENUINE_QI)), 0);
    EXPECT_EQ(me().getResValueByType(data::EnumDropType::GENUINE_QI) - qi,
              previewed(reborn, int(data::EnumDropType::GENUINE_QI)));
    EXPECT_EQ(heroes().getRoleById(kHero)->getMeridianCostInfo(), (std::pair<long long, long long>{0, 0}))
        << "its potential is undone";
    EXPECT_EQ(hall->rebirthPage()->roleList().length(), 0) << "no longer developed";
    const long long rebornPower = heroes().getRoleById(kHero)->getpower();
    EXPECT_LT(rebornPower, grownPower);

    player.game().get<AlertManager>().closeAll();
    player.settle();
    ASSERT_TRUE(player.reLogin());
    EXPECT_EQ(heroes().getRoleById(kHero)->level, 1);
    EXPECT_EQ(heroes().getRoleById(kHero)->getpower(), rebornPower);
    EXPECT_FALSE(heroes().getRoleByGmid(spares[0]) || heroes().getRoleByGmid(spares[1]));
    EXPECT_EQ(bag().getItemNumById(kPotentialSecond), 16);
    EXPECT_EQ(heroes().getRoleById(kHero)->getLianTiCost().coins, 0) << "its forging is undone";
    EXPECT_EQ(heroes().getRoleById(kHero)->getMeridianAllCost(), 0) << "its meridians are undone";
    EXPECT_EQ(bag().getItemById(kRetiredSoul), nullptr);
    EXPECT_EQ(xiayi() - before, retiredXiayi);
}

TEST_F(BagJourney, AChoiceBoxGivesTheTwoEntriesChosenAndARefusalCostsNothing) {
    give(kChoiceBox, 1);
    ASSERT_TRUE(player.reLogin());
    const auto coins = me().getCoin();
    const int iron = bag().getItemNumById(kIron);

    // Three taps on a box of two: the first choice gives way.
    ASSERT_TRUE(chooseFromBox({kIronEntry - 2, kCoinsEntry, kIronEntry}));
    auto* box = dynamic_cast<bag::OpenChoiceBox*>(player.top());
    ASSERT_EQ(box->choiceList(), (std::vector<int>{kCoinsEntry, kIronEntry}));
    player.refuseNext<c2s::CHECK_BOX_USED>(server::errors::kBadRequest);
    ASSERT_TRUE(player.tap("btn_get"));
    ASSERT_TRUE(waitForToast());
    player.settle();
    EXPECT_EQ(player.topName(), "BagLayer");
    EXPECT_EQ(bag().getItemNumById(kChoiceBox), 1);
    EXPECT_EQ(me().getCoin(), coins);

    ASSERT_TRUE(chooseFromBox({kCoinsEntry, kIronEntry}));
    ASSERT_TRUE(player.tap("btn_get"));
    ASSERT_TRUE(player.waitFor([&] { return bag().getItemById(kChoiceBox) == nullptr; }, "the box opened", kNet));
    player.settle();
    EXPECT_EQ(me().getCoin(), coins + 20000);
    EXPECT_EQ(bag().getItemNumById(kIron), iron + 20);
    ASSERT_TRUE(player.reLogin());
    EXPECT_EQ(bag().getItemById(kChoiceBox), nullptr);
    EXPECT_EQ(me().getCoin(), coins + 20000);
    EXPECT_EQ(bag().getItemNumById(kIron), iron + 20);
}

TEST_F(BagJourney, AChoiceBoxOwnedTwiceOpensOneThroughItsCountChooser) {
    give(kChoiceBox, 2);
    ASSERT_TRUE(player.reLogin());
    const auto coins = me().getCoin();
    const int iron = bag().getItemNumById(kIron);
    ASSERT_TRUE(chooseFromBox({kCoinsEntry, kIronEntry}));
    ASSERT_TRUE(player.tap("btn_get"));
    ASSERT_TRUE(player.waitFor("OpenMore"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_qianghua"));  // a choice box opens one at a time
    ASSERT_TRUE(player.waitFor([&] { return bag().getItemNumById(kChoiceBox) == 1; }, "one box opened", kNet));
    player.settle();
    auto& alerts = player.game().get<AlertManager>();
    EXPECT_FALSE(alerts.getLayerByName(bag::OpenMore::kPath) || alerts.getLayerByName(bag::OpenChoiceBox::kPath))
        << "the chooser took the box it confirmed along";
    EXPECT_EQ(me().getCoin(), coins + 20000);
    EXPECT_EQ(bag().getItemNumById(kIron), iron + 20);
    ASSERT_TRUE(player.reLogin());
    EXPECT_EQ(bag().getItemNumById(kChoiceBox), 1);
    EXPECT_EQ(me().getCoin(), coins + 20000);
}

TEST_F(BagJourney, PiecesComposeACoinBagAndARefusalCostsNothing) {
    give(kCoinBagPiece, kCoinBagPieces + 2);
    ASSERT_TRUE(player.reLogin());
    const auto coins = me().getCoin();
    ASSERT_GE(coins, kMergeCoins);
    const int bags = bag().getItemNumById(kCoinBag);

    selectInBag("btn_all", kCoinBagPiece);
    player.refuseNext<c2s::COMPOSITE_ITEM_REQUEST>(server::errors::kNotEnough);
    ASSERT_TRUE(tapInPane("btn_use"));
    ASSERT_TRUE(waitForToast());
    player.settle();
    EXPECT_EQ(bag().getItemNumById(kCoinBagPiece), kCoinBagPieces + 2);
    EXPECT_EQ(me().getCoin(), coins);

    ASSERT_TRUE(tapInPane("btn_use"));
    ASSERT_TRUE(player.waitFor([&] { return bag().getItemNumById(kCoinBag) == bags + 1; }, "the bag made", kNet));
    player.settle();
    EXPECT_EQ(bag().getItemNumById(kCoinBagPiece), 2);
    EXPECT_EQ(me().getCoin(), coins - kMergeCoins);
    ASSERT_TRUE(player.reLogin());
    EXPECT_EQ(bag().getItemNumById(kCoinBagPiece), 2);
    EXPECT_EQ(bag().getItemNumById(kCoinBag), bags + 1);
    EXPECT_EQ(me().getCoin(), coins - kMergeCoins);
}

TEST_F(BagJourney, AFormationCardMadeFromItsPiecesSellsForWhatThePreviewShowed) {
    give(kCardPiece, kCardPieces);
    ASSERT_TRUE(player.reLogin());
    auto& cards = player.game().get<formation_card::StrategyCardManager>();
    const auto countCards = [&] { return cards.getAllStrategyCard().length(); };
    const int before = countCards();
    // The card class has no tab of its own: the bag opens on it as the task jumps do.
    bag().ShowBagLayerByButtonIndex(static_cast<int>(data::EnumBagItemType::ZhenFa));
    ASSERT_TRUE(player.waitFor("BagLayer"));
    player.settle();
    ASSERT_TRUE(tapInPane("btn_hecheng"));
    ASSERT_TRUE(player.waitFor("BagPieceMergeResult", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("panel_effect"));
    ASSERT_TRUE(player.waitFor("BagLayer"));
    player.settle();
    ASSERT_EQ(countCards(), before + 1);
    EXPECT_EQ(bag().getItemNumById(kCardPiece), 0);
    auto* screen = dynamic_cast<bag::BagLayer*>(player.top());
    ASSERT_TRUE(screen);
    const auto& first = *screen->list().itemlist().objectAt(1);
    ASSERT_TRUE(first.card()) << "the new card is listed first and selected";
    const auto gmId = first.key();

    player.refuseNext<c2s::SALE_BATTLE_ARRAY_REQUEST>(server::errors::kBadRequest);
    ASSERT_TRUE(tapInPane("btn_sale"));
    confirmPreview(false);
    ASSERT_TRUE(waitForToast());
    player.settle();
    EXPECT_TRUE(cards.getStrategyCardByGmid(gmId)) << "a refused sale keeps the card";

    ASSERT_TRUE(tapInPane("btn_sale"));
    const auto refund = confirmPreview(false);
    ASSERT_TRUE(player.waitFor([&] { return !cards.getStrategyCardByGmid(gmId); }, "the card sold", kNet));
    player.settle();
    EXPECT_EQ(previewed(refund, 1, kCardPiece), kCardPieces * 6 / 10);
    EXPECT_EQ(bag().getItemNumById(kCardPiece), previewed(refund, 1, kCardPiece));
    ASSERT_TRUE(player.reLogin());
    EXPECT_EQ(countCards(), before);
    EXPECT_EQ(bag().getItemNumById(kCardPiece), previewed(refund, 1, kCardPiece));
}

TEST_F(BagJourney, AFreeHeartMethodSellsFromTheBagAndARefusalKeepsIt) {
    auto& methods = player.game().get<growth::XinFaManager>();
    bag().ShowBagLayerByButtonIndex(static_cast<int>(data::EnumBagItemType::XinFa));
    ASSERT_TRUE(player.waitFor("BagLayer"));
    player.settle();
    auto* screen = dynamic_cast<bag::BagLayer*>(player.top());
    ASSERT_TRUE(screen);
    ASSERT_GT(screen->list().itemlist().length(), 0);
    const auto& first = *screen->list().itemlist().objectAt(1);
    ASSERT_TRUE(first.xinFa() && (*first.xinFa())->isMethod()) << "the starter methods come before their fragments";
    const auto gmId = first.key();
    const bool asked = growth::xinFaSellBack(**first.xinFa()).grown;  // a grown method asks once more
    const auto listed = [&] {
        for (const auto& entry : screen->list().itemlist())
            if (entry.key() == gmId) return true;
        return false;
    };

    player.refuseNext<c2s::REQUEST_HEART_METHOD_SELL>(server::errors::kBadRequest);
    ASSERT_TRUE(tapInPane("btn_sale"));
    EXPECT_GT(confirmPreview(asked).length(), 0) << "the sell-back is shown first";
    ASSERT_TRUE(waitForToast());
    player.settle();
    EXPECT_TRUE(methods.getXinFaByGmId(gmId)) << "a refused sale keeps the method";
    EXPECT_TRUE(listed());

    ASSERT_TRUE(tapInPane("btn_sale"));
    confirmPreview(asked);
    ASSERT_TRUE(player.waitFor([&] { return !methods.getXinFaByGmId(gmId); }, "the method sold", kNet));
    player.settle();
    EXPECT_FALSE(listed()) << "the list follows the sale";
    ASSERT_TRUE(player.reLogin());
    EXPECT_FALSE(methods.getXinFaByGmId(gmId));
}

}  // namespace
}  // namespace nf::test::bag_journey
