// The team views of the contest: the own team with its controls (KingWarMyTeamLayer) and another team's three
// members (KingWarOtherTeamLayer).
#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/login/SaveManager.h"
#include "game/features/tournaments/KingWarScreens.h"
#include "game/features/tournaments/KingWarTeamScreens.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"

namespace nf::tournaments {

namespace {
// Registers each screen under its kPath, the same key that the open functions below hand to
// AlertManager, so the path is the one link between opening a screen and its class.
ScreenRegistration<KingWarMyTeamLayer> kingWarMyTeamLayerRegistration{std::string(KingWarMyTeamLayer::kPath)};
ScreenRegistration<KingWarOtherTeamLayer> kingWarOtherTeamLayerRegistration{std::string(KingWarOtherTeamLayer::kPath)};

constexpr int kTeamShownPlayers = 6;

// A hero id without a row in the role table gets the placeholder picture, so callers can set the
// texture without a check of their own.
std::string portraitOf(int heroId) {
    const auto* row = data::RoleData().objectByID(heroId);
    return row ? row->getBigImagePath() : std::string("icon/notfound.png");
}

// Fills a text's placeholder with the value; when formatting fails the label gets an empty string.
std::string teamSaid(std::string_view key, long long value) {
    return data::stringUtils::format(data::text(key), value).value_or("");
}

// Shows the question and runs onOk only from the dialog's callback. The function is moved into
// that callback and outlives this call, so it has to capture values and not references to locals
// of the caller.
void confirm(std::string_view message, std::function<void()> onOk) {
    SureOptions options;
    options.title = data::text("common_tips");
    options.msg = data::text(message);
    options.showtype = LayerMode::BlockAndGray;
    the<connection::CommonManager>().showOperateSureLayer([onOk = std::move(onOk)](const std::any&) { onOk(); },
                                                          nullptr, options);
}
}  // namespace

// Run this once per panel and before the first drawTeamPanel: the effect is found again only by
// its name, and a second run would put another effect of the same name on each place.
void addMatchingEffects(QKWidget& panel) {
    for (int slot = 1; slot <= 3; ++slot) {
        auto* empty = kit::part(*kit::part(panel, "panel_role" + std::to_string(slot)), "bg_empty");
        auto* mark = kit::part(*empty, "img_pipei");
        mark->setVisible(false);
        // The effect takes the position of img_pipei, which itself stays hidden. If no effect
        // could be made the place simply has none, and the drawing checks for that.
        if (auto effect = kit::EffectPlayer::play(*empty, "kingwarpp", {.at = mark->getPosition(), .z = 100}))
            effect->setName("kingwarpp"), effect->setVisible(false);
    }
}

// The handlers are bound once and hold no team data; they ask contest() at the moment of the tap.
// Which buttons can be tapped is decided separately by drawTeamPanel. The screen is captured by
// reference, so the handlers must not outlive it.
void bindTeamControls(BaseLayer& screen, QKWidget& panel) {
    screen.onClick(*kit::part(panel, "btn_tuichu"), [] {
        // Leaving is the same request as removing a member, sent with the player's own id.
        confirm("KingWarSignOutTeam", [] { contest().requestRemoveMember(0, the<model::MainPlayer>().getPlayerId()); });
    });
    screen.onClick(*kit::part(panel, "btn_baoming"), [] { contest().requestSignUp(); });
    screen.onClick(*kit::part(panel, "btn_bianji"), [] { KingWarTeamEditLayer::open(); });
    screen.onClick(*kit::part(panel, "btn_teamchat"), [&screen] {
        // onShow draws the red point from this flag, so the flag has to be cleared before it; in
        // the other order the point would stay lit until the next show.
        contest().setTeamChatRedState(false);
        screen.onShow();
        contest().openChatLayer();
    });
}

// Redraws the whole panel from the current team record and sets visibility in both directions, so
// it can be repeated after any change. Without a record or a team it returns early and the panel
// keeps its last look. The caller's look supplies what differs between screens: the power label's
// name and the grey ground.
void drawTeamPanel(BaseLayer& screen, QKWidget& panel, std::string_view nameAt, const TeamPanelLook& look) {
    const auto& record = contest().getTeamInfo();
    if (!record || !record->team) return;
    const ContestTeam& team = *record->team;
    const std::int64_t me = the<model::MainPlayer>().getPlayerId();
    const bool leader = team.leader == me;
    // Type 1 opens the controls for leaving, inviting and removing; with another type the empty
    // places show the matching light instead.
    const bool founded = team.type == 1;
    const bool champion = record->leiZhuTeamId && *record->leiZhuTeamId == team.id;
    const bool signedUp = record->signUp.value_or(0) == 1;
    // A champion team is locked even when its own sign-up flag is not set, so leaving, removing
    // and signing up are closed to it as well.
    const bool locked = signedUp || champion;
    kit::setLabelText(kit::part(panel, nameAt), data::toVerticalString(team.name));

    auto* leave = kit::part(panel, "btn_tuichu");
    auto* edit = kit::part(panel, "btn_bianji");
    auto* signUp = kit::part<QKButton>(panel, "btn_baoming");
    leave->setVisible(founded && !locked);
    edit->setVisible(leader);
    // The button shows for a founded or a locked team. Founded and not locked gives the tappable
    // picture, locked gives the second picture without touch, and a team that is neither has no
    // button.
    signUp->setVisible((founded && !locked) || locked);
    signUp->setTouchEnabled(!locked);
    signUp->setTextureNormal(locked ? "ui_new/crossarena/btn_bm2.png" : "ui_new/crossarena/btn_bm.png");

    const double now = the<model::MainPlayer>().getNowtime();
    for (int slot = 1; slot <= 3; ++slot) {
        auto* place = kit::part(panel, "panel_role" + std::to_string(slot));
        // Members are matched by their position field and not by their order in the list. With
        // positions 3 and 1 filled, place 2 finds nobody and is drawn empty; should two members
        // share a position, the first one found is shown.
        const auto it = std::ranges::find_if(team.member, [slot](const auto& m) { return m.position == slot; });
        auto* member = kit::part(*place, "bg_1");
        auto* empty = kit::part(*place, "bg_empty");
        member->setVisible(it != team.member.end());
        empty->setVisible(it == team.member.end());
        // The grey ground is optional in a layout. It reads the member box's visibility, so it
        // must come after the line that sets it.
        if (auto* grey = kit::part(*place, "img_hui")) grey->setVisible(look.greyUnderMember && member->isVisible());
        if (it == team.member.end()) {
            const bool invite = founded && leader;
            kit::part(*empty, "btn_jiahao")->setVisible(invite);
            kit::part(*empty, "txt_miaoshu")->setVisible(invite);
            kit::part(*empty, "img_pipei")->setVisible(false);
            if (auto* matching = kit::part(*empty, "kingwarpp")) matching->setVisible(!founded);
            if (invite) screen.onClick(*kit::part(*empty, "btn_jiahao"), [] { contest().openInvitationLayer(); });
            continue;
        }
        const ContestMember& m = *it;
        kit::setLabelText(kit::part(*member, "txt_name"), m.name);
        auto* portrait = kit::part<QKImage>(*member, "img_role");
        portrait->setTexture(portraitOf(m.useIcon));
        kit::addInfoListen(*portrait, true, kTeamShownPlayers, m.playerId, m.serverId);
        // The login time is in milliseconds and the clock in seconds, hence the division: a login
        // at 5000000 is second 5000, and at second 5600 the label is given 600.
        kit::setLabelText(kit::part(*member, "txt_time"), friends::FriendManager::formatTimeToStringWithOut(
                                                              now - static_cast<double>(m.loginTime / 1000)));
        kit::setLabelText(kit::part(*member, look.powerLabel), teamSaid("common_CE", m.power));
        if (auto* lastLogin = kit::part(*member, "txt_zuijin")) lastLogin->setVisible(true);
        kit::part(*member, "img_dz")->setVisible(m.playerId == team.leader);
        auto* remove = kit::part(*member, "btn_tichu");
        // The leader gets no remove button on himself, since he leaves by btn_tuichu. For example,
        // a leader in a founded, unlocked team of three sees two remove buttons, and none once the
        // team is signed up.
        const bool removable = founded && leader && m.playerId != me && !locked;
        remove->setVisible(removable);
        // The id is copied into the handler because m refers into the team record, which may have
        // been replaced by the time the player confirms.
        if (removable)
            screen.onClick(*remove, [id = m.playerId] {
                confirm("KingWarLeaveMember", [id] { contest().requestRemoveMember(0, id); });
            });
    }
}

// --- the own team ------------------------------------------------------------------------------------------------

KingWarMyTeamLayer::KingWarMyTeamLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("KingWarMyTeamLayer");
    setLayerName(std::string(kPath));
    // Remembers the state at opening. onShow closes the popup only on a change from this value, so
    // one opened for a team that is already signed up stays open.
    signedUp_ = contest().checkIsInRace();
}

void KingWarMyTeamLayer::open() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kPath, LayerMode::BlockAndGray, LayerTween::None);
    alerts.show();
}

void KingWarMyTeamLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::KFKingWarMyTeam, {data::HeadResType::SYCEE});
    // The effects must exist before the first redraw, which switches them by name.
    addMatchingEffects(*find("panel_myteam"));
    redraw();
}

// The flag stops a second registration from doubling the listeners. The redraw here picks up a
// record that arrived while the screen was not listening.
void KingWarMyTeamLayer::registerEvents() {
    if (registered_) return;
    registered_ = true;
    TopBarScreen::registerEvents();
    bindTeamControls(*this, *find("panel_myteam"));
    redraw();
    // The redraw comes first because onShow may close this screen when the new record says the
    // team has signed up.
    listen(KingOfWarManager::UpdateTeamInfoMsg, [this] {
        redraw();
        onShow();
    });
    // Invitations and chat do not change the members, so only the red point and the sign-up state
    // are looked at again.
    listen(KingOfWarManager::UpdateInvitationMsg, [this] { onShow(); });
    listen(KingOfWarManager::UpdateNewChatMsg, [this] { onShow(); });
}

void KingWarMyTeamLayer::removeEvents() {
    TopBarScreen::removeEvents();
    // Without this reset the next registerEvents would return at once and the screen would stay
    // deaf.
    registered_ = false;
}

void KingWarMyTeamLayer::redraw() {
    drawTeamPanel(*this, *find("panel_myteam"), "txt_teamname", {.powerLabel = "txt_zhanli2", .greyUnderMember = true});
}

void KingWarMyTeamLayer::onShow() {
    TopBarScreen::onShow();
    setRedPoint(*find("panel_myteam.btn_teamchat"), contest().getTeamChatRedState(), "btnChat");
    const bool now = contest().checkIsInRace();
    // Only the step from not signed up to signed up closes the popup. False then true closes it,
    // true then true does not, and going back to false arms it again. The new state is stored
    // before closing, so no member is touched afterwards.
    const bool close = !signedUp_ && now;
    signedUp_ = now;
    // The popup's work is done once its team has signed up.
    if (close) the<AlertManager>().closeLayer(*this);
}

// --- another team ------------------------------------------------------------------------------------------------

KingWarOtherTeamLayer::KingWarOtherTeamLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("KingWarOtherTeamLayer");
    setLayerName(std::string(kPath));
}

KingWarOtherTeamLayer& KingWarOtherTeamLayer::open(const ContestTeam& team) {
    auto& alerts = the<AlertManager>();
    auto& popup = alerts.addLayerByFile<KingWarOtherTeamLayer>(kPath, LayerMode::BlockAndGrayClose, LayerTween::None);
    // The team is set after the layer exists, because setTeam looks up its widgets, and before
    // show, so the popup never appears unfilled.
    popup.setTeam(team);
    alerts.show();
    return popup;
}

// Places follow power here, strongest first, and not the members' positions as in the own team's
// panel. The stable sort keeps members of equal power in the order received.
void KingWarOtherTeamLayer::setTeam(ContestTeam team) {
    team_ = std::move(team);
    std::stable_sort(team_.member.begin(), team_.member.end(),
                     [](const auto& a, const auto& b) { return a.power > b.power; });
    // The server's name is optional: without a save manager or a known server the label is blank.
    auto* save = Game::current().find<login::SaveManager>();
    const auto* server = save ? save->getServerInfo(team_.serverId) : nullptr;
    const std::string serverName = server ? server->name : "";
    for (std::size_t i = 0; i < 3; ++i) {
        auto* place = find("panel_role" + std::to_string(i + 1));
        // Two members fill places 1 and 2 and leave place 3 empty; a fourth member would not be
        // shown.
        const bool filled = i < team_.member.size();
        kit::part(*place, "img_empty")->setVisible(!filled);
        kit::part(*place, "bg_role")->setVisible(filled);
        if (!filled) continue;
        const auto& m = team_.member[i];
        auto* portrait = kit::part<QKImage>(*place, "img_role");
        portrait->setTexture(portraitOf(m.useIcon));
        // The server id comes from the team, one for all its members, where the own team's panel
        // takes it from each member.
        kit::addInfoListen(*portrait, true, kTeamShownPlayers, m.playerId, team_.serverId);
        kit::setLabelText(kit::part(*place, "txt_name"), m.name);
        kit::setLabelText(kit::part(*place, "txt_zhanli"), teamSaid("common_CE", m.power));
        kit::setLabelText(kit::part(*place, "txt_fwq"), serverName);
        kit::part(*place, "img_dz")->setVisible(m.playerId == team_.leader);
    }
}

}  // namespace nf::tournaments
