/*
 * Turns the inviter's reward record into ladder rows and draws them on the invitation screen. On
 * each showing, redraw reads the record held by QiyuManager, ladderEntries lines it up with the
 * InviteConfig table, and fillLadderCell writes each entry into its panel. Claims, sharing and the
 * player's code go through the manager as well, so the screen keeps no invitation state of its
 * own, just the laid-out look of its cells.
 */
#include "game/features/encounters/JiayuanInviteLayer.h"

#include <cstdlib>

#include "framework/core/Director.h"
#include "framework/platform/QKDeviceInfo.h"
#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/common/RewardManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/InviteTables.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/features/encounters/EncountersShared.h"
#include "game/features/encounters/QiyuManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::encounters {
namespace {

ScreenRegistration<JiayuanInviteLayer> jiayuanInviteLayerRegistration{"logic.qiyu.JiayuanInviteLayer"};

constexpr int kUprightText = 2;
constexpr float kUpright = 90, kUprightX = 16;

std::string panelName(int i) { return "panel_jiangli" + std::to_string(i); }

}  // namespace

// The piece "3_5_2" becomes id 3, reached 5 times, claimed 2 times, so times() gives 3. A piece
// needs three parts and a non-empty id; parts after the third are ignored.
std::vector<LadderEntry> parseLadder(const std::string& record) {
    std::vector<LadderEntry> entries;
    for (const auto& piece : data::splitAll(record, "&")) {
        const auto parts = data::splitAll(piece, "_");
        if (parts.size() < 3 || parts[0].empty()) continue;
        entries.push_back({std::atoi(parts[0].c_str()), std::atoi(parts[1].c_str()), std::atoi(parts[2].c_str())});
    }
    return entries;
}

// Entries are matched to rows by position, not by id: objectAt counts from 1, entries from 0. With
// three table rows and two entries, the third row gets its own id with zero counts; entries beyond
// the table's length are dropped.
std::vector<LadderEntry> ladderEntries(const std::string& record) {
    const auto entries = parseLadder(record);
    const auto& rows = data::InviteConfig();
    std::vector<LadderEntry> all;
    for (std::size_t i = 1; i <= rows.length(); ++i)
        all.push_back(i <= entries.size() ? entries[i - 1] : LadderEntry{rows.objectAt(i)->id, 0, 0});
    return all;
}

// Works on a cell of a given screen through the label names in look, so the cell must hold those
// labels as well as txt_level, btn_libao and btn_lingqu. An id without a table row leaves the
// target empty, shows 0 as the most and keeps the claim closed.
void fillLadderCell(BaseLayer& screen, QKWidget& cell, const LadderEntry& entry, const LadderCell& look) {
    const auto label = [&](std::string_view name) {
        return dynamic_cast<QKLabel*>(Director::getChildByPath(&cell, name));
    };
    const auto* row = data::InviteConfig().objectByID(entry.id);
    auto* target = label("txt_level");
    target->setText(row ? row->target_desc : std::string());
    // An upright target reads down the cell's left edge.
    const bool upright = row && row->target_type == kUprightText;
    // Read upright, the text takes its own length, on one line whatever the laid-out width.
    target->setTextAreaSize(upright ? Size{0, 0} : look.targetArea);
    // Both branches set every property, since a refilled cell may still carry the turned look of
    // an earlier entry. The centre anchor makes the text turn about its middle, halfway down the
    // cell.
    target->setRotation(upright ? kUpright : 0);
    target->setAnchorPoint(upright ? Vec2{0.5f, 0.5f} : look.targetAnchor);
    target->setPosition(upright ? Vec2{kUprightX, cell.getSize().height / 2} : look.targetAt);
    const int rewardId = row ? row->reward_id : 0;
    const int most = row ? row->reward_get_count : 0;
    screen.onClick(*dynamic_cast<QKWidget*>(Director::getChildByPath(&cell, "btn_libao")),
                   [rewardId] { the<RewardManager>().showGiftListLayer(rewardId, false); });
    label(look.waiting)->setText(std::to_string(entry.times()));
    label(look.reached)->setText(std::to_string(entry.numTotal) + "/" + std::to_string(most));
    auto* claim = dynamic_cast<QKButton*>(Director::getChildByPath(&cell, "btn_lingqu"));
    const bool open = row && JiayuanInviteLayer::claimable(entry, most);
    claim->setTouchEnabled(open);
    claim->setGrayEnabled(!open);
    // The id is captured by value because the entry belongs to the caller's list, which is gone by
    // the time of a click.
    screen.onClick(*claim, [id = entry.id] { the<QiyuManager>().requestInviteCodeGift(id); });
}

// With 5 reached, 3 claimed and a limit of 3, the claim stays closed although times() still gives
// 2. With 2 reached, 1 claimed and the same limit, it is open.
bool JiayuanInviteLayer::claimable(const LadderEntry& entry, int rewardGetCount) {
    return entry.numGet < rewardGetCount && entry.numGet < entry.numTotal;
}

JiayuanInviteLayer::JiayuanInviteLayer() : BaseLayer("encounters/FamilyInviteCode") {
    setClassName("JiayuanInviteLayer");
}

void JiayuanInviteLayer::registerEvents() {
    onClick("btn_fz", [] {
        if (const auto* device = Game::current().find<QKDeviceInfo>())
            device->copyToPasteBord(std::to_string(the<QiyuManager>().GetInviteCodeData().myCode));
        toastMessage(data::text("vipQQLayer_copy_suc"));
    });
    onClick("btn_shouyao", [] {
        auto& alerts = the<AlertManager>();
        alerts.addLayerToQueueAndCacheByFile(kAcceptLayer, LayerMode::BlockAndGray);
        alerts.show();
    });
    onClick("btn_fx", [] { the<QiyuManager>().goShare(); });
    onClick("btn_close", [] { the<AlertManager>().close(); });
}

void JiayuanInviteLayer::onShow() {
    BaseLayer::onShow();
    redraw();
}

void JiayuanInviteLayer::redraw() {
    const auto& qiyu = the<QiyuManager>();
    const auto& record = qiyu.GetInviteCodeData();
    find("txt_inviteddesc")->setVisible(false);
    // Before the server has told the record, no code shows.
    find<QKLabel>("txt_shurukuang1")->setText(record.myCode ? std::to_string(record.myCode) : std::string());
    const auto entries = ladderEntries(record.getRewardRecord);
    for (int i = 1; i <= kJiangliNum; ++i) {
        auto* panel = find(panelName(i));
        panel->setVisible(i <= int(entries.size()));
        if (i > int(entries.size())) continue;
        // The target's place is taken once, before the first fill can turn or move the label.
        // Reading it on a later redraw could store the upright look as the laid-out one.
        if (!cells_.contains(i)) {
            const auto* target = find<QKLabel>(panelName(i) + ".txt_level");
            cells_[i] = {"txt_num", "txt_num2", target->getAnchorPoint(), target->getPosition(),
                         target->getTextAreaSize()};
        }
        fillLadderCell(*this, *panel, entries[std::size_t(i - 1)], cells_[i]);
    }
    // The same answer drives the button and its red point, so the two appear and vanish together.
    const bool canAccept = qiyu.canBeInvited();
    auto* accept = find("btn_shouyao");
    accept->setVisible(canAccept);
    setRedPoint(*accept, canAccept, "bShowAcceptBtn", {0, 0});
}

}  // namespace nf::encounters
