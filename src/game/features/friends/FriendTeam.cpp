/*
 * Lists the friends who can be invited into a team, for two kinds of team chosen once by revenge_.
 * Opening the picker requests the friend list; the answer arrives as UpdateList, and refresh then
 * rebuilds rows_ from FriendManager and sets the list's count. The list draws each row from rows_
 * through FriendCell, so the two must be changed together.
 */
#include "game/features/friends/FriendTeam.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/Texts.h"
#include "game/features/friends/FriendCell.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/trials/ShiXinTaiManager.h"

namespace nf::friends {

namespace {
ScreenRegistration<FriendTeam> friendTeamRegistration{std::string(FriendTeam::kPath)};
// The revenge picker is the same class under a second path, built with true. The constant exists
// only so that the registration runs during static initialization.
const bool revengeRegistration = [] {
    registerScreen(std::string(FriendTeam::kRevengePath), [] { return LayerPtr(makeLayer<FriendTeam>(true)); });
    return true;
}();
}  // namespace

FriendTeam::FriendTeam(bool revenge) : TopBarScreen(std::string(kLayout)), revenge_(revenge) {
    setClassName(revenge ? "ShiXinTaiFriendTeam" : "FriendTeam");
    if (revenge) setLayerName(std::string(kRevengePath));
}

FriendTeam& FriendTeam::open() {
    auto& alerts = the<AlertManager>();
    auto& picker = alerts.addLayerByFile<FriendTeam>(kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
    return picker;
}

void FriendTeam::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Friend, {data::HeadResType::COIN, data::HeadResType::SYCEE}, 10);
    find("txt_sl")->setVisible(false);
    auto& layouts = the<ScreenLayouts>();
    list_ = kit::RowList(
        *find("Panel_List"), [&layouts] { return layouts.load(FriendCell::kLayout); },
        {FriendCell::kWidth, FriendCell::kHeight},
        [this](QKWidget& row, int i) {
            // An index past rows_ is left undrawn.
            if (i < int(rows_.size())) FriendCell(*this, row).setInfo(CellKind::friendsTeam, rows_[i], revenge_);
        },
        {.empty = "FriendTeam_empty"});
    // Shows 0 until the friends arrive.
    kit::setLabelText(find("txt_hysl"), data::text("KingWarFriendNum") + "0");
    the<FriendManager>().requestFriendList();  // the reply's event fills the rows
}

void FriendTeam::registerEvents() {
    TopBarScreen::registerEvents();
    listen(FriendManager::UpdateList, [this] { refresh(); });
}

void FriendTeam::dispose() {
    // The row callback captures this, so the list is let go before the base is disposed.
    list_ = {};
    TopBarScreen::dispose();
}

void FriendTeam::refresh() {
    auto* contest = Game::current().find<tournaments::KingOfWarManager>();
    auto* revenge = Game::current().find<trials::ShiXinTaiManager>();
    // The revenge team has no level limit; the contest takes its opening level, or 0 if none is
    // configured.
    const int minimum = revenge_ ? 0 : data::FunctionOpenConfigure().getOpenLevel(kContestFunction).value_or(0);
    rows_.clear();
    for (const auto& entry : the<FriendManager>().getFriendInfoList()) {
        const auto id = entry.info.playerId;
        if (entry.info.level < minimum) continue;
        // If the manager concerned does not exist, nobody counts as a team member and no friend is
        // left out here.
        if (revenge_ ? revenge && revenge->checkIsInMyTeamByPlayerID(id)
                     : contest && contest->checkIsInMyTeamByPlayerID(id))
            continue;
        rows_.push_back(entry.info);
        if (revenge_) {
            // Without a manager an empty list stands in, so no row is marked as invited.
            const auto& invited = revenge ? revenge->getInviteMsg() : std::vector<std::int64_t>{};
            rows_.back().isInvitation = std::find(invited.begin(), invited.end(), id) != invited.end();
        } else {
            rows_.back().isInvitation = contest && contest->checkInvitationFriendTable(id);
        }
    }
    // Counts only friends not invited yet, while the list shows all rows: 5 rows with 2 invited
    // read 3.
    const auto open = std::count_if(rows_.begin(), rows_.end(), [](const auto& r) { return !r.isInvitation; });
    kit::setLabelText(find("txt_hysl"), data::text("KingWarFriendNum") + std::to_string(open));
    list_.setCount(int(rows_.size()));
}

}  // namespace nf::friends
