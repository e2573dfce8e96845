/*
 * Shows the recruit hall: a card for each kind of draw and the standing heroes with their speech
 * bubbles. It keeps no draw state of its own; refreshUI reads everything anew from GetCardManager
 * when a reply or the bag changes something, and once a second for the cool-downs. Taps go to
 * SendGetCardMsg, whose reply comes back as UpdateScoreInfo. The same timer advances clock_, by
 * which talk() times the bubbles.
 */
#include <array>
#include <string>

#include "game/common/kit/Countdown.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/recruit/GetCardManager.h"
#include "game/features/recruit/RecruitLayer.h"
#include "game/features/recruit/RecruitResultLayers.h"
#include "game/features/recruit/RecruitTalkManager.h"
#include "game/model/BagManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::recruit {
namespace {

constexpr double kTickMs = 1000;

// Builds widget names and text keys alike: "btn_get" with 2 gives "btn_get2", so the layout has to
// number its widgets from 1.
std::string numbered(std::string_view name, int kind) { return std::string(name) + std::to_string(kind); }

std::string format(std::string_view key, const auto& value) {
    return data::stringUtils::format(data::text(key), value).value_or("");
}

}  // namespace

GetRoleLayer::GetRoleLayer() : BaseLayer(std::string(kLayout)) { setClassName("GetRoleLayer"); }

void GetRoleLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (int kind = 1; kind <= kKinds; ++kind) {
        find<QKLabel>(numbered("txt_name", kind))->setText(data::text(numbered("GetRole_kind_", kind)));
        find<QKLabel>(numbered("txt_desc", kind))->setText(data::text(numbered("GetRole_desc_", kind)));
    }
    find<QKButton>(numbered("btn_get", kKinds))->setText(data::text("GetRole_btn_get_ten"));
    showSpeakers();
}

void GetRoleLayer::showSpeakers() {
    const auto roles = the<RecruitTalkManager>().getRoleInfo();
    for (int position = 1; position <= RecruitTalkManager::kPositions; ++position) {
        const auto& role = roles[std::size_t(position - 1)];
        const data::RoleRow* row = data::RoleData().objectByID(role.roleId);
        auto* face = find<QKImage>(numbered("img_speaker", position));
        auto* name = find<QKLabel>(numbered("txt_speaker", position));
        // Set before the skip below, so a position whose role has no row loses the face and name
        // of an earlier one.
        face->setVisible(row != nullptr);
        name->setVisible(row != nullptr);
        if (!row) continue;
        face->setTexture(row->getHeadPath());
        face->setFlipX(role.flipX);
        name->setText(row->name);
    }
}

void GetRoleLayer::registerEvents() {
    for (int kind = 1; kind <= kKinds; ++kind)
        onClick(numbered("btn_get", kind), [kind] { the<GetCardManager>().SendGetCardMsg(kind); });
    listen(GetCardManager::UpdateScoreInfo, [this] { refreshUI(); });
    // The bag decides whether a card shows the recruit item or another price, so gaining, spending
    // or losing items redraws the cards.
    listen(model::BagManager::ItemAdd, [this](const auto&) { refreshUI(); });
    listen(model::BagManager::ItemChange, [this](const auto&) { refreshUI(); });
    listen(model::BagManager::ItemDel, [this](const auto&) { refreshUI(); });
    listen(RecruitTalkManager::Init_Data, [this] {
        // The stored indexes belong to the previous lines; each position starts again from its
        // first.
        nextLine_ = {};
        showSpeakers();
    });
    // The cool-downs count down, and the standing heroes speak, once a second.
    addTimer(kTickMs, -1, nullptr, [this](double) {
        // Counts timer ticks, not server time, and goes up before talk() so that this second's
        // turns are judged by the new value.
        ++clock_;
        refreshUI();
        talk();
    });
}

void GetRoleLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void GetRoleLayer::refreshUI() {
    for (int kind = 1; kind <= kKinds; ++kind) refreshKind(kind);
}

// The state text is picked in order: never free, free, cooling, none left. With clientTime 1600 at
// second 1000 the countdown shows 600 seconds. Kind 1 counts down only while it has free draws
// left; kind 2 does so whatever its count. A kind not yet reported gets an empty text.
void GetRoleLayer::refreshKind(int kind) {
    auto& cards = the<GetCardManager>();
    const double now = data::GetGameTime();
    const auto state = cards.stateOf(kind);
    auto* label = find<QKLabel>(numbered("txt_state", kind));
    const bool free = cards.isGetCardFree(kind);
    if (kind == int(CardKind::MillionBatch))
        label->setText(data::text("GetRole_never_free"));
    else if (free && kind == int(CardKind::Hundred))
        label->setText(format("GetRole_free_left", state ? state->freeTimes : 0));
    else if (free)  // the price below says 免费: the state says why
        label->setText(data::text("GetRole_free_cooled"));
    else if (state && state->cdTime > 0 && state->clientTime > now &&
             (kind == int(CardKind::Million) || state->freeTimes > 0))
        label->setText(
            format("GetRole_free_after", kit::countdownText(static_cast<long long>(state->clientTime - now))));
    else
        label->setText(state ? data::text("GetRole_free_none") : std::string());

    // Drawn apart from the state text: a card may say that a free draw is left and still show the
    // item price, because the item is used first.
    showDrawPrice(cards.drawPrice(kind), *find<QKImage>(numbered("img_cost", kind)),
                  *find<QKLabel>(numbered("txt_cost", kind)), *find(numbered("btn_get", kind)));
}

// Works in two passes: the first closes bubbles that have run out and marks the positions whose
// time has come, the second lets one waiting position speak if no bubble is left.
void GetRoleLayer::talk() {
    const auto& talk = the<RecruitTalkManager>();
    const auto roles = talk.getRoleInfo();
    const auto lines = talk.getTalkList();
    // While a guide's tip speaks over the hall, the heroes hold their lines: their bubbles stand where the tip does.
    const auto* guides = Game::current().find<guide::PlayerGuideManager>();
    const bool guided = guides && guides->guidePanel();
    // The heroes speak in turn: one whose time comes while another's words still show waits until they have gone,
    // so that one bubble at most stands over the cards.
    std::array<std::vector<const TalkLine*>, RecruitTalkManager::kPositions> own;
    bool speaking = false;
    for (int position = 1; position <= RecruitTalkManager::kPositions; ++position) {
        const auto i = std::size_t(position - 1);
        auto* bubble = find(numbered("img_bubble", position));
        const int delay = roles[i].delay;
        for (const auto& line : lines)
            if (line.id == position) own[i].push_back(&line);
        // Also keeps a delay of 0 from the modulo below. A position stopped here loses its pending
        // turn and does not speak as soon as the guide closes.
        if (own[i].empty() || delay <= 0 || guided) {
            bubble->setVisible(false);
            waiting_[i] = false;
            continue;
        }
        // Closed before speaking is worked out, so a waiting hero can take over in the same
        // second.
        if (bubble->isVisible() && clock_ - spokeAt_[i] >= kTalkSeconds) bubble->setVisible(false);
        // With a delay of 5 the turns fall on 5, 10, 15. The mark is a flag, so turns missed while
        // waiting do not pile up.
        if (clock_ % delay == 0) waiting_[i] = true;
        speaking = speaking || bubble->isVisible();
    }
    // Ends after one hero has spoken; when several wait, the lowest position goes first and the
    // others keep their mark.
    for (int position = 1; position <= RecruitTalkManager::kPositions && !speaking; ++position) {
        const auto i = std::size_t(position - 1);
        if (!waiting_[i]) continue;
        int& next = nextLine_[i];
        find<QKLabel>(numbered("img_bubble", position) + "." + numbered("txt_talk", position))
            ->setText(own[i][std::size_t(next) % own[i].size()]->content);
        next = (next + 1) % int(own[i].size());
        find(numbered("img_bubble", position))->setVisible(true);
        spokeAt_[i] = clock_;
        waiting_[i] = false;
        speaking = true;
    }
}

}  // namespace nf::recruit
