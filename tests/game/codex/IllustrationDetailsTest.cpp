// The codex's detail popups of one item, filled from its template alone: the names of the main attributes, the
// equipment's attributes grown by its factor (the main one's bare), a formation shown at the star of its most
// positions, a heart method's words and a secret key's skill at level 0; a pet of the pet page opens the pet screen.
#include <gtest/gtest.h>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingView.h"
#include "game/connection/CommonManager.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/features/codex/IllustrationDetails.h"
#include "game/features/codex/IllustrationLayer.h"
#include "game/features/codex/IllustrationPage.h"
#include "game/features/pets/EudemonMainLayer.h"
#include "game/model/PlayerFixture.h"
#include "messages/login.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKRichText.h"

namespace nf::test {
namespace {

std::string attributeName(int type) { return data::textAt("AttributeTypeStr", type); }

struct IllustrationDetailsTest : PlayerFixture {};

TEST_F(IllustrationDetailsTest, AMainAttributeNumberNamesItsTypesFromTheMostSignificantGroup) {
    EXPECT_EQ(codex::getAttrName(10205), attributeName(1) + "、" + attributeName(2) + "、" + attributeName(5));
    EXPECT_EQ(codex::getAttrName(203), attributeName(2) + "、" + attributeName(3));
    EXPECT_EQ(codex::getAttrName(0), "");
}

TEST_F(IllustrationDetailsTest, AFormationsPositionsCountTheirFilledTextsAndKeepTheLowestStarOfEachCount) {
    // The starter card 6001 has two positions at stars 0 and 1, three at 2 and 3, four at 4 and 5.
    const codex::ActivityLevel level = codex::getActivityLevel(6001);
    EXPECT_EQ(level.most, 4);
    EXPECT_EQ(level.lowestStar, (std::map<int, int>{{2, 0}, {3, 2}, {4, 4}}));
    const codex::ActivityLevel none = codex::getActivityLevel(999999);
    EXPECT_EQ(none.most, 0);
    EXPECT_TRUE(none.lowestStar.empty());
}

/// The popups on a running client, opened as the codex tabs open them.
struct CodexPopupsTest : ::testing::Test {
    CodexPopupsTest() : player({.start = JourneyOptions::Start::Blank}) {}
    std::string text(std::string_view path) const {
        auto* label = dynamic_cast<QKLabel*>(player.find(path));
        return label ? label->getString() : "<missing " + std::string(path) + ">";
    }
    bool shown(std::string_view path) const {
        auto* widget = player.find(path);
        return widget && widget->isVisible();
    }
    JourneyPlayer player;
};

TEST_F(CodexPopupsTest, EquipmentPutsItsGrownNumberOnTheMainAttributesLineAndMarksItsQuality) {
    // 2008: Health 152 and Defence 15, growth 3.3, quality 2. Defence, the last type, is the main attribute.
    codex::openEquipDetail(2008);
    ASSERT_TRUE(player.waitFor("IllustrationEquipDetailLayer"));
    EXPECT_EQ(text("txt_quality1"), attributeName(1));
    EXPECT_EQ(text("txt_num1"), "+ 501") << "floor(152 x 3.3), the first line with its sign";
    EXPECT_EQ(text("txt_quality2"), attributeName(3));
    EXPECT_EQ(text("txt_num2"), "49") << "floor(15 x 3.3) on the main attribute's line";
    EXPECT_EQ(text("panel_base.txt_num"), "49");
    // The power of the piece the template makes, by the game's one formula: its grown base with its extra Defence
    // 10, floor(501 x 0.1 + 59 x 0.5), as the smithy shows a held one.
    EXPECT_EQ(text("txt_power"), "79");
    EXPECT_EQ(text("panel_grow.txt_num"), "3.3");
    EXPECT_TRUE(shown("img_dian2"));
    EXPECT_FALSE(shown("img_dian3"));
    EXPECT_FALSE(shown("img_dian4"));
    EXPECT_FALSE(shown("txt_quality3"));
    EXPECT_TRUE(player.faults().empty());
}

TEST_F(CodexPopupsTest, APlainPiecesSecondAttributeKeepsItsNameWithoutTheQualityMark) {
    // 2007: Health 133 and Defence 13, quality 1. The quality marks stop at the first line; Defence, the main
    // attribute, still tells its name beside its figure, floor(13 x 3), as on the pieces above it.
    codex::openEquipDetail(2007);
    ASSERT_TRUE(player.waitFor("IllustrationEquipDetailLayer"));
    EXPECT_TRUE(shown("txt_num2"));
    EXPECT_TRUE(shown("txt_quality2")) << "its figure " << text("txt_num2") << " with its name";
    EXPECT_EQ(text("txt_quality2"), attributeName(3));
    EXPECT_FALSE(shown("img_dian2"));
    EXPECT_FALSE(shown("txt_quality3"));
    EXPECT_TRUE(player.faults().empty());
}

TEST_F(CodexPopupsTest, ASuitPieceTellsEachTiersPieceCountAndItsBonusOnItsLine) {
    // 2003 belongs to suit 1, whose tiers are 2, 4 and 5 pieces: lines 1, 3 and 4 tell them, line 2 (3 pieces) hides.
    codex::openEquipDetail(2003);
    ASSERT_TRUE(player.waitFor("IllustrationTaoZhuangLayer"));
    const std::pair<int, std::pair<const char*, const char*>> tiers[] = {
        {1, {"2件套", "属性加成2%"}}, {3, {"4件套", "属性加成4%"}}, {4, {"5件套", "属性加成5%"}}};
    for (const auto& [line, words] : tiers) {
        const std::string path = "panel_taozhuang.txt_" + std::to_string(line);
        ASSERT_TRUE(shown(path)) << path;
        EXPECT_EQ(text(path + ".txt_sx1"), words.first) << path;
        EXPECT_TRUE(shown(path + ".txt_sx2")) << path << ": the bonus beside the count";
        EXPECT_EQ(text(path + ".txt_sx2"), words.second) << path;
    }
    EXPECT_FALSE(shown("panel_taozhuang.txt_2"));
    // The lines told stand one step apart from the first: the hidden one leaves no blank row.
    const auto top = [this](int line) {
        return player.find("panel_taozhuang.txt_" + std::to_string(line))->getWorldBoundingBox().maxY();
    };
    const float step = top(1) - top(3);
    EXPECT_GT(step, 0);
    EXPECT_NEAR(top(3) - top(4), step, 0.5f);
    EXPECT_LT(step, player.find("panel_taozhuang.txt_1")->getWorldBoundingBox().size.height * 1.5f);
    EXPECT_TRUE(player.faults().empty());
}

TEST_F(CodexPopupsTest, AFormationShowsItsTeamBonusAndPositionsAtTheStarOfItsMostPositions) {
    codex::openZhenfaDetail(6001);
    ASSERT_TRUE(player.waitFor("IllustrationZhenfaDetailLayer"));
    // Team lines: the card's level-0 attributes in type order, packed from line 1.
    const std::string team = data::text("ZhenfaZhihuanLayer_quandui");
    EXPECT_EQ(text("panel_move.txt_attr1"), team + attributeName(1));
    EXPECT_EQ(text("panel_move.txt_attr1_num"), "+ 1000");
    EXPECT_EQ(text("panel_move.txt_attr3"), team + attributeName(3));
    EXPECT_FALSE(shown("panel_move.txt_attr4"));
    EXPECT_FALSE(shown("panel_move.txt_attr4_num"));
    EXPECT_EQ(text("txt_zhenwei.txt_num"), "0星：阵位加成提升") << "the star-0 row's words";
    // Four positions at most, not three: the first cell is hidden and the next two show the marks 2 and 1.
    EXPECT_FALSE(shown("img_di.img_zy1"));
    EXPECT_EQ(dynamic_cast<QKImage*>(player.find("img_di.img_zy2"))->getTexture(), "ui_new/zhenfa/img_2.png");
    EXPECT_EQ(dynamic_cast<QKImage*>(player.find("img_di.img_zy3"))->getTexture(), "ui_new/zhenfa/img_1.png");
    for (int c = 4; c <= 9; ++c) EXPECT_FALSE(shown("img_di.img_zy" + std::to_string(c)));
    // Each block is drawn at star 4; a tip tells the star of the block's position count when it is not 0.
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(shown("panel_zhenwei.panel_zhenwei" + std::to_string(i)));
    EXPECT_FALSE(shown("panel_zhenwei.panel_zhenwei1.txt_jihuotips"));
    EXPECT_FALSE(shown("panel_zhenwei.panel_zhenwei2.txt_jihuotips")) << "two positions are there at star 0";
    ASSERT_TRUE(shown("panel_zhenwei.panel_zhenwei3.txt_jihuotips"));
    EXPECT_EQ(text("panel_zhenwei.panel_zhenwei3.txt_jihuotips"), data::numberToChinese(2) + "星激活");
    EXPECT_LT(player.find("panel_zhenwei.panel_zhenwei3.txt_jihuotips")->getPositionY(),
              player.find("panel_zhenwei.panel_zhenwei3.txt_attr1")->getPositionY())
        << "below the last filled line";
    EXPECT_EQ(text("panel_zhenwei.panel_zhenwei1.txt_attr1.txt_attr1"), attributeName(19));
    EXPECT_FALSE(shown("panel_zhenwei.panel_zhenwei1.txt_attr2")) << "one attribute per position";
    EXPECT_TRUE(player.faults().empty());
}

TEST_F(CodexPopupsTest, AHeartMethodNamesItsMainAttributeAndItsWords) {
    codex::openXinFaDetail(8601);  // usable 1: its main attribute is Health
    ASSERT_TRUE(player.waitFor("IllustrationXinFaDetailLayer"));
    EXPECT_EQ(text("txt_zsx.txt_num"), attributeName(1));
    EXPECT_EQ(text("txt_ts.txt_num"), "心静则气顺，久练气血绵长。");
    EXPECT_EQ(text("txt_attr_miyao"), "清心守一，万念归元。");
    EXPECT_EQ(player.find("img_touxiang")->getScaleX(), -1) << "its face looks the other way";
    EXPECT_TRUE(player.faults().empty());
}

TEST_F(CodexPopupsTest, ASecretKeyTellsItsSkillAtLevelZeroAndAKeyWithoutRowsTellsNothing) {
    codex::openMiYaoDetail(8501);
    ASSERT_TRUE(player.waitFor("IllustrationMiYaoDetailLayer"));
    auto* key = dynamic_cast<codex::IllustrationMiYaoDetailLayer*>(player.top());
    ASSERT_TRUE(key);
    EXPECT_NE(key->description().find("气血增加1200"), std::string::npos) << key->description();
    EXPECT_EQ(player.find("txt_name")->getScaleX(), 0.8f);
    EXPECT_FALSE(shown("Panel_quality2"));
    auto* rich = dynamic_cast<QKRichText*>(player.find("txt_attr_miyao.txt_rich"));
    ASSERT_TRUE(rich);
    EXPECT_EQ(rich->getAnchorPoint().y, 1);

    player.game().get<AlertManager>().close();
    ASSERT_TRUE(player.waitFor([&] { return player.topName() != "IllustrationMiYaoDetailLayer"; }, "the closing"));
    codex::openMiYaoDetail(8511);  // a key's piece: no level-0 row
    ASSERT_TRUE(player.waitFor("IllustrationMiYaoDetailLayer"));
    EXPECT_EQ(dynamic_cast<codex::IllustrationMiYaoDetailLayer*>(player.top())->description(), "");
}

TEST_F(CodexPopupsTest, APetOpensThePetScreenForTheMainLineUpBelowThePetsLevelButNotWhilePetsAreOff) {
    auto& protocol = player.game().get<net::Protocol>();
    s2c::PLAYER_INFO info;
    info.playerId = 7;
    info.level = 10;  // the pets of a line-up open at 32
    protocol.dispatch(info);
    player.game().get<connection::CommonManager>().setLoginCompleteState(true);
    if (auto* veil = loadingView()) veil->hideAllLoading();
    const codex::CodexEntry turtle{.id = 7124, .quality = 1, .typeId = 3};
    const auto touch = codex::pageConfig(codex::IllustrationLayer::EUDEMON).touch;
    ASSERT_TRUE(touch);

    touch(turtle);
    player.settle();
    EXPECT_FALSE(dynamic_cast<pets::EudemonMainLayer*>(player.top()));

    s2c::SERVER_SWITCH_INFO on;
    on.record = s2c::SwitchRecord{41, true, 0, 0};
    protocol.dispatch(on);
    touch(turtle);
    ASSERT_TRUE(player.waitFor("EudemonMainLayer"));
    auto* screen = dynamic_cast<pets::EudemonMainLayer*>(player.top());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->lineupType(), 1);
    ASSERT_TRUE(screen->current());
    EXPECT_EQ(screen->current()->getEudemonTypeId(), 3);
}

}  // namespace
}  // namespace nf::test
