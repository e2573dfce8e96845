/*
 * Ranks the damage done in a zone, on one tab for the whole zone and one for each of its
 * checkpoints. loadData names the tabs and selects the first; selectTab empties the list and sends
 * a request, and the reply fills infos_ and total_, from which fillRow draws the rows. The row
 * widget is taken out of the layout in initUI and cloned for the list, so initUI must run before
 * loadData.
 */
#include "game/features/back_mountain/HoushanDamageRank.h"

#include <string>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/GuildTables.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/features/back_mountain/HoushanManager.h"
#include "game/features/back_mountain/HoushanRules.h"
#include "game/features/back_mountain/HoushanShared.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::back_mountain {
namespace {

ScreenRegistration<HoushanDamageRank> houshanDamageRankRegistration{std::string(kDamageRankPath)};

constexpr int kMedals = 3;
constexpr Color3 kWhite{255, 255, 255}, kBlack{0, 0, 0};

}  // namespace

HoushanDamageRank::HoushanDamageRank() : BaseLayer(std::string(kLayout)) {
    setClassName("HoushanDamageRank");
    setLayerName(std::string(kDamageRankPath));
}

void HoushanDamageRank::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* row = find("panel_player.bg");
    row->setVisible(false);
    rowModel_ = row->clone();
    // The layout's row was hidden before cloning, so the template is made visible again for the
    // rows cloned from it.
    rowModel_->setVisible(true);
    row->removeFromParent();
}

void HoushanDamageRank::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    for (int t = 1; t <= kTabs; ++t)
        onClick("tab" + std::to_string(t), [this, t] {
            // Tapping the open tab is ignored; it would empty the list and repeat the request.
            if (t != tab_) selectTab(t);
        });
    listen(guild::FactionManager::guildCheckPointRank, [this](const s2c::GUILD_CHECKPOINT_RANK_INFOS& m) {
        // A reply without a list leaves the rows as they are, which after selectTab means none.
        if (!m.infos) {
            toastMessage(data::text("common_wait"));
            return;
        }
        // Entries and total are stored before the row count is set, because fillRow reads both.
        infos_ = *m.infos;
        total_ = m.totleHurt.value_or(0);
        list_.setCount(static_cast<int>(infos_.size()));
    });
}

void HoushanDamageRank::removeUI() {
    rowModel_.reset();
    BaseLayer::removeUI();
}

void HoushanDamageRank::loadData(int zone) {
    total_ = 0;
    zone_ = zone;
    // The list is built on the first load and kept; later zones only change its count and
    // contents.
    if (!list_)
        list_ = kit::RowList(
            *find("panel_player"), [this] { return rowModel_->clone(); }, Size{kRowWidth, kRowHeight},
            [this](QKWidget& row, int index) { fillRow(row, index); });
    const auto points = the<HoushanManager>().getHoushanListByZoneId(zone);
    find<QKLabel>("txt_name1")->setText(data::text("common_all_hurt"));
    // Tab 1 is the whole zone, so tab t shows checkpoint t - 2 of the list: tab 3 takes points[1].
    // Tabs beyond the zone's checkpoints get an empty name.
    for (int t = 2; t <= kTabs; ++t)
        find<QKLabel>("txt_name" + std::to_string(t))
            ->setText(t - 2 < static_cast<int>(points.size()) ? points[std::size_t(t - 2)]->name : "");
    selectTab(1);
}

void HoushanDamageRank::selectTab(int tab) {
    tab_ = tab;
    for (int t = 1; t <= kTabs; ++t) {
        const bool on = t == tab;
        find<QKButton>("tab" + std::to_string(t))
            ->setTextureNormal(on ? "ui_new/faction/houshan/tab_2h.png" : "ui_new/faction/houshan/tab_2.png");
        find<QKLabel>("txt_name" + std::to_string(t))->setFontFillColor(on ? kWhite : kBlack);
    }
    // Rows of the previous tab go at once, so they do not stand under the new tab while the reply
    // is on its way.
    infos_.clear();
    list_.setCount(0);
    const auto points = the<HoushanManager>().getHoushanListByZoneId(zone_);
    // Checkpoint 0 asks for the whole zone. A tab with no checkpoint behind it sends 0 too, which
    // keeps the index inside the list.
    const int checkpoint =
        tab == 1 || tab - 2 >= static_cast<int>(points.size()) ? 0 : points[std::size_t(tab - 2)]->checkpoint_id;
    the<guild::FactionManager>().requestGuildCheckPointRank(zone_, checkpoint);
}

void HoushanDamageRank::fillRow(QKWidget& row, int index) {
    if (index < 0 || index >= static_cast<int>(infos_.size())) return;
    const auto& info = infos_[std::size_t(index)];
    const auto* role = data::RoleData().objectByID(info.icon.value_or(0));
    // An icon id without a role falls back to the default head.
    if (!role) role = data::RoleData().objectByID(kDefaultHead);
    if (auto* head = dynamic_cast<QKImage*>(childByPath<QKWidget>(row, "Image_MembersCell_1")); head && role)
        head->setTexture(role->getIconPath());
    kit::setLabelText(childByPath<QKWidget>(row, "txt_level"),
                      std::to_string(info.level.value_or(0)) + "d");  // "d": the font's 级
    kit::setLabelText(childByPath<QKWidget>(row, "txt_name"), info.name.value_or(""));
    kit::setLabelText(childByPath<QKWidget>(row, "txt_offlinetime"), std::to_string(info.hurt.value_or(0)));
    const int rank = index + 1;
    // Ranks 1 to 3 show a medal picture and hide the number; from rank 4, index 3, it is the other
    // way round. Both are set on each fill, so a row used for another rank keeps no old medal.
    const bool medal = rank <= kMedals;
    auto* image = dynamic_cast<QKImage*>(childByPath<QKWidget>(row, "img_rank"));
    image->setVisible(medal);
    if (medal) image->setTexture("ui_new/leaderboard/no" + std::to_string(rank) + ".png");
    childByPath<QKWidget>(row, "txt_rank")->setVisible(!medal);
    kit::setLabelText(childByPath<QKWidget>(row, "txt_rank"), std::to_string(rank));
    // The bar and the percentage text are both worked out against total_, the total sent with the
    // reply, and not against the sum of the listed rows.
    const double share = hurtShare(info.hurt.value_or(0), total_);
    dynamic_cast<QKLoadingBar*>(childByPath<QKWidget>(row, "load_di"))->setPercent(share);
    kit::setLabelText(childByPath<QKWidget>(row, "img_di.txt_level"),
                      hurtShareText(info.hurt.value_or(0), total_) + "%");
}

}  // namespace nf::back_mountain
