// The contest's sign-up pane: a player without a team founds one or asks for random matching; with one he sees the
// three places and, by the team-forming rules, leaves, signs up, removes, invites, edits the order and chats. The pane
// counts down to the score stage and leads to the rules, the rewards and the two contest line-ups.
#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/features/tournaments/KingWarTeamScreens.h"
#include "widgets/QKLabel.h"

namespace nf::tournaments {
namespace {
ScreenRegistration<KingWarSignUpLayer> kingWarSignUpLayerRegistration{std::string(KingWarSignUpLayer::kPath)};

}  // namespace

KingWarSignUpLayer::KingWarSignUpLayer() : KingWarPane(std::string(kLayout)) {
    setClassName("KingWarSignUpLayer");
    setLayerName(std::string(kPath));
}

void KingWarSignUpLayer::initUI(const WidgetPtr& ui) {
    KingWarPane::initUI(ui);
    addTopBar(data::ModuleType::KFKingWar, {data::HeadResType::SYCEE});
    countdown_ = kit::Countdown(*this, find<QKLabel>("img_paiming.txt_num1"), KingOfWarManager::showTime,
                                kit::Countdown::Ending::TickAfterZero);
    addMatchingEffects(*find("panel_myteam"));
    kit::setLabelText(find("panel_suiji.txt_num"), std::to_string(KingWarCreateTeamLayer::fee()));
    signUp_ = contest().getTeamInfo() ? contest().getTeamInfo()->signUp : std::nullopt;
}

void KingWarSignUpLayer::registerEvents() {
    if (registered_) return;
    registered_ = true;
    KingWarPane::registerEvents();
    onClick("btn_guizhe", [] { contest().openRuleLayer(); });
    onClick("btn_jiangli", [] { contest().openRewardLayer(); });
    onClick("btn_jinggong", [] { contest().openAtkArmyLayer(); });
    onClick("btn_fangshou", [] { contest().openDefArmyLayer(); });
    onClick("panel_suiji.btn_cj", [] { KingWarCreateTeamLayer::open(); });
    onClick("panel_suiji.btn_sjpp", [] {
        SureOptions options;
        options.title = data::text("common_tips");
        options.msg = data::text("KingWarRandomTips");
        options.showtype = LayerMode::BlockAndGray;
        the<connection::CommonManager>().showOperateSureLayer(
            [](const std::any&) { contest().requestJoinTeam(0, std::string()); }, nullptr, options);
    });
    bindTeamButtons();
    listen(KingOfWarManager::UpdateTeamInfoMsg, [this] {
        const auto before = signUp_;
        signUp_ = contest().getTeamInfo() ? contest().getTeamInfo()->signUp : std::nullopt;
        showMyTeamInfo();
        showCutDownTimer();
        // Only a change from exactly "not signed up" tells of the sign-up; the first record does not.
        if (before == 0 && signUp_ == 1) toastMessage(data::text("KingWarSignUpSuccess"));
    });
    listen(KingOfWarManager::UpdateInvitationMsg, [this] { onShow(); });
    listen(KingOfWarManager::UpdateNewChatMsg, [this] { onShow(); });
}

void KingWarSignUpLayer::bindTeamButtons() { bindTeamControls(*this, *find("panel_myteam")); }

void KingWarSignUpLayer::removeEvents() {
    countdown_.stop();
    KingWarPane::removeEvents();
    registered_ = false;
}

void KingWarSignUpLayer::onShow() {
    KingWarPane::onShow();
    setRedPoint(*find("panel_myteam.btn_teamchat"), contest().getTeamChatRedState(), "btnChat");
}

void KingWarSignUpLayer::setLayerType(int /*type*/) {
    // The team area follows the record, whatever the container says.
    signUp_ = contest().getTeamInfo() ? contest().getTeamInfo()->signUp : std::nullopt;
    showMyTeamInfo();
    showCutDownTimer();
}

void KingWarSignUpLayer::showMyTeamInfo() {
    const bool inTeam = contest().checkIsInTeam();
    find("panel_suiji")->setVisible(!inTeam);
    find("panel_myteam")->setVisible(inTeam);
    if (!inTeam) return;
    drawTeamPanel(*this, *find("panel_myteam"), "txt_teamname", {});
}

void KingWarSignUpLayer::showCutDownTimer() { countdown_.start(contest().getScoreRankStartCutDownTime()); }

}  // namespace nf::tournaments
