/*
 * Copies one battle line and its elite out of the war's line store, then lets a member be ticked
 * and sent on as the elite. dataReady takes the copy; fillPlace draws a place from that copy and
 * from currSelectIdx_, which a tap changes. The confirm turns the ticked position into a player
 * id, closes the popup and hands the id to the war's side.
 */
#include "game/features/guild_wars/FactionSignUpChoose.h"

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_wars/GuildWarLook.h"
#include "game/features/guild_wars/GuildWarScreens.h"

namespace nf::guild_wars {
namespace {

const ScreenRegistration<FactionSignUpChoose> factionSignUpChooseRegistration{std::string(kChoosePath)};
const ScreenRegistration<CrossFightSignUpChoose> crossFightSignUpChooseRegistration{std::string(kCrossChoosePath)};

constexpr float kPlaceGap = 10;  // the second place of a row stands 300 to the right of the first

}  // namespace

FactionSignUpChoose::FactionSignUpChoose(War war) : BaseLayer(std::string(kLayout)), war_(war) {
    setClassName(std::string(screensOf(war).chooseClass));
    setLayerName(std::string(screensOf(war).choosePath));
}

void FactionSignUpChoose::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The list counts its places from 0, while fillPlace and the tick count from 1.
    rows_ = kit::RowList(*find("panel_table"), *find("panel_zhenlie1"),
                         [this](QKWidget& place, int index) { fillPlace(place, index + 1); },
                         {.perRow = kPerRow, .itemGap = kPlaceGap});
    rows_.setCount(kPlaces);
}

void FactionSignUpChoose::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
    onClick("btn_ok", [this] { btnOkClick(); });
}

void FactionSignUpChoose::dataReady(int line) {
    const BattleLineStore& war = sideOf(war_).lines();
    const auto* members = war.getMemberDataByIndex(line);
    members_ = members ? *members : std::vector<LineMember>{};
    // Stays 0 when the line has no elite or the elite's id is not among the copied members; no
    // place is ticked then.
    currSelectIdx_ = 0;
    if (const auto elite = war.getLeaderDataByIndex(line); elite && *elite) {
        for (std::size_t i = 0; i < members_.size(); ++i)
            if (members_[i].playerId == (*elite)->playerId) {
                // An elite found at members_[3] gives 4, since 0 is kept for nobody.
                currSelectIdx_ = int(i) + 1;
                break;
            }
    }
    queueIndex_ = line;
    rows_.setCount(kPlaces);
}

// Shows one of three looks: the empty plate, the plain card or the ticked card. With 4 members,
// positions 5 to 10 return early, before members_ is read.
void FactionSignUpChoose::fillPlace(QKWidget& place, int position) {
    auto* empty = inside(place, "img_jingying1di");
    auto* plain = inside(place, "img_jingying1");
    auto* ticked = inside(place, "img_jingying2");
    if (position > int(members_.size())) {
        empty->setVisible(true);
        plain->setVisible(false);
        ticked->setVisible(false);
        return;
    }
    empty->setVisible(false);
    const bool isTicked = position == currSelectIdx_;
    ticked->setVisible(isTicked);
    plain->setVisible(!isTicked);
    // Both cards hold children of the same names, so the filling below works on whichever one is
    // visible.
    QKWidget& card = isTicked ? *ticked : *plain;
    const auto& member = members_[std::size_t(position - 1)];
    if (isTicked) setPicture(inside(card, "btn_xuanze"), kTickedImage);
    showMemberHead(inside(card, "img_touxiang"), member);
    setText(inside(card, "txt_name"), member.playerName);
    setText(inside(card, "txt_num"), std::to_string(member.power));
    onClick(*inside(card, "btn_xuanze"), [this, position] { btnXuanzeClick(position); });
}

void FactionSignUpChoose::btnXuanzeClick(int position) {
    currSelectIdx_ = position;
    rows_.refresh();
}

void FactionSignUpChoose::btnOkClick() {
    // The post is checked at the confirm, not at the tick: anyone below leader gets the toast and
    // the popup stays open.
    if (the<guild::FactionManager>().getPostInFaction() != guild::FactionManager::Leader) {
        toastMessage(data::text("common_no_power"));
        return;
    }
    const int line = queueIndex_;
    // 0 stands for nobody ticked; the popup then closes without a request.
    const std::int64_t playerId = currSelectIdx_ >= 1 && currSelectIdx_ <= int(members_.size())
                                      ? members_[std::size_t(currSelectIdx_ - 1)].playerId
                                      : 0;
    the<AlertManager>().close();
    if (playerId != 0) sideOf(war_).changeElite(line - 1, playerId);
}

}  // namespace nf::guild_wars
