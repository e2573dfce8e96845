/*
 * Two row lists share one page number, typeIndex_, which runs from 1 to 4 and indexes both the
 * title table and the manager's helper lists. initUI lifts the row templates out of the layout and
 * setTypeIndex builds the lists from them, so it has to come after initUI. A tap on an add or
 * remove button changes nothing on the screen itself: it calls GuildBossManager, and reload
 * redraws both lists when RECEIVE_BOSS_HELP_ADD_OR_CUT arrives. The left list draws from the
 * snapshot canAdd_, while the right rows read the manager's helpers whenever they are filled.
 */
#include "game/features/guild_boss/YanWuEditorLayer.h"

#include <array>
#include <cmath>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/features/guild_boss/GuildBossLists.h"
#include "game/features/guild_boss/GuildBossManager.h"
#include "game/features/guild_boss/GuildBossShared.h"
#include "game/features/guild_boss/GuildBossTables.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"
#include "widgets/QKTableView.h"

namespace nf::guild_boss {

namespace {

ScreenRegistration<YanWuEditorLayer> yanWuEditorLayerRegistration{std::string(kEditorPath)};

constexpr int kAdd = 1, kRemove = 2;
// Indexed by boss type, with an empty entry at 0 because types start at 1. The picture numbers do
// not follow the types: type 1 takes img_xl4_1 and type 2 takes img_xl1_1.
constexpr std::array<std::string_view, 5> kTitles = {
    "", "ui_new/faction/yanwu/img_xl4_1.png", "ui_new/faction/yanwu/img_xl1_1.png",
    "ui_new/faction/yanwu/img_xl2_1.png", "ui_new/faction/yanwu/img_xl3_1.png"};

}  // namespace

YanWuEditorLayer::YanWuEditorLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("YanWuEditor");
    setLayerName(std::string(kEditorPath));
}

void YanWuEditorLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* candidate = find("img_di_left.panel_zhenlie1");
    // The copy is taken before the original leaves its parent, as find gives only a raw pointer
    // that keeps nothing alive.
    candidateModel_ = candidate->clone();
    candidate->removeFromParent();
    auto* slot = find("img_di.panel_zhenlie1");
    slotModel_ = slot->clone();
    slot->removeFromParent();
}

void YanWuEditorLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    // Nothing is left to save here, since each add or remove went to the manager at its own tap.
    onClick("btn_ok", [this] { the<AlertManager>().closeLayer(*this); });
    onClick("btn_pageleft", [this] { turn(-1); });
    onClick("btn_pageright", [this] { turn(1); });
    listen(GuildBossManager::RECEIVE_BOSS_HELP_ADD_OR_CUT, [this] { reload(); });
}

void YanWuEditorLayer::onShow() {
    BaseLayer::onShow();
    drawPage();
}

void YanWuEditorLayer::removeUI() {
    // The row makers clone these models, so no list may be asked for a new row after this point.
    candidateModel_.reset();
    slotModel_.reset();
    BaseLayer::removeUI();
}

// bossType must be 1 to 4: it is used as an array index without a check.
void YanWuEditorLayer::setTypeIndex(int bossType) {
    typeIndex_ = bossType;
    canAdd_ = guild_boss::candidates(the<GuildBossManager>(), now());
    drawPage();
    left_ = kit::RowList(
        *find("img_di_left.panel_table"), [this] { return candidateModel_->clone(); }, Size{kCellWidth, kCellHeight},
        [this](QKWidget& cell, int index) { fillCandidate(cell, index); });
    auto row = [this] {
        auto panel = QKPanel::create();
        panel->setSize({kRowWidth, kCellHeight});
        for (int i = 0; i < 2; ++i) {
            auto slot = slotModel_->clone();
            slot->setName("slot" + std::to_string(i + 1));
            slot->setAnchorPoint({0, 0});
            // The slots start at 0 and 275, half of the 550 wide row. fillHelpers finds them again
            // by the names slot1 and slot2.
            slot->setPosition(float(i) * kRowWidth / 2, 0);
            panel->addChild(slot);
        }
        return std::static_pointer_cast<QKWidget>(panel);
    };
    right_ = kit::RowList(*find("img_di.panel_table"), row, Size{kRowWidth, kCellHeight},
                          [this](QKWidget& r, int index) { fillHelpers(r, index); });
    watchScrollMarks(*left_.view(), find("img_lines"), find("img_linexia"));
    reload();
}

void YanWuEditorLayer::drawPage() {
    if (auto* title = findOptional<QKImage>("img_di2"))
        title->setTexture(std::string(kTitles[std::size_t(typeIndex_)]));
    std::string buff;
    // Type 1 shows no buff text. The label is written even when buff stays empty, which clears the
    // text of the page before.
    if (typeIndex_ != GuildBossManager::BossType_1)
        if (const auto* boss = the<GuildBossManager>().getBossInfoByType(typeIndex_))
            if (const auto* row = GuildBossManager::getBuffDataByid(boss->bossBuff)) buff = row->desc;
    kit::setLabelText(find("txt_jipo"), buff);
}

void YanWuEditorLayer::turn(int step) {
    // Wraps round within 1 to 4; the added 4 keeps the left side of % from going negative. From
    // page 1 a step of -1 gives (0 - 1 + 4) % 4 + 1 = 4, and from page 4 a step of 1 gives 8 % 4 +
    // 1 = 1.
    typeIndex_ = (typeIndex_ - 1 + step + 4) % 4 + 1;
    drawPage();
    // Only the right list is redrawn, because the candidates are worked out without regard to the
    // page.
    const auto& helpers = the<GuildBossManager>().getBossHelpInfo()[std::size_t(typeIndex_)];
    right_.setCount(int((helpers.size() + 1) / 2));
    right_.refresh();
}

void YanWuEditorLayer::reload() {
    // The snapshot is replaced before the count is set, so the rows and canAdd_ agree when refresh
    // fills them.
    canAdd_ = guild_boss::candidates(the<GuildBossManager>(), now());
    left_.setCount(int(canAdd_.size()));
    left_.refresh();
    const auto& helpers = the<GuildBossManager>().getBossHelpInfo()[std::size_t(typeIndex_)];
    // Rounds up so that an odd last helper gets a row: 5 helpers make 3 rows.
    right_.setCount(int((helpers.size() + 1) / 2));
    right_.refresh();
}

void YanWuEditorLayer::fillCandidate(QKWidget& cell, int index) {
    // A row past the end is hidden, and the next line shows it again should the same cell later
    // serve a real entry.
    if (std::size_t(index) >= canAdd_.size()) return cell.setVisible(false);
    cell.setVisible(true);
    const auto member = canAdd_[std::size_t(index)];
    childByPath<QKWidget>(cell, "img_jingying1")->setVisible(true);
    showHelperHead(*childByPath<QKWidget>(cell, "img_jingying1.img_touxiang"), member.icon, member.frame);
    kit::setLabelText(childByPath<QKWidget>(cell, "img_jingying1.txt_name"), member.name);
    kit::setLabelText(childByPath<QKWidget>(cell, "img_jingying1.txt_num"), std::to_string(member.power));
    // The id is captured by value, so the handler does not depend on canAdd_, which reload
    // replaces. The boss is looked up at the tap, so the member goes to the page then open.
    onClick(*childByPath<QKWidget>(cell, "btn_jia"), [this, id = member.playerId] {
        const auto npc = GuildBossManager::getBossNpcIdByType(typeIndex_);
        if (npc) the<GuildBossManager>().addOrCutBossHelp({id, *npc, kAdd});
    });
}

void YanWuEditorLayer::fillHelpers(QKWidget& row, int index) {
    const auto& helpers = the<GuildBossManager>().getBossHelpInfo()[std::size_t(typeIndex_)];
    for (int i = 0; i < 2; ++i) {
        auto* slot = childByPath<QKWidget>(row, "slot" + std::to_string(i + 1));
        // Row 2 covers helpers 4 and 5; with 5 helpers its second slot is hidden.
        const std::size_t at = std::size_t(index * 2 + i);
        slot->setVisible(at < helpers.size());
        if (at < helpers.size()) fillSlot(*slot, helpers[at]);
    }
}

void YanWuEditorLayer::fillSlot(QKWidget& slot, const GuildBossHelper& helper) {
    childByPath<QKWidget>(slot, "img_jingying1")->setVisible(true);
    // For a helper, useCoin is the value passed where a candidate passes its icon.
    showHelperHead(*childByPath<QKWidget>(slot, "img_jingying1.img_touxiang"), helper.useCoin, helper.frameId);
    kit::setLabelText(childByPath<QKWidget>(slot, "img_jingying1.txt_name"), helper.playerName);
    kit::setLabelText(childByPath<QKWidget>(slot, "img_jingying1.txt_num"), std::to_string(helper.power));
    onClick(*childByPath<QKWidget>(slot, "btn_xuanze"), [this, id = helper.playerId] {
        const auto npc = GuildBossManager::getBossNpcIdByType(typeIndex_);
        if (npc) the<GuildBossManager>().addOrCutBossHelp({id, *npc, kRemove});
    });
}

}  // namespace nf::guild_boss
