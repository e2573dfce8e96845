/*
 * Runs the world boss's main screen from data held by BossFightManager; the screen itself keeps
 * little more than its page and the id of the boss last drawn. refresh redraws the whole screen on
 * show, on scene entry and on the daily update, while the stage and kill replies redraw just their
 * own parts. The two pages are filled together and switched by visibility. fight hands today's
 * boss to the versus screen, which makes the challenge.
 */
#include "game/features/trials/BossFightMainLayer.h"

#include <string>
#include <vector>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/DropTables.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/trials/BossFightArmyVSLayer.h"
#include "game/features/trials/BossFightManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::trials {
namespace {

ScreenRegistration<BossFightMainLayer> bossFightMainLayerRegistration{std::string(BossFightMainLayer::kPath)};

constexpr int kTopPlaces = 3;
constexpr int kRewardLines = 2;
constexpr float kBossPictureScale = 0.5f;
constexpr Vec2 kBossPictureAt{34, 36};
constexpr int kBossNpc2 = 60001, kBossNpc3 = 60003;

BossFightManager& worldBoss() { return the<BossFightManager>(); }

std::string bossText(std::string_view key, const std::string& value) {
    return data::stringUtils::format(data::text(key), value).value_or("");
}

// Ids other than 60001 and 60003 get the general picture, so a new boss without a case here still
// shows one.
std::string bossPicture(int npcId) {
    if (npcId == kBossNpc2) return "ui_new/demond/img_boss2.png";
    if (npcId == kBossNpc3) return "ui_new/demond/img_boss3.png";
    return "ui_new/demond/img_boss.png";
}

}  // namespace

// The cases go in order: a best value of 0 means not fought, whatever the rank, and rank 1 has
// nobody to catch up with. Otherwise a best of 500 with a better reward at 800 gives 300, and a
// betterRewardValue of 0 gives 0.
std::string bossDamageGap(const rankings::RankBoard& board) {
    if (board.myBestValue == 0) return data::text("bossFightMainLayer_no_fight");
    if (board.myRanking == 1) return data::text("bossFightMainLayer_first");
    const long long gap = board.betterRewardValue == 0 ? 0 : board.betterRewardValue - board.myBestValue;
    return bossText("bossFightMainLayer_hurt", std::to_string(gap));
}

std::vector<std::string> bossRewardLines(int rewardId) {
    std::vector<std::string> lines;
    const auto rewards = data::RewardConfigureData().GetRewardItemListById(rewardId);
    if (!rewards) return lines;
    for (int i = 1; i <= kRewardLines; ++i) {
        const auto* reward = rewards->objectAt(i);
        if (!reward) break;
        lines.push_back(reward->name.value_or("") + "X" + std::to_string(reward->number.value_or(0)));
    }
    return lines;
}

BossFightMainLayer::BossFightMainLayer() : kit::TopBarScreen(std::string(kLayout)) {
    setClassName("BossFightMainLayer");
    setLayerName(std::string(kPath));
}

void BossFightMainLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::BossFight, {data::HeadResType::COIN, data::HeadResType::SYCEE});
    const BossData boss = worldBoss().getBossFightInfo();
    find<QKImage>("Info")->setTexture("ui_new/demond/" + boss.imgdesc);
    npcId_ = boss.boss_id;
    kills_ = kit::RowList(*find("Panel_shoushengzhe"), *find("img_jisha"), [](QKWidget& row, int index) {
        // The list is read again for each row drawn, so the index is checked against its present
        // size, which may differ from the count last given to setCount.
        const auto& kills = worldBoss().getJieduanInfo();
        if (index < 0 || index >= int(kills.size())) return;
        const auto& kill = kills[std::size_t(index)];
        kit::setLabelText(kit::part(row, "txt_jisha"),
                          bossText("fumo_txt_shoushengzhe", data::numberToChinese(kill.id)));
        kit::setLabelText(kit::part(row, "txt_no1"), kill.name);
    });
    drawStage();
}

void BossFightMainLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("Btn_guizhe", [] { the<connection::CommonManager>().showRuleLyaer("fumolu"); });
    onClick("Btn_star", [this] { fight(); });
    onClick("panel_side.Btn_paihangbang", [] { worldBoss().enterBossRank(); });
    // The ranking is asked for by the table row's id, not by boss_id, which picks the picture.
    onClick("Panel_jieduanjisha.Btn_paihangbang",
            [] { worldBoss().requestCrossRank(worldBoss().getBossFightInfo().id); });
    onClick("btn_shanghai", [this] { selectPage(kDamagePage); });
    onClick("btn_gejieduan", [this] { selectPage(kStagePage); });
    listen(BossFightManager::UPDATEDAILY, [this] {
        // refresh does nothing while the screen is hidden, so the boss's description picture is
        // changed here first.
        find<QKImage>("Info")->setTexture("ui_new/demond/" + worldBoss().getBossFightInfo().imgdesc);
        refresh();
    });
    listen(BossFightManager::GAIN_BOSS_DIE_RESP, [this] { drawStage(); });
    listen(BossFightManager::WORLD_BOSS_RANK, [this] { drawStageKills(); });
}

void BossFightMainLayer::removeUI() {
    // The rows' panel and template belong to the UI about to be removed, so the list is dropped
    // first.
    kills_ = {};
    TopBarScreen::removeUI();
}

void BossFightMainLayer::onShow() {
    TopBarScreen::onShow();
    refresh();
}

void BossFightMainLayer::onSceneEnter() {
    TopBarScreen::onSceneEnter();
    refresh();
}

void BossFightMainLayer::refresh() {
    if (!isShow) return;
    showBoss();
    drawStage();
    drawStanding();
    drawRewards();
    kit::setLabelText(find("txt_Rewardinfo"),
                      bossText("fumo_reward_time", worldBoss().getBossFightInfo().settlement_time));
    drawPages();
}

void BossFightMainLayer::showBoss() {
    const BossData boss = worldBoss().getBossFightInfo();
    // The cached screen can be shown again on a later day; the description picture is set again
    // only when the boss has changed.
    if (boss.boss_id != npcId_) {
        find<QKImage>("Info")->setTexture("ui_new/demond/" + boss.imgdesc);
        npcId_ = boss.boss_id;
    }
    // With max_times 3 and one challenge made today the label reads 2.
    kit::setLabelText(find("txt_times"),
                      std::to_string(boss.max_times - worldBoss().getBossFightTotalInfo().todayTimes));
    // The button holds the picture and this screen only watches it. If the picture is gone, the
    // lock fails and a new one is added; otherwise the same one is reused, so repeated refreshes
    // do not pile up children.
    auto picture = std::dynamic_pointer_cast<QKImage>(bossPicture_.lock());
    if (!picture) {
        picture = QKImage::create();
        picture->setScale(kBossPictureScale);
        picture->setPosition(kBossPictureAt);
        find("Btn_star")->addChild(picture);
        bossPicture_ = picture;
    }
    picture->setTexture(bossPicture(npcId_));
}

void BossFightMainLayer::drawStanding() {
    const auto& board = worldBoss().getBossFightRankInfo();
    auto* rank = find("txt_myRank");
    kit::setLabelText(rank, std::to_string(board.myRanking));
    kit::setLabelText(find("txt_damage"), std::to_string(board.myBestValue));
    kit::setLabelText(find("txt_damage2"), bossDamageGap(board));
    // The number needs both a rank and damage dealt; a rank of 0 shows txt_weirubang instead.
    rank->setVisible(board.myRanking != 0 && board.myBestValue != 0);
    find("txt_weirubang")->setVisible(board.myRanking == 0);
    // drawRewards leaves this label alone when the best value is 0, so the text stays.
    if (board.myBestValue == 0) kit::setLabelText(find("txt_Reward1"), data::text("bossFightMainLayer_no_fight"));
}

void BossFightMainLayer::drawRewards() {
    const auto& board = worldBoss().getBossFightRankInfo();
    // For a position outside all ranges the manager gives the last row's reward, so an unranked
    // player who has fought can still see one.
    const int rewardId = worldBoss().getRankRewards(board.myRanking);
    if (rewardId == 0 || board.myBestValue == 0) {
        find("txt_Reward2")->setVisible(false);
        return;
    }
    // Filling stops at the first reward missing: a later line stays as it was.
    const auto lines = bossRewardLines(rewardId);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto* line = find("txt_Reward" + std::to_string(i + 1));
        kit::setLabelText(line, lines[i]);
        line->setVisible(true);
    }
}

void BossFightMainLayer::drawPages() {
    auto* damage = find("Panel_shanghai");
    auto* stages = find("Panel_jieduanjisha");
    damage->setVisible(false);
    stages->setVisible(false);
    const auto& board = worldBoss().getBossFightRankInfo();
    for (int i = 1; i <= kTopPlaces; ++i) {
        const auto* row =
            board.rankInfo && i <= int(board.rankInfo->size()) ? &(*board.rankInfo)[std::size_t(i - 1)] : nullptr;
        auto* name = find("Panel_shanghai.txt_no" + std::to_string(i));
        find("Panel_shanghai.img_no" + std::to_string(i))->setVisible(row != nullptr);
        name->setVisible(row != nullptr);
        if (row) kit::setLabelText(name, row->name);
    }
    // Filled even when the other page is showing, so selectPage only has to switch visibility and
    // tab pictures.
    drawStageKills();
    (page_ == kStagePage ? stages : damage)->setVisible(true);
}

void BossFightMainLayer::drawStageKills() { kills_.setCount(int(worldBoss().getJieduanInfo().size())); }

void BossFightMainLayer::drawStage() {
    // The count is of stages already beaten, so with 2 of them behind, the label names stage 3.
    kit::setLabelText(find("txt_duanshu"),
                      bossText("fumo_boss_jieduan", data::numberToChinese(worldBoss().getBossDieCount() + 1)));
}

void BossFightMainLayer::selectPage(int page) {
    page_ = page;
    const bool first = page == kDamagePage;
    find("Panel_shanghai")->setVisible(first);
    find("Panel_jieduanjisha")->setVisible(!first);
    find<QKButton>("btn_shanghai")->setTextureNormal(first ? "ui_new/demond/tab1_u.png" : "ui_new/demond/tab1_d.png");
    find<QKButton>("btn_gejieduan")->setTextureNormal(first ? "ui_new/demond/tab2_u.png" : "ui_new/demond/tab2_d.png");
}

void BossFightMainLayer::fight() {
    // This call must come before isBossFightOpen: it stores today's boss in the manager, and the
    // opening check reads its hours from there.
    const BossData boss = worldBoss().getBossFightInfo();
    if (!worldBoss().isBossFightOpen()) {
        toastMessage(data::text("bossFightMainLayer_close"));
        return;
    }
    auto& alerts = the<AlertManager>();
    alerts
        .addLayerByFile<BossFightArmyVSLayer>(BossFightArmyVSLayer::kPath, LayerMode::BlockAndGray, LayerTween::Tween1)
        .setBossData(boss);
    alerts.show();
}

}  // namespace nf::trials
