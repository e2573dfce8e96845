/*
 * Drives two invitation screens over one layout: a list of the inviter's rewards and a fixed set
 * of four tiers. CodeInviteLayer shows the invitation half and hides the widgets its subclass
 * names, then each subclass fills its own. Both draw the code and the counts from QiyuManager's
 * record; when the manager sends an event they listen to, refresh() redraws from that record.
 * Codes are checked and tier rewards claimed through the manager too, so nothing here changes the
 * record directly.
 */
#include "game/features/encounters/InviteFriendLayer.h"

#include <algorithm>
#include <cstdlib>

#include "framework/core/SceneManager.h"
#include "framework/platform/QKDeviceInfo.h"
#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/common/RewardManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/ConstantTable.h"
#include "game/data/InviteTables.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/encounters/EncountersShared.h"
#include "game/features/encounters/InviteFriendAcceptLayer.h"
#include "game/features/encounters/QiyuManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf::encounters {
namespace {

ScreenRegistration<invite_list::InviteLayer> listRegistration{"logic.qiyu.InviteFriendLayer_new"};
ScreenRegistration<invite_tiers::InviteLayer> tiersRegistration{"logic.qiyu.InviteFriendLayer"};

constexpr std::string_view kSendLayer = "logic.qiyu.InviteFriendSendLayer";

void queue(std::string_view module) {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(module, LayerMode::BlockAndGray);
    alerts.show();
}

void copyToClipboard(const std::string& text) {
    if (const auto* device = Game::current().find<QKDeviceInfo>()) device->copyToPasteBord(text);
}

/// A code as the label shows it: none before the server has told it.
std::string codeText(std::int64_t code) { return code ? std::to_string(code) : std::string(); }

std::string tierName(int tier) { return "img_wenben" + std::to_string(tier); }

}  // namespace

CodeInviteLayer::CodeInviteLayer(std::vector<std::string> othersWidgets)
    : BaseLayer(std::string(kLayout)), others_(std::move(othersWidgets)) {
    setClassName("InviteLayer");
}

void CodeInviteLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("panel_home")->setVisible(false);
    find("panel_invite")->setVisible(true);
    // The homestead tab's ground is a pane of the hub; standing alone it keeps to the window's centre.
    const Size window = the<SceneManager>().stack().getWinSize();
    // Half the space left over goes on each side: a layout 960 wide in a window of 1136 is placed
    // at x = 88. A layout larger than the window gets a negative offset and overhangs evenly.
    ui->setPosition((window.width - ui->getSize().width) / 2, (window.height - ui->getSize().height) / 2);
    for (const auto& name : others_) find(name)->setVisible(false);
}

void CodeInviteLayer::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
}

// --- The list variant ----------------------------------------------------------------------------------------------

namespace invite_list {

void sortLadder(std::vector<LadderEntry>& entries) {
    // The id settles ties because the sort keeps no order among equals; without it, entries with
    // the same count could swap places between refreshes. Entries (id 3, 2 times), (id 1, 0
    // times), (id 2, 2 times) come out as ids 2, 3, 1.
    std::ranges::sort(entries, [](const LadderEntry& a, const LadderEntry& b) {
        return a.times() != b.times() ? a.times() > b.times() : a.id < b.id;
    });
}

InviteLayer::InviteLayer()
    : CodeInviteLayer({"txt_num", "txt_shurukuang1_bg", "txt_inviteddesc", "btn_yanzheng", "btn_baoxiang",
                       "txt_baoxiang", tierName(1), tierName(2), tierName(3), tierName(4)}) {}

void InviteLayer::initUI(const WidgetPtr& ui) {
    CodeInviteLayer::initUI(ui);
    find("img_invitetotal")->setVisible(false);
    find<QKLabel>("txt_wenben2")
        ->setText(data::stringUtils::format(data::text("InFriendLayerNew_desc"),
                                            int(data::ConstantData().getValue("Invite.Validate.Level")))
                      .value_or(""));
    auto* cellTemplate = find("img_wenben");
    const auto* target = find<QKLabel>("img_wenben.txt_level");
    // Read from the template and stored before the list is built, because the row callback passes
    // cell_ to fillLadderCell().
    cell_ = {"txt_lv", "txt_wenben2", target->getAnchorPoint(), target->getPosition(), target->getTextAreaSize()};
    // Makes the step from one cell to the next kCellWidth whatever the template's width: a
    // template 180 wide gets a gap of 14.
    const float gap = kCellWidth - cellTemplate->getSize().width;
    ladder_ = kit::RowList(*find("panel_yaoqing"), *cellTemplate,
                           [this](QKWidget& cell, int i) {
                               cell.setVisible(true);
                               fillLadderCell(*this, cell, entries_[std::size_t(i)], cell_);
                           },
                           {.direction = ScrollDirection::Horizontal, .rowGap = gap});
}

void InviteLayer::registerEvents() {
    CodeInviteLayer::registerEvents();
    onClick("btn_shouyao", [] { queue(kAcceptLayer); });
    onClick("btn_woyao", [] { queue(kSendLayer); });
    onClick("btn_fuzhi", [] {
        copyToClipboard(std::to_string(the<QiyuManager>().GetInviteCodeData().myCode));
        toastMessage(data::text("vipQQLayer_copy_suc"));
    });
    listen(QiyuManager::CheckInviteCodeEvent, [this] { refresh(); });
    listen(QiyuManager::UpdateInviteCodeInfo, [this] { refresh(); });
}

void InviteLayer::onShow() {
    CodeInviteLayer::onShow();
    refresh();
}

void InviteLayer::refresh() {
    const auto& qiyu = the<QiyuManager>();
    const auto& record = qiyu.GetInviteCodeData();
    find<QKLabel>("txt_code")->setText(codeText(record.myCode));
    find<QKLabel>("txt_friendnum")->setText(std::to_string(record.inviteCount));
    entries_ = ladderEntries(record.getRewardRecord);
    // Sorted before the count is set, since the row callback looks entries up in entries_ by
    // index. The count must match the vector, or the callback would read past its end.
    sortLadder(entries_);
    ladder_.setCount(int(entries_.size()));
    auto* accept = find("btn_shouyao");
    // The button and its red point follow one condition, so they come and go together.
    accept->setVisible(qiyu.canBeInvited());
    setRedPoint(*accept, qiyu.canBeInvited(), "bShowAcceptBtn", {0, 0});
}

}  // namespace invite_list

// --- The four-tier variant -----------------------------------------------------------------------------------------

namespace invite_tiers {

// The friends needed are clamped at 0, which is what complete() tests: 5 required with 3 invited
// leaves 2, with 7 invited leaves 0. Claimed tiers are compared as whole entries, so "1,3" marks
// tiers 1 and 3, and an entry "12" would not mark tier 1.
TierState tierState(int tier, int inviteTime, int inviteCount, const std::string& claimedTiers) {
    const auto claimed = data::splitAll(claimedTiers, ",");
    return {std::max(0, inviteTime - inviteCount), std::ranges::find(claimed, std::to_string(tier)) != claimed.end()};
}

InviteLayer::InviteLayer()
    : CodeInviteLayer({"txt_friendnum", "txt_wenben2", "btn_shouyao", "btn_woyao", "img_invitetotal"}) {}

void InviteLayer::initUI(const WidgetPtr& ui) {
    CodeInviteLayer::initUI(ui);
    field_ = find<QKTextField>("txt_shurukuang1");
    field_->setMaxLengthEnabled(true);
    field_->setMaxLength(InviteFriendAcceptLayer::kMaxCharacters);
    // The older screen asked for the record here; it is the manager's since login.
    the<QiyuManager>().GetInviteCodeDataRequest();
    // Draws the record as it stands now; a later UpdateInviteCodeInfo draws it again. field_ must
    // be set first, as refresh() uses it without a test.
    refresh();
}

void InviteLayer::registerEvents() {
    CodeInviteLayer::registerEvents();
    onClick("btn_yanzheng", [this] { verify(); });
    onClick("btn_fuzhi", [] { copyToClipboard(std::to_string(the<QiyuManager>().GetInviteCodeData().code)); });
    onClick("btn_baoxiang", [] {
        the<RewardManager>().showGiftListLayer(int(data::ConstantData().getValue("Invite.Receive.RewardId")), false);
    });
    listen(QiyuManager::UpdateInviteCodeInfo, [this] { refresh(); });
}

void InviteLayer::refresh() {
    const auto& record = the<QiyuManager>().GetInviteCodeData();
    find<QKLabel>("txt_code")->setText(codeText(record.code));
    find<QKLabel>("txt_num")->setText(std::to_string(record.inviteCount));
    auto* verifyButton = find<QKButton>("btn_yanzheng");
    verifyButton->setTouchEnabled(!record.invited);
    verifyButton->setGrayEnabled(record.invited);
    field_->setVisible(!record.invited);
    find("txt_inviteddesc")->setVisible(record.invited);
    if (!record.invited) field_->setPlaceHolder(data::text("InFriendAccLayer_input_invite_code"));
    const auto& rows = data::InviteCodeRewardConfig();
    for (int tier = 1; tier <= kTiers; ++tier) {
        const std::string name = tierName(tier);
        // Tiers count from 1 and objectAt() is called with the same number, so tier 4 needs a
        // table of at least four rows. A tier without a row is hidden and skipped.
        const auto* row = std::size_t(tier) <= rows.length() ? rows.objectAt(std::size_t(tier)) : nullptr;
        find(name)->setVisible(row != nullptr);
        if (!row) continue;
        const auto state = tierState(tier, row->invite_time, record.inviteCount, record.getRewardRecord);
        find<QKLabel>(name + ".txt_tier")
            ->setText(data::stringUtils::format(data::text("InFriendLayer_tier"), row->invite_time).value_or(""));
        // One of three looks shows: complete and unclaimed, complete and claimed, or the number
        // still needed. The claimed mark counts only once the tier is complete.
        find(name + ".txt_wenben1")->setVisible(state.complete() && !state.claimed);
        find(name + ".img_yilingqu")->setVisible(state.complete() && state.claimed);
        find(name + ".txt_wenben2")->setVisible(!state.complete());
        auto* needed = find<QKLabel>(name + ".txt_num");
        needed->setVisible(!state.complete());
        needed->setText(data::stringUtils::format(data::text("InFriendLayer_tier_people"), state.needed).value_or(""));
        const bool claimable = state.complete() && !state.claimed;
        // The reward id, the claimable flag and the tier are copied into the handler rather than
        // looked up at the click, so a claim or a newly invited friend reaches the button only
        // through the next refresh().
        onClick(name + ".btn_libao", [rewardId = row->reward_id, claimable, tier] {
            the<RewardManager>().showGiftListLayer(rewardId, claimable,
                                                   [tier] { the<QiyuManager>().GetInviteCodePrizeRequest(tier); });
        });
    }
}

void InviteLayer::verify() {
    const auto& record = the<QiyuManager>().GetInviteCodeData();
    const std::string typed = field_->getText();
    // One branch serves both refusals, and the already-invited text wins when both hold. Any other
    // text goes on to strtoll, which stops at the first character it cannot use, so "12ab" goes as
    // 12.
    if (record.invited || typed.empty()) {
        toastMessage(data::text(record.invited ? "InFriendAccLayer_already" : "InFriendAccLayer_input_invite_code"));
        return;
    }
    // Sent unchecked, as the server checks it: a text that is no number goes as 0, which names no inviter.
    the<QiyuManager>().CheckInviteCode(std::strtoll(typed.c_str(), nullptr, 10));
}

}  // namespace invite_tiers

}  // namespace nf::encounters
