#include "game/features/friends/FriendTeam.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/Texts.h"
#include "game/features/friends/FriendCell.h"
#include "game/features/tournaments/KingOfWarManager.h"

namespace nf::friends {

namespace {
ScreenRegistration<FriendTeam> registration{std::string(FriendTeam::kPath)};
}

FriendTeam::FriendTeam() : TopBarScreen(std::string(kLayout)) { setClassName("FriendTeam"); }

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
            if (i < int(rows_.size())) FriendCell(*this, row).setInfo(CellKind::friendsTeam, rows_[i]);
        });
    kit::setLabelText(find("txt_hysl"), data::text("KingWarFriendNum") + "0");
    the<FriendManager>().requestFriendList();  // the reply's event fills the rows
}

void FriendTeam::registerEvents() {
    TopBarScreen::registerEvents();
    listen(FriendManager::UpdateList, [this] { refresh(); });
}

void FriendTeam::dispose() {
    list_ = {};
    TopBarScreen::dispose();
}

void FriendTeam::refresh() {
    const int minimum = data::FunctionOpenConfigure().getOpenLevel(kContestFunction).value_or(0);
    auto* contest = Game::current().find<tournaments::KingOfWarManager>();
    rows_.clear();
    for (const auto& entry : the<FriendManager>().getFriendInfoList()) {
        const auto id = entry.info.playerId;
        if (entry.info.level < minimum || (contest && contest->checkIsInMyTeamByPlayerID(id))) continue;
        rows_.push_back(entry.info);
        rows_.back().isInvitation = contest && contest->checkInvitationFriendTable(id);
    }
    const auto open = std::count_if(rows_.begin(), rows_.end(), [](const auto& r) { return !r.isInvitation; });
    kit::setLabelText(find("txt_hysl"), data::text("KingWarFriendNum") + std::to_string(open));
    list_.setCount(int(rows_.size()));
}

}  // namespace nf::friends
