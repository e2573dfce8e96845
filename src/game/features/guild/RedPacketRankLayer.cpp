/*
 * Draws a two-tab ranking whose data lives in RedPacketManager; the layer itself remembers only
 * which board is chosen, in type_. A tab press goes through choose, which stores the type and
 * sends a request, and the screen is redrawn when RECEIVE_RANK_INFO calls refreshUI. refreshUI
 * sets the row count, while fillRow goes back to the manager's list for the entry it draws. initUI
 * has to come before refreshUI, since it binds rows_ to its panel and template row.
 */
#include "game/features/guild/RedPacketRankLayer.h"

#include <string>

#include "game/common/AlertManager.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/GuildShared.h"
#include "game/features/guild/RedPacketManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::guild {
namespace {

const ScreenRegistration<RedPacketRankLayer> redPacketRankLayerRegistration{std::string(RedPacketRankLayer::kPath)};

// Indexed by ranking type less one: refreshUI finds type 1 at kRankTabs[0] and type 2 at
// kRankTabs[1], so the order here is tied to the type numbers.
constexpr const char* kRankTabs[] = {"btn_senders", "btn_grabbers"};

}  // namespace

RedPacketRankLayer::RedPacketRankLayer() : BaseLayer(std::string(kLayout)) { setClassName("RedPacketRankLayer"); }

void RedPacketRankLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ = kit::RowList(*find("panel_list"), *find("img_row"), [this](QKWidget& row, int i) { fillRow(row, i); });
}

void RedPacketRankLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeGivenOrTop(this); });
    onClick(kRankTabs[0], [this] { choose(RedPacketManager::kMemberRanking); });
    onClick(kRankTabs[1], [this] { choose(RedPacketManager::kLuckRanking); });
    listen(RedPacketManager::RECEIVE_RANK_INFO, [this] { refreshUI(); });
}

void RedPacketRankLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void RedPacketRankLayer::choose(int type) {
    // Pressing the tab already chosen sends no second request.
    if (type == type_) return;
    // Stored ahead of the request because refreshUI, run by the reply, takes the tab shading, the
    // value heading and the shortfall line from type_.
    type_ = type;
    the<RedPacketManager>().requestGetRankInfo(type, false);
}

void RedPacketRankLayer::refreshUI() {
    for (int t = 1; t <= 2; ++t) {
        auto* tab = find<QKButton>(kRankTabs[t - 1]);
        // The chosen tab keeps its colour and the other one is grayed.
        tab->setGrayEnabled(t != type_);
    }
    find<QKLabel>("txt_value_head")->setText(data::text(type_ == 1 ? "redPacket_rank_score" : "redPacket_rank_sycee"));
    const auto& packets = the<RedPacketManager>();
    const auto& me = packets.getMyRankInfo();
    // A rank of 0 or below stands for no place on the board and gets the fixed text instead of a
    // number.
    find<QKLabel>("txt_myrank")
        ->setText(me.rank > 0 ? data::stringUtils::format(data::text("redPacket_my_rank"), me.rank).value_or("")
                              : data::text("redPacket_no_rank"));
    auto* less = find<QKLabel>("txt_less");
    // Shown on the score board alone and from rank 2 down: rank 1 has nobody above to pass, and
    // rank 0 has no place to climb from.
    less->setVisible(type_ == 1 && me.rank > 1);
    less->setText(data::stringUtils::format(data::text("redPacket_less"), me.lessIntegral).value_or(""));
    find("txt_none")->setVisible(packets.getRankList().empty());
    rows_.setCount(int(packets.getRankList().size()));
}

void RedPacketRankLayer::fillRow(QKWidget& row, int index) {
    const auto& list = the<RedPacketManager>().getRankList();
    // The list is read afresh on every call, so an index taken from an earlier, longer list may
    // lie past its end; such a row is left as it was.
    if (index < 0 || index >= int(list.size())) return;
    const auto& entry = list[std::size_t(index)];
    // Ranks 1 to kMedals show a picture and the others a number: rank 2, when within kMedals,
    // loads ui_new/leaderboard/no2.png. Both widgets get their visibility each time, so a row
    // filled again for another rank drops its former look.
    const bool medal = entry.rank >= 1 && entry.rank <= kMedals;
    auto* medalImage = kit::part<QKImage>(row, "img_mingci");
    medalImage->setVisible(medal);
    if (medal) medalImage->setTexture("ui_new/leaderboard/no" + std::to_string(entry.rank) + ".png");
    auto* place = kit::part<QKLabel>(row, "txt_paiming");
    place->setVisible(!medal);
    place->setText(std::to_string(entry.rank));
    kit::part<QKLabel>(row, "txt_name")->setText(entry.name);
    kit::part<QKLabel>(row, "txt_value")->setText(std::to_string(entry.value));
    auto* head = kit::part<QKImage>(row, "img_head");
    if (const auto* hero = data::RoleData().objectByID(entry.icon)) head->setTexture(hero->getIconPath());
    kit::addFrameImg(*head, entry.frame);
}

}  // namespace nf::guild
