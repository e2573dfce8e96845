#include "game/features/encounters/JiayuanInviteLayer.h"

#include <cstdlib>

#include "framework/platform/QKDeviceInfo.h"
#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/common/RewardManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/ConstantTable.h"
#include "game/data/InviteTables.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::encounters {
namespace {

ScreenRegistration<JiayuanInviteLayer> registration{"logic.qiyu.JiayuanInviteLayer"};

constexpr std::string_view kAcceptLayer = "logic.qiyu.InviteFriendAcceptLayer";
constexpr int kUprightText = 2;
constexpr float kUpright = 90, kUprightX = 16;

std::string panelName(int i) { return "panel_jiangli" + std::to_string(i); }

}  // namespace

std::vector<LadderEntry> parseLadder(const std::string& record) {
    std::vector<LadderEntry> entries;
    for (const auto& piece : data::splitAll(record, "&")) {
        const auto parts = data::splitAll(piece, "_");
        if (parts.size() < 3 || parts[0].empty()) continue;
        entries.push_back({std::atoi(parts[0].c_str()), std::atoi(parts[1].c_str()), std::atoi(parts[2].c_str())});
    }
    return entries;
}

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
    const auto entries = parseLadder(record.getRewardRecord);
    const auto& rows = data::InviteConfig();
    for (int i = 1; i <= kJiangliNum; ++i) {
        auto* panel = find(panelName(i));
        panel->setVisible(i <= int(rows.length()));
        if (i > int(rows.length())) continue;
        // A row the record does not name yet shows the table's row, nothing reached and no claim.
        const LadderEntry entry = std::size_t(i) <= entries.size()
                                      ? entries[std::size_t(i - 1)]
                                      : LadderEntry{rows.objectAt(std::size_t(i))->id, 0, 0};
        const auto* row = rows.objectByID(entry.id);
        const std::string name = panelName(i);
        auto* target = find<QKLabel>(name + ".txt_level");
        target->setText(row ? row->target_desc : std::string());
        // An upright target reads down the row's left edge.
        if (!layoutTargets_.contains(i)) layoutTargets_[i] = {target->getAnchorPoint(), target->getPosition()};
        const bool upright = row && row->target_type == kUprightText;
        const auto& [anchor, at] = layoutTargets_[i];
        target->setRotation(upright ? kUpright : 0);
        target->setAnchorPoint(upright ? Vec2{0.5f, 0.5f} : anchor);
        target->setPosition(upright ? Vec2{kUprightX, panel->getSize().height / 2} : at);
        const int rewardId = row ? row->reward_id : 0;
        const int most = row ? row->reward_get_count : 0;
        onClick(name + ".btn_libao", [rewardId] { the<RewardManager>().showGiftListLayer(rewardId, false); });
        find<QKLabel>(name + ".txt_num")->setText(std::to_string(entry.times()));
        find<QKLabel>(name + ".txt_num2")->setText(std::to_string(entry.numTotal) + "/" + std::to_string(most));
        auto* claim = find<QKButton>(name + ".btn_lingqu");
        const bool open = row && claimable(entry, most);
        claim->setTouchEnabled(open);
        claim->setGrayEnabled(!open);
        onClick(*claim, [id = entry.id] { the<QiyuManager>().requestInviteCodeGift(id); });
    }
    const bool canAccept =
        the<model::MainPlayer>().getLevel() <= int(data::ConstantData().getValue("Invite.Validate.Level")) &&
        !record.invited;
    auto* accept = find("btn_shouyao");
    accept->setVisible(canAccept);
    setRedPoint(*accept, canAccept, "bShowAcceptBtn", {0, 0});
}

}  // namespace nf::encounters
