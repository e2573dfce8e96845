// The pet screens' own rules on a running client: a double line-up's pet list leaves out the pet of the other half
// and chooses afresh at each opening, and without pets lists the ways to get one; the grids put pets on duty first; the
// release's picks toggle, and its refund preview counts only pets still held, with the fixed coins of each; a pick that
// has gone meanwhile is dropped; pet cells and picker cards click; an exchange goes out only with both pets and its
// fodder.
#include <gtest/gtest.h>

#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/LoadingView.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameLabels.h"
#include "game/data/Texts.h"
#include "game/features/pets/EudemonExchangeLayer.h"
#include "game/features/pets/EudemonFreeListLayer.h"
#include "game/features/pets/EudemonListLayer.h"
#include "game/features/pets/EudemonMainLayer.h"
#include "game/features/pets/EudemonManager.h"
#include "game/features/pets/EudemonPanelLayer.h"
#include "game/features/pets/EudemonTupoLayer.h"
#include "game/features/pets/EudemonXunhuaLayer.h"
#include "game/features/pets/PracticeEudemonSelect2.h"
#include "game/features/pets/RoleEudemonInfoLayer.h"
#include "messages/login.h"
#include "messages/mall.h"
#include "messages/pets.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

// The first two are the halves of one double line-up, as they stand in a pet's formationType; the
// third is the type that a refund entry of coins carries.
constexpr int kDouble1 = 10, kDouble2 = 11, kCoin = 3;

// A client started blank, whose state comes from messages dispatched by hand in place of a server:
// the player, a switch, the finished login, then the pets. Tests open screens through the manager,
// work them by taps or by their own methods, and dispatch further messages to play the server's
// answers. Since a screen closes only after its animation, they wait for the top screen to change
// before going on.
struct PetScreensTest : ::testing::Test {
    PetScreensTest() : player({.start = JourneyOptions::Start::Blank}) {
        auto& protocol = player.game().get<net::Protocol>();
        s2c::PLAYER_INFO info;
        info.playerId = 7;
        info.level = 45;
        protocol.dispatch(info);
        s2c::SERVER_SWITCH_INFO on;
        on.record = s2c::SwitchRecord{41, true, 0, 0};
        protocol.dispatch(on);
        player.game().get<connection::CommonManager>().setLoginCompleteState(true);
        // One pet serves on each half and two equal young birds are free. The tie between 3 and 4
        // goes to the higher id, so 4 stands before 3 in the lists below.
        protocol.dispatch(s2c::BATTLE_PET_RESPONSE{std::vector<s2c::BattlePetRecord>{
            pet(1, 1, 3, 0, {kDouble1}), pet(2, 2, 2, 0, {kDouble2}), pet(3, 1, 1, 0, {}), pet(4, 1, 1, 0, {})}});
        // No answer will come to end a wait, so a veil that is up is taken down by hand.
        if (auto* veil = loadingView()) veil->hideAllLoading();
    }
    static s2c::BattlePetRecord pet(std::int64_t id, int templateId, int quality, int star, std::vector<int> lineups) {
        s2c::BattlePetRecord r;
        r.instanceId = id, r.templateId = templateId, r.quality = quality, r.star = star;
        r.formationType = std::move(lineups);
        return r;
    }
    // Keeps the list's order, so a comparison checks the sorting as well as which pets are there.
    static std::vector<std::int64_t> ids(const pets::PetList& list) {
        std::vector<std::int64_t> out;
        for (const auto& p : list) out.push_back(p->getId());
        return out;
    }
    pets::EudemonManager& pets() { return player.game().get<pets::EudemonManager>(); }
    template <class T>
    T* top() {
        // Null while a screen of another type is on top, which the waits below use to see a picker
        // close.
        return dynamic_cast<T*>(player.top());
    }
    /// Keeps the sounds that the game plays from now on.
    std::vector<std::string>& recordSounds() {
        // The game may have no effect player yet; then one is added, so that there is something to
        // hook.
        auto* effects = player.game().find<EffectPlayer>();
        if (!effects) effects = &player.game().emplace<EffectPlayer>();
        // Takes the place of real playback. The log lives in the fixture and is not emptied here,
        // so a test that wants one step's sounds clears it first.
        effects->play = [this](std::string_view path, bool) {
            sounds.emplace_back(path);
            // The count after the append serves as the handle, so it starts at 1 and differs for
            // each sound.
            return static_cast<int>(sounds.size());
        };
        return sounds;
    }
    /// Taps the touch area of a grid's item (a pet cell's, or a picker card's).
    bool tapItem(const kit::RowList& grid, int index, std::string_view area) {
        // Items count from 0. A missing item or touch area gives false, which the caller's
        // ASSERT_TRUE reports, instead of a null access.
        QKWidget* item = grid.itemAt(index);
        auto* target = item ? dynamic_cast<QKWidget*>(item->findDescendant(area)) : nullptr;
        return target && player.tap(*target);
    }

    JourneyPlayer player;
    std::vector<std::string> sounds;
};

TEST_F(PetScreensTest, ADoubleLineupsListLeavesOutTheOtherHalfsPetAndChoosesAfresh) {
    pets().openRoleEudemonInfoLayer(kDouble1);
    ASSERT_TRUE(player.waitFor("RoleEudemonInfoLayer"));
    player.settle();
    auto* list = top<pets::RoleEudemonInfoLayer>();
    EXPECT_EQ(ids(list->pets()), (std::vector<std::int64_t>{1, 4, 3})) << "its own pet first, none of type 11";
    EXPECT_EQ(list->selected(), 1);
    // Pet 3 is free for both halves, so it is in the second list too; a choice carried over to
    // that opening would show up as 3 there.
    list->select(3);
    EXPECT_EQ(list->pane()->showType(), 3) << "another pet serves: the comparison";
    list->leave();
    EXPECT_EQ(player.top(), list) << "it closes once its closing animation has played";
    // Waits on the screen itself, as the close button is checked at the next opening and the
    // closing has to be over by then.
    ASSERT_TRUE(player.waitFor([&] { return player.top() != list; }, "the list closed"));

    // From the other half the roles turn round: pet 2 is now the one on duty and pet 1 is left
    // out.
    pets().openRoleEudemonInfoLayer(kDouble2);
    ASSERT_TRUE(player.waitFor("RoleEudemonInfoLayer"));
    player.settle();
    list = top<pets::RoleEudemonInfoLayer>();
    EXPECT_EQ(ids(list->pets()), (std::vector<std::int64_t>{2, 4, 3}));
    EXPECT_EQ(list->selected(), 2) << "the last opening's choice is not kept";
    // The chosen pet is the one that serves, so there is nothing to compare it with and the pane
    // shows another form than the 3 above.
    EXPECT_EQ(list->pane()->showType(), 2);
    EXPECT_EQ(list->rows(), 5) << "at least five rows";
    EXPECT_TRUE(dynamic_cast<QKWidget*>(list->findDescendant("btn_close"))->isTouchEnabled())
        << "the last close left it usable again";
}

TEST_F(PetScreensTest, WithoutPetsTheLineupsPaneListsTheWaysToGetOneAndEachLeadsThere) {
    // Drops the pets that the fixture handed over, leaving the manager empty while the player and
    // switch stay.
    pets().restart();
    pets().openRoleEudemonInfoLayer(1);
    ASSERT_TRUE(player.waitFor("RoleEudemonInfoLayer"));
    player.settle();
    auto* list = top<pets::RoleEudemonInfoLayer>();
    EXPECT_EQ(list->rows(), 5);
    EXPECT_FALSE(list->selected());
    auto* pane = list->pane();
    ASSERT_TRUE(pane && pane->ways());
    // The pane holds both panels, and exactly one may show: the ways to get a pet here, the pet's
    // own panel otherwise.
    EXPECT_TRUE(dynamic_cast<QKWidget*>(pane->findDescendant("panel_huodetujing"))->isVisible());
    EXPECT_FALSE(dynamic_cast<QKWidget*>(pane->findDescendant("panel_petdress"))->isVisible());
    // The first pet's goods names the mall and the tavern.
    ASSERT_EQ(pane->ways().count(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* text = dynamic_cast<QKLabel*>(pane->ways().itemAt(i)->findDescendant("txt_leveldesc"));
        // The label comes from the text table by output type: row 0 reads entry 7, the mall, and
        // row 1 entry 8, the tavern.
        EXPECT_EQ(text->getText(), data::textAt("EnumItemOutPutType", 7 + i));
    }
    std::vector<std::uint16_t> sent;
    // Set only now, so that requests made while the pane opened are not in the log and the
    // comparison sees the tap's alone.
    player.game().get<net::NetClient>().setSendHeadHook([&sent](std::uint16_t code) { sent.push_back(code); });
    ASSERT_TRUE(player.tap(*pane->ways().itemAt(0)));
    EXPECT_EQ(sent, std::vector<std::uint16_t>{c2s::GET_FIXED_STORE::code}) << "the mall asks for its goods";
    if (auto* veil = loadingView()) veil->hideAllLoading();  // no server answers here
}

TEST_F(PetScreensTest, GridsPutPetsOnDutyFirstAndAReleaseCountsOnlyPetsStillHeld) {
    pets().openEudemonListLayer();
    ASSERT_TRUE(player.waitFor("EudemonListLayer"));
    player.settle();
    // The pets on duty lead, then the free ones by quality, star and falling id.
    EXPECT_EQ(ids(top<pets::EudemonListLayer>()->pets()), (std::vector<std::int64_t>{1, 2, 4, 3}));
    EXPECT_EQ(top<pets::EudemonListLayer>()->rows(), 3);

    pets().openEudemonFreeListLayer();
    ASSERT_TRUE(player.waitFor("EudemonFreeListLayer"));
    player.settle();
    auto* release = top<pets::EudemonFreeListLayer>();
    EXPECT_EQ(release->rows(), 2);
    // The second toggle of 3 takes it out again and 99 never enters, which leaves 4 alone.
    release->toggle(3);
    release->toggle(4);
    release->toggle(3);
    release->toggle(99);  // not held
    EXPECT_EQ(release->selection(), std::vector<std::int64_t>{4});
    // Young pets give back only the fixed coins of a release, each; a pet no longer held gives nothing.
    const auto preview = pets::EudemonFreeListLayer::refundPreview({3, 4, 99});
    // The coins of pets 3 and 4 are added up in one entry rather than listed for each pet.
    ASSERT_EQ(preview.size(), 1u);
    EXPECT_EQ(preview[0].type, kCoin);
    EXPECT_EQ(preview[0].number, 2 * 1000);

    // Pet 3 rises a quality while the release screen is on top: as many pets, another order, shown on return.
    s2c::BATTLE_PET_UP_RESPONSE up;
    up.instanceId = 3, up.templateId = 1, up.quality = 2, up.star = 0;
    player.game().get<net::Protocol>().dispatch(up);
    if (auto* veil = loadingView()) veil->hideAllLoading();
    ASSERT_TRUE(player.tap("btn_return"));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "EudemonListLayer"; }, "the pet list again"));
    // Pet 3 now equals pet 2 in quality and star and has the higher id, so the plain order would
    // put it first; duty keeps 2 ahead. Pet 4, still at quality 1, falls behind 3.
    EXPECT_EQ(ids(top<pets::EudemonListLayer>()->pets()), (std::vector<std::int64_t>{1, 2, 3, 4}));
}

TEST_F(PetScreensTest, PetCellsAndPickerCardsClickAndAReleasePickGoneMeanwhileIsDropped) {
    const std::vector<std::string> click{"sound/effect/queding.mp3"};
    pets().openEudemonFreeListLayer();
    ASSERT_TRUE(player.waitFor("EudemonFreeListLayer"));
    player.settle();
    auto* release = top<pets::EudemonFreeListLayer>();
    recordSounds();
    ASSERT_TRUE(tapItem(release->grid(), 3, "btn_node"));  // pet 3, after the two on duty and pet 4
    EXPECT_EQ(release->selection(), std::vector<std::int64_t>{3});
    EXPECT_EQ(sounds, click);

    // Opened on top of the release screen, which stays below with pet 3 still picked.
    pets().openEudemonExchangeLayer();
    ASSERT_TRUE(player.waitFor("EudemonExchangeLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("img_rolehei1") && player.waitFor("PracticeEudemonSelect2"));
    player.settle();
    auto* picker = top<pets::PracticeEudemonSelect2>();
    // The tap that opened the picker may have sounded too; only the card's own click is to be
    // counted.
    sounds.clear();
    // The first card is pet 1, which the left slot shows once the picker has closed.
    ASSERT_TRUE(tapItem(picker->grid(), 0, "btn_pingzhianniu"));
    EXPECT_EQ(sounds, click) << "a picker card clicks like every button";
    ASSERT_TRUE(player.waitFor([&] { return top<pets::EudemonExchangeLayer>() != nullptr; }, "the picker closed"));
    EXPECT_EQ(top<pets::EudemonExchangeLayer>()->left(), 1);

    // An exchange elsewhere takes pet 3 as its fodder while the release screen waits below.
    player.game().get<net::Protocol>().dispatch(
        s2c::BATTLE_PET_EXCHANGE_RESPONSE{std::vector<s2c::BattlePetRecord>{}, std::vector<std::int64_t>{3}});
    player.settle();
    ASSERT_TRUE(player.tap("btn_return"));
    // Compared by address: it must be the very screen that held the pick, not a newly built one
    // with an empty selection.
    ASSERT_TRUE(player.waitFor([&] { return player.top() == release; }, "the release screen again"));
    // The manager holds back a whole release if one of its ids is not held, so a stale pick would
    // block the other picks as well.
    EXPECT_TRUE(release->selection().empty()) << "a release naming a gone pet would be sent nowhere";
    EXPECT_EQ(ids(release->pets()), (std::vector<std::int64_t>{1, 2, 4}));
}

TEST_F(PetScreensTest, AnExchangeGoesOutOnlyWithBothPetsAndItsFodder) {
    std::vector<std::uint16_t> sent;
    // Hooked before the screen opens: up to the confirmation, no step may send anything at all.
    player.game().get<net::NetClient>().setSendHeadHook([&sent](std::uint16_t code) { sent.push_back(code); });
    pets().openEudemonExchangeLayer();
    ASSERT_TRUE(player.waitFor("EudemonExchangeLayer"));
    player.settle();
    auto* exchange = top<pets::EudemonExchangeLayer>();
    // Read anew at each call, since setPets changes it. The text is the fodder held, a slash and
    // the fodder needed.
    const auto price = [&] { return exchange->find<QKLabel>("Panel_price.txt_number")->getText(); };
    ASSERT_TRUE(player.tap("btn_zhuanhuan"));
    EXPECT_TRUE(toastSays(player, data::text("Eudemon_tips_9"))) << "a slot is empty";

    // Fills both slots directly, without the picker. The fodder follows the lower pet: pet 2 is
    // the only turtle, and it sits in a slot itself, so none counts.
    exchange->setPets(1, 2);  // qualities 3 and 2: one young turtle, and there is none to get
    EXPECT_EQ(price(), "0/1");
    ASSERT_TRUE(player.tap("btn_zhuanhuan"));
    EXPECT_TRUE(toastSays(player, data::text("Eudemon_item")));
    // The shortage ends the attempt before the question whether to go on is put.
    EXPECT_NE(player.topName(), "OperateSure");

    // Pet 3 is now the lower one, so a bird is asked for. Of the two young birds, 3 fills a slot
    // and only 4 can pay.
    exchange->setPets(2, 3);  // qualities 2 and 1: one young bird besides the two, pet 4
    EXPECT_EQ(price(), "1/1");
    ASSERT_TRUE(player.tap("btn_zhuanhuan") && player.waitFor("OperateSure"));
    // The button only opens the question; the request leaves with its answer.
    EXPECT_TRUE(sent.empty());
    ASSERT_TRUE(player.tap("btn_ok"));
    EXPECT_EQ(sent, std::vector<std::uint16_t>{c2s::BATTLE_PET_EXCHANGE_REQUEST::code});
    if (auto* veil = loadingView()) veil->hideAllLoading();  // no server answers here
}

TEST_F(PetScreensTest, CachedPetScreensOpenAgainWholeAndAResultWithoutAStarFreesTheScreen) {
    // This opening shows a pet from the codex instead of pet 1 as owned, which turns the trainer
    // slot's touch off on a screen that is then cached.
    auto* main = dynamic_cast<pets::EudemonMainLayer*>(pets().OpemEudemonMainLayer(1, std::nullopt, true, 7105));
    ASSERT_TRUE(main && player.waitFor("EudemonMainLayer"));
    player.settle();
    auto* trainer = dynamic_cast<QKWidget*>(main->findDescendant("btn_xunlianshi"));
    EXPECT_FALSE(trainer->isTouchEnabled()) << "the codex's pet of the top quality: an open slot that does nothing";
    ASSERT_TRUE(player.tap("btn_return"));
    ASSERT_TRUE(player.waitFor([&] { return player.top() != main; }, "the pet screen closed"));
    // The same object comes back, so whatever the codex view switched off must be set again at
    // each opening; otherwise the slot would stay dead.
    ASSERT_EQ(pets().OpemEudemonMainLayer(1), main) << "the same screen, from the cache";
    ASSERT_TRUE(player.waitFor("EudemonMainLayer"));
    player.settle();
    EXPECT_TRUE(trainer->isTouchEnabled()) << "an owned pet's slot answers taps";

    // Opens on the first tab, for pet 3 at quality 1, star 0.
    pets().OpemEudemonTrainingLayer(3, pets::EudemonManager::select_type_1, 1);
    ASSERT_TRUE(player.waitFor("EudemonPanelLayer"));
    player.settle();
    auto* panel = top<pets::EudemonPanelLayer>();
    auto* tupo = dynamic_cast<pets::EudemonTupoLayer*>(panel->tab(1));
    ASSERT_TRUE(tupo);
    auto& protocol = player.game().get<net::Protocol>();
    // Plays the server's answer to an upgrade of pet 3, within quality 1, at the given star.
    const auto result = [&](int star) {
        s2c::BATTLE_PET_UP_RESPONSE up;
        up.instanceId = 3, up.templateId = 1, up.quality = 1, up.star = star;
        protocol.dispatch(up);
    };
    result(0);  // the pet stays at star 0: no star slot to play on
    EXPECT_TRUE(player.waitFor([&] { return tupo->blocker() == nullptr; }, "the screen freed"));

    ASSERT_TRUE(player.tap("btn_return"));
    ASSERT_TRUE(player.waitFor([&] { return player.top() != panel; }, "the panel closed"));
    // Closing the panel must not leave the tab deaf to results: the reopened panel is the same
    // object and has to play the next one.
    pets().OpemEudemonTrainingLayer(3, pets::EudemonManager::select_type_1, 1);
    ASSERT_TRUE(player.waitFor("EudemonPanelLayer"));
    player.settle();
    ASSERT_EQ(top<pets::EudemonPanelLayer>(), panel);
    result(1);
    // Seeing the effect start first gives the next wait its meaning, as an absent blocker alone
    // would also fit a result that never played. A star's effect ends without a tap.
    EXPECT_TRUE(player.waitFor([&] { return tupo->blocker() != nullptr; }, "the reopened panel plays its result"));
    EXPECT_TRUE(player.waitFor([&] { return tupo->blocker() == nullptr; }, "and ends it"));
}

// A breakthrough's veil waits for the player's tap, and says so once it takes the tap (not while the effect plays);
// the tap ends it.
TEST_F(PetScreensTest, ABreakthroughsVeilAsksForTheTapThatEndsIt) {
    pets().OpemEudemonTrainingLayer(3, pets::EudemonManager::select_type_1, 1);
    ASSERT_TRUE(player.waitFor("EudemonPanelLayer"));
    player.settle();
    auto* tupo = dynamic_cast<pets::EudemonTupoLayer*>(top<pets::EudemonPanelLayer>()->tab(1));
    ASSERT_TRUE(tupo);
    // From quality 1 to 2: the rise in quality makes this a breakthrough and not a star.
    s2c::BATTLE_PET_UP_RESPONSE up;
    up.instanceId = 3, up.templateId = 1, up.quality = 2, up.star = 0;
    player.game().get<net::Protocol>().dispatch(up);
    // The veil is up as soon as the message has been handled, so no wait is needed here.
    ASSERT_NE(tupo->blocker(), nullptr);
    // Looks the veil up at each call, because it goes away with the tap; a pointer kept from
    // before would then be stale. No veil and no word yet both give null.
    const auto hint = [&]() -> QKLabel* {
        QKWidget* veil = tupo->blocker();
        return veil ? dynamic_cast<QKLabel*>(veil->findDescendant(pets::EudemonTupoLayer::kTapHint)) : nullptr;
    };
    EXPECT_EQ(hint(), nullptr) << "no word to tap while the effect plays";
    ASSERT_TRUE(player.waitFor([&] { return hint() != nullptr; }, "the word to tap", kNet));
    EXPECT_EQ(hint()->getText(), data::text("get_hero_tap_to_go_on"));
    EXPECT_TRUE(hint()->isVisible());
    const Size size = tupo->blocker()->getSize();
    // The middle of the veil, to hit the veil itself and not a button of the screen.
    player.tapAt({size.width / 2, size.height / 2});
    EXPECT_TRUE(player.waitFor([&] { return tupo->blocker() == nullptr; }, "the veil gone with its word"));
    // At quality 2, star 0 the next step is a star again; a breakthrough is offered only once the
    // fifth star is reached.
    EXPECT_EQ(tupo->state(), pets::EudemonTupoLayer::State::StarUp) << "the redraw after the tap";
}

// The pet list is kept and shown again: closing and opening it, time after time, leaves its panel whole and full size.
TEST_F(PetScreensTest, ThePetListOpensWholeAndFullSizeEveryTime) {
    for (int round = 1; round <= 3; ++round) {
        pets().openEudemonListLayer();
        ASSERT_TRUE(player.waitFor("EudemonListLayer"));
        // Lets the opening animation run out, since scale and opacity are judged at rest.
        player.wait(1);
        auto* panel = player.find("panel_main");
        ASSERT_TRUE(panel);
        EXPECT_FLOAT_EQ(panel->getScaleX(), 1.0f) << "opening " << round;
        EXPECT_FLOAT_EQ(panel->getScaleY(), 1.0f) << "opening " << round;
        EXPECT_EQ(int{panel->getOpacity()}, 255) << "opening " << round;
        ASSERT_TRUE(player.tap("btn_return"));
        player.wait(1);
        // The list must be gone before the next round, or that round would not test a reopening.
        ASSERT_NE(player.topName(), "EudemonListLayer");
    }
}

TEST_F(PetScreensTest, TheTamingLevelPlateSitsOnItsOwnHoleAndTouchesNoOther) {
    auto tamed = pet(1, 1, 3, 0, {kDouble1});
    // The holes carry different figures, hole 4 only zeros, so the plate has to fit its text in
    // each of these cases.
    tamed.holeAttResponse = std::vector<s2c::BattlePetHole>{{1, 2, 5}, {2, 1, 3}, {3, 0, 1}, {4, 0, 0}, {5, 3, 12}};
    // Pet 1 is already held, so this record updates it and the other three pets stay.
    player.game().get<net::Protocol>().dispatch(s2c::BATTLE_PET_RESPONSE{std::vector{tamed}});
    pets().OpemEudemonXunHuaLayer(1, pets::EudemonManager::select_type_2, kDouble1);
    ASSERT_TRUE(player.waitFor("EudemonPanelLayer"));
    player.settle();
    auto* taming = dynamic_cast<pets::EudemonXunhuaLayer*>(top<pets::EudemonPanelLayer>()->tab(2));
    ASSERT_NE(taming, nullptr);
    using Names = pets::EudemonXunhuaLayer;
    for (int hole = 1; hole <= Names::kHoles; ++hole) {
        // Chooses the hole directly, which moves the one level plate; the places are then read
        // again for each hole.
        taming->onHoleClickHandle(hole);
        auto* box = taming->findDescendant("img_bg2");
        auto* text = dynamic_cast<QKLabel*>(box->findDescendant("txt_lv"));
        ASSERT_TRUE(text && text->isVisible());
        const Rect plate = box->getBoundingBox();
        // The text lies inside the plate and is measured in the plate's own space, from 0 to its
        // size, while the plate and the hole buttons are compared with each other directly.
        const auto inPlate = text->getBoundingBox();
        // Holes count from 1 and their names from 0, so hole 1 takes the first name.
        const auto own =
            taming->findDescendant("btn_" + std::string(Names::kHoleNames[std::size_t(hole - 1)]))->getBoundingBox();
        SCOPED_TRACE("hole " + std::to_string(hole));
        EXPECT_NEAR((plate.minX() + plate.maxX()) / 2, (own.minX() + own.maxX()) / 2, 1) << "centred on its hole";
        EXPECT_GE(plate.minY(), own.minY()) << "on its lower rim";
        // The plate may reach up to the middle of its hole but not beyond, so the upper half stays
        // free.
        EXPECT_LE(plate.maxY(), (own.minY() + own.maxY()) / 2);
        EXPECT_TRUE(inPlate.minX() >= 0 && inPlate.maxX() <= plate.size.width && inPlate.minY() >= 0 &&
                    inPlate.maxY() <= plate.size.height)
            << "the text on its plate";
        for (int other = 1; other <= Names::kHoles; ++other) {
            if (other == hole) continue;
            const auto them = taming->findDescendant("btn_" + std::string(Names::kHoleNames[std::size_t(other - 1)]))
                                  ->getBoundingBox();
            EXPECT_FALSE(plate.intersects(them)) << "over hole " << other;
        }
    }
}

// A pet never tamed: each line-up line names its hole's attribute beside its zero, where they read a bare "+0".
TEST_F(PetScreensTest, AnUntamedPetsLineupLinesNameTheirAttributes) {
    // The fixture's pet 1 comes without any hole data, which stands for a pet never tamed.
    pets().OpemEudemonXunHuaLayer(1, pets::EudemonManager::select_type_2, kDouble1);
    ASSERT_TRUE(player.waitFor("EudemonPanelLayer"));
    player.settle();
    auto* taming = dynamic_cast<pets::EudemonXunhuaLayer*>(top<pets::EudemonPanelLayer>()->tab(2));
    ASSERT_NE(taming, nullptr);
    for (int k = 1; k <= pets::EudemonXunhuaLayer::kLineupLines; ++k) {
        const auto* line = taming->findDescendant("txt_attri_" + std::to_string(k));
        ASSERT_TRUE(line) << k;
        EXPECT_EQ(dynamic_cast<QKLabel*>(line->findDescendant("txt_label"))->getText(),
                  data::text("Eudemon_add_attr") + data::AttributeTypeStr(k));
        EXPECT_EQ(dynamic_cast<QKLabel*>(line->findDescendant("txt_number"))->getText(), "+0");
    }
}

TEST_F(PetScreensTest, TheGlowOfAPetsHolesStandsOnItsIconInTheGridAndInTheComparison) {
    auto tamed = pet(1, 1, 3, 0, {kDouble1});
    // Both pets need hole data to glow; pet 3, free and otherwise plain, gets its own below.
    tamed.holeAttResponse = std::vector<s2c::BattlePetHole>{{1, 3, 5}};
    auto other = pet(3, 1, 1, 0, {});
    other.holeAttResponse = std::vector<s2c::BattlePetHole>{{1, 2, 1}};
    player.game().get<net::Protocol>().dispatch(s2c::BATTLE_PET_RESPONSE{std::vector{tamed, other}});
    pets().openRoleEudemonInfoLayer(kDouble1);
    ASSERT_TRUE(player.waitFor("RoleEudemonInfoLayer"));
    top<pets::RoleEudemonInfoLayer>()->select(3);  // beside the pet on duty: both in the comparison's frames
    player.wait(1);
    int glows = 0;
    // A std::function, because the walk calls itself by name for the children.
    const std::function<void(engine::Node&)> visit = [&](engine::Node& node) {
        for (const auto& child : node.getChildren()) visit(*child);
        // The glow counts only if the node it hangs on is visible, which leaves out those on
        // hidden frames.
        if (node.getName() != "equipEffect" || !node.getParent() || !node.getParent()->isVisible()) return;
        // On a grid's cell the glow hangs on the pet's part, in a comparison's frame on the frame itself.
        auto* holder = node.getParent();
        auto* icon = holder->getName() == "btn_equip" ? holder : holder->findDescendant("btn_equip");
        ASSERT_TRUE(icon);
        // The glow's position is in its holder's space and the icon may sit deeper, so both are
        // brought to world space before they are compared.
        const Vec2 at = holder->convertToWorldSpace(node.getPosition());
        const Rect box = icon->getWorldBoundingBox();
        EXPECT_NEAR(at.x, box.minX() + box.size.width / 2, 1) << holder->getName();
        EXPECT_NEAR(at.y, box.minY() + box.size.height / 2, 1) << holder->getName();
        ++glows;
    };
    visit(*player.top());
    // Two pets in two places make 4. Without this lower bound, a walk that found no glow at all
    // would pass.
    EXPECT_GE(glows, 4) << "two pets in the grid and in the comparison";
}

}  // namespace
}  // namespace nf::test
