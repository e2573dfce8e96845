/*
 * Shows one mine before it is worked and turns the player's taps into MiningManager requests.
 * loadData picks the hole and reads its record; draw then fills the four quality panels, the
 * guard, the marker and the refresh cost from holeType_, quality_ and what the manager holds. The
 * refresh button changes nothing on screen by itself: the mineral message re-reads the record,
 * redraws and, if isRefresh_ was set, plays the effect. startMining checks the line-up and asks
 * first when no guard is hired; the mine result closes the screen.
 */
#include "game/features/mines/ChooseMineralLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerHead.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/GameEnums.h"
#include "game/data/StaticTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/mines/MiningManager.h"
#include "game/features/mines/MiningScreens.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "messages/mines.h"
#include "tables/MineTemplateDataColumns.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::mines {
namespace {

ScreenRegistration<ChooseMineralLayer> chooseMineralLayerRegistration{std::string(kChooseMineralPath)};

struct MineTemplateRow : data::MineTemplateDataColumns {};
class MineTemplateTable final : public data::StaticTable<MineTemplateRow> {};

constexpr int kQualities = 4;
constexpr int kRefreshCharm = 30170;

// Fills in the text's placeholders. When formatting gives no value, the unformatted text is
// returned, so the label still says something.
template <class... A>
std::string fill(std::string_view key, const A&... args) {
    const auto& tmpl = data::text(key);
    return data::stringUtils::format(tmpl, args...).value_or(tmpl);
}

/// What each hole yields, as this screen shows it: its main yield's icon and its second's.
constexpr const char* kMainIcon[] = {"", "ui_new/common/xx_tongbi_icon.png", "ui_new/smithy/intensify_stone_s.png"};
// The empty entry at 0 lets the hole number, 1 or 2, index both arrays directly.
constexpr const char* kSecondIcon[] = {"", "ui_new/common/yuanbao2.png", "ui_new/common/xx_baoshi_icon.png"};

}  // namespace

/// The last row of the quality and hole, in table order; null when none.
const MineTemplateRow* getMinetempById(int quality, int mineIndex) {
    // The search does not stop at a match, which is what lets a later duplicate win. The pointer
    // refers to the table's row, not to a copy.
    const MineTemplateRow* found = nullptr;
    for (const auto& row : data::db().table<MineTemplateTable>())
        if (row.quality == quality && row.mine_index == mineIndex) found = &row;
    return found;
}

ChooseMineralLayer::ChooseMineralLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("ChooseMineralLayer");
    setLayerName(std::string(kChooseMineralPath));
}

void ChooseMineralLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::ChooseMineral,
              {data::HeadResType::JIEKUANGLING, data::HeadResType::COIN, data::HeadResType::SYCEE}, 10);
}

void ChooseMineralLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_shuaxin", [this] {
        the<MiningManager>().requestRefreshMine(holeType_);
        // Tells the next mineral message that the player asked for a refresh. That message clears
        // the flag and plays the effect; a message without the flag just redraws.
        isRefresh_ = true;
    });
    onClick("btn_ckbz", [this] { the<MiningManager>().gotoMiningArmyLayer(holeType_); });
    onClick("btn_zrhk", [this] {
        // Copied, so that the hire applies to the mine the list was opened for and the callback
        // needs nothing of this screen when it runs.
        const int mine = holeType_;
        the<mercenaries::EmployManager>().openHireTeamLayer(mine, [mine](const mercenaries::TeamHire& hire) {
            the<MiningManager>().reauestGuardMine(hire.playerId, mine);
        });
    });
    onClick("btn_caikuang", [this] { startMining(); });
    listen(MiningManager::EVENT_UPDATE_MINERALINFO, [this] {
        auto& mining = the<MiningManager>();
        const auto* record = mining.mineRecord(holeType_);
        // A missing record, or one without a type, reads as quality 0. The marker is then not
        // moved and no effect is played, as both ask for 1 to 4.
        quality_ = record ? record->type.value_or(0) : 0;
        // The one condition covers a missing record and a record without a guard; 0 stands for no
        // guard here, as it does in startMining.
        mining.setMyProtectPlayer(holeType_, record && record->guardInfo ? record->guardInfo->playerId.value_or(0) : 0);
        draw();
        if (!isRefresh_) return;
        isRefresh_ = false;
        if (quality_ >= 1 && quality_ <= kQualities) {
            auto* panel = find("bg_kuang" + std::to_string(quality_));
            // The offered quality can change with a refresh, so the effect may still be running on
            // another panel. It is stopped by name on all four before it starts in the middle of
            // the new one.
            for (int q = 1; q <= kQualities; ++q)
                kit::EffectPlayer::stop(*find("bg_kuang" + std::to_string(q)), "yabiao2");
            kit::EffectPlayer::play(
                *panel, "effect/yabiao2.xml",
                {.at = {panel->getSize().width / 2, panel->getSize().height / 2}, .loop = false, .name = "yabiao2"});
        }
        play_caikuang_shuaxin();
    });
    listen(MiningManager::EVENT_UPDATE_MINERESULT, [this] {
        the<AlertManager>().closeLayer(*this);
        play_chongxue();
    });
}

// Draws from the record the manager holds, without a request of its own. Until it is called the
// screen stands for hole 1.
void ChooseMineralLayer::loadData(int mineIndex) {
    holeType_ = mineIndex;
    const auto* record = the<MiningManager>().mineRecord(mineIndex);
    quality_ = record ? record->type.value_or(0) : 0;
    draw();
}

void ChooseMineralLayer::draw() {
    auto& mining = the<MiningManager>();
    // Quality 4 is the highest, so there is nothing to refresh for; 0 to 3 leave the button on.
    if (auto* refresh = find<QKButton>("btn_shuaxin")) refresh->setEnabled(quality_ < kQualities);
    const int level = the<model::MainPlayer>().getLevel();
    // Any hole but 2 is drawn as hole 1, which keeps the index into the icon arrays within 1 and
    // 2.
    const int hole = holeType_ == 2 ? 2 : 1;
    for (int q = 1; q <= kQualities; ++q) {
        auto* panel = find("bg_kuang" + std::to_string(q));
        // The first hole uses pictures 1 to 4 and the second 5 to 8: quality 3 of hole 2 takes
        // img_ks7 and img_k7.
        const int picture = hole == 1 ? q : q + 4;
        if (auto* ore = kit::part<QKImage>(*panel, "img_ks"))
            ore->setTexture("ui_new/mining/img_ks" + std::to_string(picture) + ".png");
        if (auto* name = kit::part<QKImage>(*panel, "img_name"))
            name->setTexture("ui_new/mining/img_k" + std::to_string(picture) + ".png");
        const auto* row = getMinetempById(q, hole);
        auto* main = kit::part(*panel, "bg_changchu1");
        if (auto* icon = kit::part<QKImage>(*main, "img_tongbi")) icon->setTexture(kMainIcon[hole]);
        // The table's reward is turned into an amount for the player's level; a quality without a
        // row goes in as 0.
        kit::setLabelText(kit::part(*main, "txt_changchu"),
                          std::to_string(MiningManager::outputEstimate(row ? row->reward_number : 0, level)));
        // Qualities 3 and 4 have a second yield, told in words rather than as an amount, with a
        // text for each.
        if (q >= 3)
            if (auto* second = kit::part(*panel, "bg_changchu2")) {
                if (auto* icon = kit::part<QKImage>(*second, "img_tongbi")) icon->setTexture(kSecondIcon[hole]);
                kit::setLabelText(kit::part(*second, "txt_changchu"),
                                  data::text(q == 3 ? "chooseMinLayer_trace" : "chooseMinLayer_little"));
            }
    }
    // The guard, when one is hired.
    const auto* record = mining.mineRecord(holeType_);
    // Hidden and with its name blanked first, so a guard drawn earlier does not linger once the
    // record has none.
    auto* head = find("btn_imgrole");
    head->setVisible(false);
    kit::setLabelText(find("txt_name"), "");
    if (record && record->guardInfo) {
        const auto& guard = *record->guardInfo;
        head->setVisible(true);
        // draw runs again and again on the same button, so the former head is removed before a new
        // one is added; otherwise they would pile up.
        head->removeAllChildren();
        auto node = kit::PlayerHead::create({.icon = kit::PlayerHead::heroHead(guard.icon.value_or(0)),
                                             .frameId = guard.headPicFrame,
                                             .playerId = guard.playerId,
                                             .showType = 1});
        node->setScale(0.6f);
        head->addChild(node);
        kit::setLabelText(find("txt_name"), guard.name.value_or(""));
    }
    kit::setLabelText(find("img_res_bg.txt_price"), std::to_string(mining.getRefreshNeedYuanbao()));
    if (quality_ >= 1 && quality_ <= kQualities) {
        auto* marker = find("img_select");
        auto* panel = find("bg_kuang" + std::to_string(quality_));
        // The marker goes to the panel's x plus half its width, so 100 with a width of 200 gives
        // 200, and keeps its own y.
        marker->setPosition(panel->getPosition().x + panel->getSize().width / 2, marker->getPosition().y);
    }
    // What the next refresh costs: a free one, a charm, or sycee.
    const auto& info = mining.getRoleMineInfo();
    // Mine info that is absent, or lacks the count, reads as no free refresh.
    const int free = info ? info->leftFreeRefreshTime.value_or(0) : 0;
    const auto charms = the<model::BagManager>().getItemNumById(kRefreshCharm);
    // Exactly one of the three shows, in the order free, charm, sycee. With 2 free and 5 charms it
    // is the free text, with 0 and 5 the charm, with 0 and 0 the sycee price.
    find("txt_freetime")->setVisible(free > 0);
    find("img_res_bg2")->setVisible(free <= 0 && charms > 0);
    find("img_res_bg")->setVisible(free <= 0 && charms <= 0);
    if (free > 0) kit::setLabelText(find("txt_freetime"), fill("chooseMinLayer_free", free));
    if (free <= 0 && charms > 0) {
        kit::setLabelText(find("img_res_bg2.txt_shuliang"), fill("MiningLayer_text2", charms));
        kit::setLabelText(find("img_res_bg2.txt_price"), "1");
    }
}

void ChooseMineralLayer::startMining() {
    auto& mining = the<MiningManager>();
    // Without a line-up for this hole the player gets a toast and no request goes out.
    if (!mining.getIsHaveRoleListByIndex(holeType_)) {
        toastMessage(data::text("commont_team_one"));
        return;
    }
    const auto* record = mining.mineRecord(holeType_);
    const std::int64_t guard = record && record->guardInfo ? record->guardInfo->playerId.value_or(0) : 0;
    // With a guard the start is requested at once under the guard's player id. Without one the
    // player must confirm, and the request then carries 0.
    if (guard != 0) return mining.requestMine(holeType_, guard);
    // Copied for the confirm, which runs later and so does not depend on this screen.
    const int mine = holeType_;
    the<connection::CommonManager>().showOperateSureLayer(
        [mine](const std::any&) { the<MiningManager>().requestMine(mine, 0); }, nullptr,
        {.title = data::text("common_tips"), .msg = data::text("Mining_No_Protector")});
}

}  // namespace nf::mines
