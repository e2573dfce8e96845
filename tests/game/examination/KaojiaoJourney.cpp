// The power examination played by taps against the stand-in: opened from the town's button (which logs the visit),
// it rates every hero of the line-up; each graded kind's cell leads to the hero page with that kind first, and its
// improve button lands on the screen that raises it; one-key strengthening sends one request per listed piece; and
// empty double line-ups show zeros without failing.
#include <gtest/gtest.h>

#include "Server.h"
#include "bag/Bag.h"
#include "game/common/AlertManager.h"
#include "game/connection/CommonManager.h"
#include "game/data/MartialTables.h"
#include "game/features/bag/BagManager.h"
#include "game/features/examination/KaojiaoLayer.h"
#include "game/features/examination/KaojiaoManager.h"
#include "game/features/heroes/CardRoleManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

using examination::KaojiaoLayer;
using examination::KaojiaoManager;

constexpr int kNet = 3000;
constexpr int kLevel = 66;  // past the double tab's level

int sent(JourneyPlayer& player, std::string_view name) {
    const std::string word = " " + std::string(name) + " (";
    int n = 0;
    for (const auto& line : player.lastMessages())
        if (line.find(" -> ") != std::string::npos && line.find(word) != std::string::npos) ++n;
    return n;
}

QKLabel* label(JourneyPlayer& player, std::string_view path) { return dynamic_cast<QKLabel*>(player.find(path)); }

class KaojiaoJourney : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(player.loginAs("examinee"));
        ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
        auto& connection = player.game().get<connection::CommonManager>();
        ASSERT_TRUE(player.waitFor([&] { return connection.checkLoginCompleteState(); }, "the login complete"));
        player.settle();
    }

    KaojiaoLayer* screen() { return dynamic_cast<KaojiaoLayer*>(player.top()); }

    void open() {
        ASSERT_TRUE(player.tap("btn_kaojiao"));
        ASSERT_TRUE(player.waitFor("KaojiaoLayer", kNet));
        player.wait(2);  // the entry and the count-up
        player.settle();
    }

    /// The new character's loose pieces go on the first hero by the change of equipment's one-key button.
    void wearLoosePieces() {
        auto* layer = screen();
        ASSERT_TRUE(layer);
        layer->cellClickHandle(2, 1);
        player.settle();
        ASSERT_EQ(layer->heroRows().front().newType, 1) << "the new character's sword can be worn";
        const int before = sent(player, "EQUIP_REQUEST");
        const auto listed = player.game().get<KaojiaoManager>().checkGenghuanZhuangbei(layer->firstList().front());
        ASSERT_TRUE(listed.record);
        ASSERT_TRUE(player.tap("row_1.btn_yijiantisheng"));
        player.wait(2);
        player.settle();
        EXPECT_EQ(sent(player, "EQUIP_REQUEST") - before, static_cast<int>(listed.record->info.size()))
            << "one request a listed slot, behind one gate";
        ASSERT_TRUE(player.tap("btn_fanhui"));
        player.settle();
    }

    /// The server drops goods (template id, count) into the examinee's bag, as a reward would.
    void give(const std::vector<std::pair<int, int>>& goods) {
        const auto account = player.account("examinee");
        ASSERT_TRUE(account);
        auto sessions = player.server().sessionsOf(account->id);
        ASSERT_FALSE(sessions.empty());
        server::Call call(player.server(), *sessions.front(), 0);
        server::bag::Changes changes;
        for (const auto& [id, count] : goods) server::bag::addGoods(call, id, count, changes);
        server::bag::pushChanges(call, changes);
        player.wait(1);
        player.settle();
    }

    /// Back to the examination from whatever the last tap opened.
    void backToExamination() {
        for (int i = 0; i < 6 && player.topName() != "KaojiaoLayer"; ++i) {
            player.game().get<AlertManager>().close();
            player.settle();
        }
        ASSERT_EQ(player.topName(), "KaojiaoLayer");
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { addCharacter(s, "examinee", kLevel); }}};
};

TEST_F(KaojiaoJourney, TheTownsButtonOpensTheExaminationWhichRatesEveryHeroOfTheLineUp) {
    open();
    EXPECT_EQ(sent(player, "POWER_EXAM_LOG_REQUEST"), 1) << "the visit is logged once";
    auto* layer = screen();
    ASSERT_TRUE(layer);
    ASSERT_FALSE(layer->firstList().empty());
    auto& exam = player.game().get<KaojiaoManager>();
    for (const auto hero : layer->firstList())
        for (int type = 1; type <= examination::kCategories; ++type)
            EXPECT_TRUE(exam.roleScoreTab[type].count(hero)) << "hero " << hero << " category " << type;
    ASSERT_TRUE(layer->rating());
    EXPECT_GT(*layer->rating(), 0);
    EXPECT_EQ(layer->shownRating(), *layer->rating()) << "the count-up lands on the rating";
    EXPECT_EQ(label(player, "txt_pingfen")->getText(), std::to_string(static_cast<long long>(*layer->rating())));
    EXPECT_TRUE(layer->overview().count(1)) << "the growth kinds are graded";
}

// What each graded kind's improve button opens for a new character of this level.
struct Landing {
    int type, kind;
    std::string_view screen;
};
constexpr Landing kLandings[] = {
    {1, 1, "RoleTransferLayer"},    {1, 2, "RoleStarUpPreviewLayer"}, {1, 3, "RoleInfoLayer"},
    {1, 5, "MainSkillListLayer"},   {1, 6, "MeridianLayer"},          {1, 9, "MainRoleStarUp"},
    {1, 10, "AssistAgreeLayer"},    {2, 1, "RoleInfoLayer"},          {2, 3, "SmithyIntensify"},
    {3, 2, "TianshuMainLayer"},     {4, 1, "EquipZhenFaLayer"},       {4, 2, "EquipZhenFaLayer"},
    {5, 1, "RoleEudemonInfoLayer"}, {5, 2, "RoleEudemonInfoLayer"},   {5, 3, "RoleEudemonInfoLayer"},
    {1, 11, "RoleQianXiuLayer"},
};

TEST_F(KaojiaoJourney, EachKindsCellLeadsToItsRowFirstAndItsImproveButtonToTheScreenThatRaisesIt) {
    open();
    wearLoosePieces();
    for (const Landing& landing : kLandings) {
        SCOPED_TRACE(std::to_string(landing.type) + "." + std::to_string(landing.kind));
        auto* layer = screen();
        ASSERT_TRUE(layer);
        const std::string cell = "cell_" + std::to_string(landing.type) + "_" + std::to_string(landing.kind);
        QKWidget* widget = player.find(cell);
        if (!widget) {
            ADD_FAILURE() << "no cell " << cell;
            continue;
        }
        // The overview scrolls: a cell below the fold is opened through its handler.
        if (!player.whyNotTappable(*widget))
            ASSERT_TRUE(player.tap(*widget));
        else
            layer->cellClickHandle(landing.type, landing.kind);
        player.settle();
        ASSERT_EQ(layer->page(), 2);
        ASSERT_FALSE(layer->heroRows().empty());
        EXPECT_EQ(layer->heroRows().front().kind, landing.kind) << "the touched kind comes first";
        if (layer->heroRows().front().newType == 3) {
            EXPECT_FALSE(player.find("row_1.btn_tisheng")->isVisible()) << "a full row offers no improvement";
        } else {
            ASSERT_TRUE(player.tap("row_1.btn_tisheng"));
            player.settle();
            EXPECT_EQ(player.topName(), landing.screen);
            player.takeFaults();  // a feature not built yet only toasts
            backToExamination();
        }
        ASSERT_TRUE(player.tap("btn_fanhui"));
        player.settle();
        ASSERT_EQ(screen()->page(), 1);
    }
}

TEST_F(KaojiaoJourney, OneKeyStrengtheningSendsOneRequestPerPieceThatCanRise) {
    open();
    wearLoosePieces();
    auto* layer = screen();
    ASSERT_TRUE(layer);
    const auto hero = layer->firstList().front();
    auto& exam = player.game().get<KaojiaoManager>();
    const auto check = exam.checkEquipQianghua(hero);
    ASSERT_TRUE(check.bCanImprove) << "the new character's pieces are below the player's level";
    ASSERT_TRUE(check.record);
    const int pieces = static_cast<int>(check.record->info.size());
    ASSERT_GE(pieces, 1);
    layer->cellClickHandle(2, 3);
    player.settle();
    ASSERT_TRUE(player.find("row_1.btn_yijiantisheng")->isVisible());
    const int before = sent(player, "EQUIPMENT_INTENSIFY_TO_TOP");
    ASSERT_TRUE(player.tap("row_1.btn_yijiantisheng"));
    player.wait(2);
    player.settle();
    EXPECT_EQ(sent(player, "EQUIPMENT_INTENSIFY_TO_TOP") - before, pieces);
    EXPECT_EQ(player.topName(), "KaojiaoLayer");
    // The pieces rose: the page's row now shows them at the player's level or on their way there.
    const auto after = exam.checkEquipQianghua(hero);
    ASSERT_TRUE(after.record);
    EXPECT_GT(after.record->cur, check.record->cur);
}

// Body forging is graded from level 80 on; its jump opens the acupoints with the hero's forging above them.
TEST_F(KaojiaoJourney, TheForgingJumpOpensTheHerosForgingOverItsAcupoints) {
    open();
    ASSERT_FALSE(screen()->firstList().empty());
    const auto hero = screen()->firstList().front();
    player.game().get<KaojiaoManager>().goLianti({hero}, 1, hero);
    player.settle();
    EXPECT_EQ(player.topName(), "RoleLianTiLayer");
    player.game().get<AlertManager>().close();
    player.settle();
    EXPECT_EQ(player.topName(), "MeridianLayer");
}

// The martial rows read the books a hero wears and its rank, as the server keeps them: one key puts the bag's books
// on, the next raises the rank, and both show in the rows and after a re-login.
TEST_F(KaojiaoJourney, MartialBooksWornAndRankedByOneKeyShowInTheirRowsAndStay) {
    open();
    auto* layer = screen();
    ASSERT_TRUE(layer);
    ASSERT_FALSE(layer->firstList().empty());
    const auto gmId = layer->firstList().front();
    const auto hero = player.game().get<heroes::CardRoleManager>().getRoleByGmid(gmId);
    ASSERT_TRUE(hero);
    ASSERT_EQ(hero->martialLevel, 1);
    // The server drops the books of the hero's first rank into the bag.
    const auto* rank = data::MartialRoleConfigure().findByRoleIdAndMartialLevel(hero->id, 1);
    ASSERT_TRUE(rank);
    std::vector<std::pair<int, int>> books;
    for (const auto& book : rank->getMartialTable()) books.emplace_back(static_cast<int>(book.value_or(0)), 1);
    give(books);
    auto& exam = player.game().get<KaojiaoManager>();
    const auto worn = [&] { return exam.checkWuxue(gmId); };
    ASSERT_TRUE(worn().record);
    EXPECT_EQ(worn().record->cur, 0);
    EXPECT_TRUE(worn().bCanImprove) << "the bag holds the books";
    EXPECT_FALSE(exam.checkWuxueChongshu(gmId).bCanImprove);

    layer->cellClickHandle(1, 3);
    player.settle();
    ASSERT_EQ(layer->heroRows().front().kind, 3);
    EXPECT_EQ(label(player, "row_1.txt_shuoming")->getText(), "武学:0/6");
    ASSERT_TRUE(player.tap("row_1.btn_yijiantisheng"));
    player.wait(2);
    player.settle();
    EXPECT_EQ(sent(player, "MARTIAL_ONE_KEY_EQUIP"), 1);
    EXPECT_EQ(worn().record->cur, 6);
    EXPECT_FALSE(worn().bCanHuoqu) << "every slot is filled";
    const auto full = exam.checkWuxueChongshu(gmId);
    EXPECT_TRUE(full.bCanImprove) << "six books: the rank can rise";
    EXPECT_EQ(full.record->cur, 1);

    layer->cellClickHandle(1, 4);
    player.settle();
    ASSERT_EQ(layer->heroRows().front().kind, 4);
    ASSERT_TRUE(player.tap("row_1.btn_yijiantisheng"));
    player.wait(2);
    player.settle();
    EXPECT_EQ(sent(player, "MARTIAL_LEVEL_UP"), 1);
    EXPECT_EQ(exam.checkWuxueChongshu(gmId).record->cur, 2);
    EXPECT_EQ(worn().record->cur, 6) << "no book in the new rank's slots, one rank done";
    EXPECT_EQ(label(player, "row_1.txt_shuoming")->getText(), "重数:2/10");

    ASSERT_TRUE(player.reLogin(kNet));
    player.settle();
    EXPECT_EQ(exam.checkWuxueChongshu(gmId).record->cur, 2);
    EXPECT_EQ(worn().record->cur, 6);
}

// One key levels a hero up with the experience dan the bag holds: the plan names all four grades, those it takes
// none of with a count of 0, and the server feeds the rest.
TEST_F(KaojiaoJourney, OneKeyLevelUpFeedsTheHeldDanAndTheHeroRises) {
    constexpr int kSecondGrade = 3001;
    open();
    auto* layer = screen();
    ASSERT_TRUE(layer);
    // The first hero below the player's level (the main hero is at it).
    heroes::HeroPtr hero;
    int row = 0;
    for (const auto id : layer->firstList()) {
        ++row;
        hero = player.game().get<heroes::CardRoleManager>().getRoleByGmid(id);
        if (hero && hero->level < kLevel) break;
    }
    ASSERT_TRUE(hero && hero->level < kLevel);
    const auto gmId = hero->gmId;
    const int levelBefore = hero->level;
    auto& exam = player.game().get<KaojiaoManager>();
    EXPECT_FALSE(exam.checkDengji(gmId).bCanImprove) << "no dan yet";
    give({{kSecondGrade, 3}});
    ASSERT_TRUE(exam.checkDengji(gmId).bCanImprove);

    layer->cellClickHandle(1, 1);
    player.settle();
    ASSERT_TRUE(player.tap("Panel_roleheadbg.img_headiconbg" + std::to_string(row)));  // that hero's page
    player.settle();
    ASSERT_EQ(layer->heroRows().front().kind, 1);
    ASSERT_TRUE(player.tap("row_1.btn_yijiantisheng"));
    player.wait(2);
    player.settle();
    EXPECT_EQ(sent(player, "ROLE_TRANSFER"), 1);
    EXPECT_GT(hero->level, levelBefore);
    EXPECT_LT(player.game().get<bag::BagManager>().getItemNumById(kSecondGrade), 3);
    EXPECT_EQ(player.topName(), "KaojiaoLayer");
}

TEST_F(KaojiaoJourney, EmptyDoubleLineUpsShowZerosAndAnEmptyHeroPage) {
    open();
    ASSERT_TRUE(player.tap("btn_shuangzhenrong"));
    player.settle();
    auto* layer = screen();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->mode(), KaojiaoLayer::DOUBLE);
    EXPECT_TRUE(layer->firstList().empty());
    EXPECT_TRUE(layer->secondList().empty());
    EXPECT_EQ(label(player, "txt_zhanli1")->getText(), "0");
    ASSERT_TRUE(layer->rating());
    EXPECT_EQ(*layer->rating(), 0);
    player.wait(2);
    EXPECT_EQ(label(player, "txt_pingfen")->getText(), "0");
    layer->cellClickHandle(1, 1);
    player.settle();
    EXPECT_EQ(layer->page(), 2);
    EXPECT_TRUE(layer->heroRows().empty());
    ASSERT_TRUE(player.tap("btn_danzhenrong"));
    player.settle();
    EXPECT_FALSE(layer->firstList().empty());
    EXPECT_FALSE(layer->heroRows().empty()) << "back in single mode the page shows the first hero";
}

}  // namespace
}  // namespace nf::test
