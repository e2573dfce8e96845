// The power examination played by taps against the stand-in: opened from the town's button (which logs the visit),
// it rates every hero of the line-up; each graded kind's cell, scrolled to where it lies below the fold, leads to the
// hero page with that kind first, and its improve button lands on the screen that raises it; one-key strengthening
// sends one request per listed piece; what changed on other screens shows when the examination is back on top; and
// empty double line-ups show zeros without failing; a one-key change of equipment behind the VIP asks once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "framework/net/Protocol.h"
#include "game/App.h"
#include "game/common/AlertManager.h"
#include "game/common/OperateSure.h"
#include "game/connection/CommonManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/CodexTables.h"
#include "game/data/ItemTable.h"
#include "game/data/MartialTables.h"
#include "game/features/examination/KaojiaoLayer.h"
#include "game/features/examination/KaojiaoManager.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/CardSkyBook.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "messages/formation_card.h"
#include "messages/lineup.h"
#include "support/Content.h"
#include "support/DataFixture.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::test::kaojiao_journey {
namespace {

using examination::KaojiaoLayer;
using examination::KaojiaoManager;

constexpr int kLevel = 66;  // past the double tab's level

int sent(JourneyPlayer& player, std::string_view name) { return sentCount(player, name); }

QKLabel* label(JourneyPlayer& player, std::string_view path) { return dynamic_cast<QKLabel*>(player.find(path)); }

/// The shipped examination kinds compiled again, with the change of equipment (2.1) needing VIP 3: every shipped
/// kind needs none.
std::string examinationWithVipGatedChange() {
    std::ifstream in(sourceDir() / "content" / "examination" / "tables" / "PowerCompareData.csv");
    const auto split = [](const std::string& line) {
        std::vector<std::string> cells;
        std::stringstream stream(line);
        for (std::string cell; std::getline(stream, cell, ',');) cells.push_back(cell);
        if (!line.empty() && line.back() == ',') cells.emplace_back();
        return cells;
    };
    std::vector<std::string> header;
    std::optional<TableBytes> table;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string> cells = split(line);
        if (!table) {
            header = cells;
            table.emplace("PowerCompareData", header);
            continue;
        }
        cells.resize(header.size());
        std::vector<TableBytes::CellArg> row;
        for (std::size_t c = 0; c < header.size(); ++c) {
            const std::string name = header[c].substr(0, header[c].find(':'));
            const std::string type = header[c].substr(header[c].find(':') + 1);
            std::string value = cells[c];
            if (name == "onekey_need" && cells[1] == "2" && cells[2] == "1") value = "3";
            if (type == "text")
                row.emplace_back(value);
            else if (type == "num")
                row.emplace_back(value.empty() ? 0.0 : std::stod(value));
            else
                row.emplace_back(value.empty() ? 0LL : std::stoll(value));
        }
        table->row(std::move(row));
    }
    return table ? table->build() : std::string{};
}

class KaojiaoJourney : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "examinee")); }

    KaojiaoLayer* screen() { return dynamic_cast<KaojiaoLayer*>(player.top()); }

    /// Taps a kind's cell on the overview, scrolling the overview to it first as a player would.
    bool tapCell(int type, int kind) {
        QKWidget* cell = player.find("cell_" + std::to_string(type) + "_" + std::to_string(kind));
        QKWidget* list = player.find("scroll_overview");
        if (!cell || !list) {
            ADD_FAILURE() << "no cell of " << type << "." << kind;
            return false;
        }
        return scrollToTappable(player, *list, *cell) && player.tap(*cell);
    }

    /// The hero page's row (from 1) of a kind, or 0.
    int rowOf(int kind) {
        const auto& rows = screen()->heroRows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].kind == kind) return static_cast<int>(i) + 1;
        return 0;
    }

    /// A widget of a kind's row on the hero page, the list dragged until the row is drawn (a row is drawn only
    /// while it is in view).
    QKWidget* rowWidget(int kind, std::string_view name) {
        const int row = rowOf(kind);
        if (!row) return nullptr;
        const std::string path = "row_" + std::to_string(row) + "." + std::string(name);
        QKWidget* list = player.find("table_kinds");
        for (int i = 0; i < 16 && list && !player.find(path); ++i) {
            const auto middle = list->convertToWorldSpace({list->getSize().width / 2, list->getSize().height / 2});
            const float step = (i < 8 ? 1 : -1) * list->getSize().height / 3;  // further down first, then back up
            player.drag(middle, {middle.x, middle.y + step});
            player.settle();
        }
        return player.find(path);
    }

    /// Taps a button of a kind's row on the hero page, scrolling the page's list to it first.
    bool tapRow(int kind, std::string_view button) {
        QKWidget* target = rowWidget(kind, button);
        QKWidget* list = player.find("table_kinds");
        if (!target || !list) {
            ADD_FAILURE() << "no " << button << " on the row of kind " << kind;
            return false;
        }
        return scrollToTappable(player, *list, *target) && player.tap(*target);
    }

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
        ASSERT_TRUE(tapCell(2, 1));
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

// What each kind's improve button opens for a new character of this level: every graded kind has its cell, and the
// rank, which is not graded, is reached from the martial books' page. An empty name is a kind no hero can be raised
// in here: the rank is full until six books are worn (the martial journey raises it), potential practice is at its
// ceiling for the main hero and greyed for heroes below quality 4, and the sky book rows grey their button for a hero
// who wears no book.
struct Landing {
    int type, kind;
    std::string_view screen;
    int via = 0;  // the kind whose cell opens the page, when the kind has none of its own
};
constexpr Landing kLandings[] = {
    {1, 1, "RoleTransferLayer"},
    {1, 2, "RoleStarUpPreviewLayer"},
    {1, 3, "RoleInfoLayer"},
    {1, 4, "", 3},
    {1, 5, "MainSkillListLayer"},
    {1, 6, "MeridianLayer"},
    {1, 9, "MainRoleStarUp"},
    {1, 10, "AssistAgreeLayer"},
    {1, 11, ""},
    {2, 1, "RoleInfoLayer"},
    {2, 3, "SmithyIntensify"},
    {2, 4, "EquipmentStarUp"},
    {2, 5, "EquipmentRefining"},
    {2, 6, "EquipmentRefining"},
    {2, 7, "SmithyBaseLayer"},
    {2, 8, "SmithyGem"},
    {2, 9, "SmithyBaseLayer"},
    {3, 2, "TianshuMainLayer"},
    {3, 3, ""},
    {3, 4, ""},
    {3, 5, ""},
    {3, 6, ""},
    {3, 7, ""},
    {4, 1, "EquipZhenFaLayer"},
    {4, 2, "EquipZhenFaLayer"},
    {4, 3, "EquipZhenFaLayer"},
    {4, 4, "EquipZhenFaLayer"},
    {5, 1, "RoleEudemonInfoLayer"},
    {5, 2, "RoleEudemonInfoLayer"},
    {5, 3, "RoleEudemonInfoLayer"},
};

TEST_F(KaojiaoJourney, EachKindsCellLeadsToItsRowFirstAndItsImproveButtonToTheScreenThatRaisesIt) {
    open();
    wearLoosePieces();
    for (const auto& [type, entries] : screen()->overview())
        for (const auto& entry : entries)
            EXPECT_TRUE(std::any_of(std::begin(kLandings), std::end(kLandings),
                                    [&](const Landing& l) { return l.type == type && l.kind == entry.kind; }))
                << "no landing told for the graded kind " << type << "." << entry.kind;
    for (const Landing& landing : kLandings) {
        SCOPED_TRACE(std::to_string(landing.type) + "." + std::to_string(landing.kind));
        auto* layer = screen();
        ASSERT_TRUE(layer);
        if (!tapCell(landing.type, landing.via ? landing.via : landing.kind)) continue;
        player.settle();
        ASSERT_EQ(layer->page(), 2);
        ASSERT_FALSE(layer->heroRows().empty());
        EXPECT_EQ(layer->heroRows().front().kind, landing.via ? landing.via : landing.kind)
            << "the touched kind comes first";
        // A hero at the kind's ceiling, or one whose row is greyed, offers no improvement: the next hero may.
        QKWidget* improve = nullptr;
        for (int icon = 1; icon <= static_cast<int>(layer->firstList().size()); ++icon) {
            if (icon > 1) {
                ASSERT_TRUE(player.tap("Panel_roleheadbg.img_headiconbg" + std::to_string(icon)));
                player.settle();
            }
            ASSERT_GT(rowOf(landing.kind), 0);
            improve = rowWidget(landing.kind, "btn_tisheng");
            ASSERT_TRUE(improve);
            if (improve->isVisible() && !player.whyNotTappable(*improve)) break;
            improve = nullptr;
        }
        if (landing.screen.empty()) {
            EXPECT_FALSE(improve) << "no hero of the line-up can be raised in this kind here";
        } else {
            ASSERT_TRUE(improve) << "no hero of the line-up offers the improvement";
            ASSERT_TRUE(tapRow(landing.kind, "btn_tisheng"));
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

TEST_F(KaojiaoJourney, AOneKeyChangeOfEquipmentBehindTheVipAsksOnceForAllItsSlotsAndSendsNothing) {
    const auto tables = player.app().options().userDir / "update" / "tables";
    std::filesystem::create_directories(tables);
    std::ofstream(tables / "PowerCompareData.nft", std::ios::binary) << examinationWithVipGatedChange();
    player.game().get<data::BaseDataManager>().reload();
    const auto* gated = data::PowerCompareData().getItemByTypeAndKind(2, 1);
    ASSERT_TRUE(gated);
    ASSERT_EQ(gated->onekey_need, 3);
    ASSERT_LT(player.game().get<model::MainPlayer>().getVipLevel(), 3);

    open();
    auto* layer = screen();
    ASSERT_TRUE(layer);
    ASSERT_TRUE(tapCell(2, 1));
    player.settle();
    const auto listed = player.game().get<KaojiaoManager>().checkGenghuanZhuangbei(layer->firstList().front());
    ASSERT_TRUE(listed.record);
    ASSERT_GE(listed.record->info.size(), 2U) << "a gate per slot would ask more than once";
    const int before = sent(player, "EQUIP_REQUEST");
    ASSERT_TRUE(player.tap("row_1.btn_yijiantisheng"));
    player.wait(1);
    player.settle();
    int dialogs = 0;
    for (BaseLayer* open : player.game().get<AlertManager>().openLayers())
        if (dynamic_cast<OperateSure*>(open)) ++dialogs;
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(sent(player, "EQUIP_REQUEST"), before);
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
    ASSERT_TRUE(tapCell(2, 3));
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
    const auto hero = player.game().get<model::CardRoleManager>().getRoleByGmid(gmId);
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

    ASSERT_TRUE(tapCell(1, 3));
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
    // Its improvement leads to the hero, whose martial page raises it.
    ASSERT_TRUE(tapRow(4, "btn_tisheng"));
    player.settle();
    EXPECT_EQ(player.topName(), "RoleInfoLayer");
    backToExamination();
    player.settle();

    // The rank is not graded, so it has no cell of its own: its row is on the same page.
    ASSERT_TRUE(tapRow(4, "btn_yijiantisheng"));
    player.wait(2);
    player.settle();
    EXPECT_EQ(sent(player, "MARTIAL_LEVEL_UP"), 1);
    EXPECT_EQ(exam.checkWuxueChongshu(gmId).record->cur, 2);
    EXPECT_EQ(worn().record->cur, 6) << "no book in the new rank's slots, one rank done";
    auto* rankText = dynamic_cast<QKLabel*>(rowWidget(4, "txt_shuoming"));
    ASSERT_TRUE(rankText);
    EXPECT_EQ(rankText->getText(), "重数:2/10");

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
    model::HeroPtr hero;
    int row = 0;
    for (const auto id : layer->firstList()) {
        ++row;
        hero = player.game().get<model::CardRoleManager>().getRoleByGmid(id);
        if (hero && hero->level < kLevel) break;
    }
    ASSERT_TRUE(hero && hero->level < kLevel);
    const auto gmId = hero->gmId;
    const int levelBefore = hero->level;
    auto& exam = player.game().get<KaojiaoManager>();
    EXPECT_FALSE(exam.checkDengji(gmId).bCanImprove) << "no dan yet";
    give({{kSecondGrade, 3}});
    ASSERT_TRUE(exam.checkDengji(gmId).bCanImprove);

    ASSERT_TRUE(tapCell(1, 1));
    player.settle();
    ASSERT_TRUE(player.tap("Panel_roleheadbg.img_headiconbg" + std::to_string(row)));  // that hero's page
    player.settle();
    ASSERT_EQ(layer->heroRows().front().kind, 1);
    const long long coins = player.game().get<model::MainPlayer>().getCoin();
    ASSERT_TRUE(player.tap("row_1.btn_yijiantisheng"));
    player.wait(2);
    player.settle();
    EXPECT_EQ(sent(player, "ROLE_TRANSFER"), 1);
    EXPECT_GT(hero->level, levelBefore);
    const int fed = 3 - player.game().get<model::BagManager>().getItemNumById(kSecondGrade);
    EXPECT_GT(fed, 0);
    EXPECT_EQ(player.game().get<model::MainPlayer>().getCoin(), coins - 50 * fed) << "a second-grade dan costs 50";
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
    ASSERT_TRUE(tapCell(1, 1));
    player.settle();
    EXPECT_EQ(layer->page(), 2);
    EXPECT_TRUE(layer->heroRows().empty());
    ASSERT_TRUE(player.tap("btn_danzhenrong"));
    player.settle();
    EXPECT_FALSE(layer->firstList().empty());
    EXPECT_FALSE(layer->heroRows().empty()) << "back in single mode the page shows the first hero";
}

// Taking a piece off raises nothing the examination listens to: it finds out when it is on top again.
TEST_F(KaojiaoJourney, APieceTakenOffOnAnotherScreenLowersTheRatingWhenTheExaminationShowsAgain) {
    open();
    wearLoosePieces();
    auto* layer = screen();
    ASSERT_TRUE(layer && layer->rating());
    const double before = *layer->rating();
    const auto hero = player.game().get<model::CardRoleManager>().getRoleByGmid(layer->firstList().front());
    ASSERT_TRUE(hero);
    const auto piece = hero->getEquipmentByIndex(1);
    ASSERT_TRUE(piece) << "the sword went on";
    ASSERT_TRUE(tapCell(2, 1));
    player.settle();
    ASSERT_TRUE(tapRow(1, "btn_tisheng"));
    player.settle();
    ASSERT_EQ(player.topName(), "RoleInfoLayer");
    // There the player takes the sword off.
    player.game().get<model::EquipmentManager>().unEquipmentChange(hero->id, piece->gmId);
    ASSERT_TRUE(player.waitFor([&] { return !hero->getEquipmentByIndex(1); }, "the sword off", kNet));
    EXPECT_EQ(*layer->rating(), before) << "nothing told the examination yet";
    backToExamination();
    player.wait(2);
    player.settle();
    EXPECT_LT(*layer->rating(), before);
    EXPECT_EQ(layer->heroRows().front().kind, 1);
    EXPECT_EQ(layer->heroRows().front().newType, 1) << "the sword can go on again";
}

// A row without a record, drawn on a cell that showed another row, shows neither that row's progress nor its bar.
TEST_F(KaojiaoJourney, ARowWithoutARecordClearsTheProgressItsCellShowedBefore) {
    open();
    // The first hero wears one of the new character's sky books: wearing one is then measured by nothing.
    const auto gmId = screen()->firstList().front();
    auto& books = player.game().get<growth::SkyBookManager>();
    const auto loose = books.getAllUnEquippedBook();
    ASSERT_FALSE(loose.empty());
    const auto book = *loose.begin();
    books.requestBibleEquip(gmId, book->instanceId, book->config->id);
    const auto hero = player.game().get<model::CardRoleManager>().getRoleByGmid(gmId);
    ASSERT_TRUE(player.waitFor([&] { return hero->getSkyBook() != nullptr; }, "the book worn", kNet));
    player.settle();
    ASSERT_TRUE(tapCell(1, 1));
    player.settle();
    ASSERT_TRUE(player.tap("btn_fanhui"));
    player.settle();
    ASSERT_TRUE(tapCell(3, 2));
    player.settle();
    const int row = rowOf(1);
    ASSERT_GT(row, 0) << "wearing a sky book is listed";
    ASSERT_FALSE(screen()->heroRows()[std::size_t(row - 1)].data) << "and measured by nothing";
    auto* text = dynamic_cast<QKLabel*>(rowWidget(1, "txt_shuoming"));
    auto* bar = dynamic_cast<QKLoadingBar*>(rowWidget(1, "LoadingBar_BeStrong_1-Copy3"));
    ASSERT_TRUE(text && bar);
    EXPECT_EQ(text->getText(), "");
    EXPECT_EQ(bar->getPercent(), 0);
}

// A line-up's formation card is scored for the line-up: after the switch to the double line-ups the main line-up's
// card no longer counts for a hero who stands in both.
TEST(KaojiaoTabs, TheMainLineUpsFormationScoreIsNotKeptForTheDoubleLineUps) {
    JourneyPlayer player({.start = JourneyOptions::Start::Blank});
    the<model::MainPlayer>().setLevel(kLevel, 0);
    grantTourHeroes();  // 9001 to 9004 stand in the main line-up
    auto& protocol = the<net::Protocol>();
    using Ids = std::vector<std::int64_t>;
    constexpr int kFirstDoubleIndex = 3;
    s2c::ALL_FORMATION_DATA all;
    all.data = std::vector<s2c::FormationRecord>{{kFirstDoubleIndex, Ids{9001}}};
    protocol.dispatch(all);
    // The main line-up wears a quality-5 card; the double line-ups wear none.
    protocol.dispatch(s2c::BATTLE_ARRAY_REPONSE{
        std::vector<s2c::BattleArrayInfo>{{1, 6003, 0, 0, 0, 0, std::vector<int>{1, 2, 3}, {}, {}, {}, {}}}});
    protocol.dispatch(s2c::BATTLE_ARRAY_DATA_REPONSE{std::vector<s2c::BattleArrayDress>{{1, 1}}});
    auto& exam = the<KaojiaoManager>();
    exam.openKaojiaoLayer();
    ASSERT_TRUE(player.waitFor("KaojiaoLayer"));
    player.wait(2);
    player.settle();
    EXPECT_GT(exam.scoreTab[4], 0) << "the main line-up's card";
    ASSERT_TRUE(player.tap("btn_shuangzhenrong"));
    player.settle();
    auto* layer = dynamic_cast<KaojiaoLayer*>(player.top());
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->firstList(), std::vector<model::HeroGmId>{9001});
    EXPECT_EQ(exam.scoreTab[4], 0) << "no card in the double line-ups";
    ASSERT_TRUE(player.tap("btn_danzhenrong"));
    player.settle();
    EXPECT_GT(exam.scoreTab[4], 0);
}

}  // namespace
}  // namespace nf::test::kaojiao_journey
