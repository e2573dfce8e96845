/*
 * Draws the cross-server ranking of the world boss from the list that BossFightManager holds. The
 * screen keeps no copy: initUI hands the row list a callback, and each fill reads the manager's
 * entry at that index. Showing the screen and CROSS_RANK_REFRESH both end in refreshUI, which sets
 * the row count and the own server's line. Places come from the order of the manager's list, so
 * that order is the ranking.
 */
#include "game/features/trials/BossFightRankLayer.h"

#include <string>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/trials/BossFightManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"

namespace nf::trials {
namespace {

ScreenRegistration<BossFightRankLayer> bossFightRankLayerRegistration{std::string(BossFightRankLayer::kPath)};

constexpr int kMedals = 3;
constexpr int kServersInGroup = 1000;
/// The kind of information that a tap on a player's head asks for: a player of any server.
constexpr int kCrossServerPlayer = 5;

std::string rankText(std::string_view key, const std::string& value) {
    return data::stringUtils::format(data::text(key), value).value_or("");
}

}  // namespace

// The remainder drops the group: server 3012 reads "s12", and 2012 reads the same, so the name is
// for display and does not identify a server.
std::string bossServerName(int serverId) { return "s" + std::to_string(serverId % kServersInGroup); }

BossFightRankLayer::BossFightRankLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("BossFightRankLayer");
    setLayerName(std::string(kPath));
}

void BossFightRankLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* cell = find("img_paimingcell");
    // The gap makes up the difference to a fixed row pitch: a cell 84 high gets a gap of 6, so
    // rows start 90 apart whatever the layout's cell measures.
    const float gap = kRowHeight - cell->getSize().height;
    rows_ = kit::RowList(*find("Panel_paiming"), *cell, [this](QKWidget& row, int index) { fillRow(row, index); },
                         {.rowGap = gap});
}

void BossFightRankLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("Btn_close"));
    listen(BossFightManager::CROSS_RANK_REFRESH, [this] { refreshUI(); });
}

void BossFightRankLayer::removeUI() {
    // The row list is built from the layout's panel and cell, so it is let go before the base
    // class takes the layout down.
    rows_ = {};
    BaseLayer::removeUI();
}

void BossFightRankLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void BossFightRankLayer::refreshUI() {
    const auto& model = the<BossFightManager>();
    rows_.setCount(int(model.getServerRankInfo().size()));
    // 0 means that the own server has no place, so places count from 1 here as they do in the
    // rows.
    const int mine = model.getMyServerRank();
    kit::setLabelText(find("txt_myfwqpaiming"), mine == 0
                                                    ? data::text("fumo_myserver_no_rank")
                                                    : rankText("fumo_myserver_rank", data::numberToChinese(mine)));
}

void BossFightRankLayer::fillRow(QKWidget& row, int index) {
    const auto& list = the<BossFightManager>().getServerRankInfo();
    // The row reads the manager's present list, so its index is checked against the present size
    // before use.
    if (index < 0 || index >= int(list.size())) return;
    const auto& entry = list[std::size_t(index)];
    const int place = index + 1;
    kit::setLabelText(kit::part(row, "txt_playername"), entry.name);
    kit::setLabelText(kit::part(row, "txt_fuwuqiname"), bossServerName(entry.serverId));
    kit::setLabelText(kit::part(row, "txt_jieduanshu"),
                      rankText("fumo_boss_jieduan", data::numberToChinese(entry.dieCount)));
    const bool medal = place <= kMedals;
    if (auto* image = kit::part<QKImage>(row, "Image_demondjishapaiming_1")) {
        image->setVisible(medal);
        // Places 1 to 3 take the pictures no1 to no3; from place 4 the picture is hidden and the
        // number label shows instead.
        if (medal) image->setTexture("ui_new/leaderboard/no" + std::to_string(place) + ".png");
    }
    if (auto* number = kit::part<QKLabelBMFont>(row, "LabelBMFont_demondjishapaiming_1")) {
        number->setVisible(!medal);
        number->setString(std::to_string(place));
    }
    // useCoin serves as the key into the role table here; an id without a row hides the head
    // picture.
    const auto* hero = data::RoleData().objectByID(entry.useCoin);
    if (auto* icon = kit::part<QKImage>(row, "img_playericon")) {
        icon->setVisible(hero != nullptr);
        if (hero) icon->setTexture(hero->getIconPath());
    }
    if (auto* frame = kit::part<QKButton>(row, "btn_playericonbg")) {
        if (hero) frame->setTextureNormal(data::GetColorIconByQuality(hero->quality));
        // The tap needs the server id beside the player id, because the player may belong to
        // another server.
        kit::addInfoListen(*frame, true, kCrossServerPlayer, entry.playerId, entry.serverId);
    }
}

}  // namespace nf::trials
