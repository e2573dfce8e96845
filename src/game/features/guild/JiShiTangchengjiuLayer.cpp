/*
 * Fills a list from the achievement table and marks its rows by comparing their ids with two ids
 * kept in FactionJiShiTangManager. Showing the screen and the manager's refresh event both lead to
 * refreshUI, which writes the points and sets the row count, while setCellInfo fills a single row.
 * The new marks are dropped in removeEvents, so they stay visible during the visit.
 */
#include "game/features/guild/JiShiTangchengjiuLayer.h"

#include <string>

#include "game/common/AlertManager.h"
#include "game/common/kit/Part.h"
#include "game/data/GuildTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/FactionJiShiTangManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::guild {
namespace {

const ScreenRegistration<JiShiTangchengjiuLayer> jiShiTangchengjiuLayerRegistration{
    std::string(JiShiTangchengjiuLayer::kPath)};

}  // namespace

JiShiTangchengjiuLayer::JiShiTangchengjiuLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("JiShiTangchengjiuLayer");
}

void JiShiTangchengjiuLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // Zero stands until the manager has a value: refreshUI leaves the label alone when
    // getMyErrantry returns nothing.
    find<QKLabel>("txt_number")->setText("0");
    rows_ = kit::RowList(*find("panel_list"), *find("panel_list.img_liebiaobg1"),
                         [this](QKWidget& row, int i) { setCellInfo(row, i); });
    refreshUI();
}

void JiShiTangchengjiuLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeGivenOrTop(this); });
    listen(FactionJiShiTangManager::REFRESH_JISHIBANG_INFO, [this] { refreshUI(); });
}

void JiShiTangchengjiuLayer::removeEvents() {
    // The achievements shown are seen: their new marks go.
    if (Game::exists())
        if (auto* hall = Game::current().find<FactionJiShiTangManager>()) hall->updateOldAchieveId();
    BaseLayer::removeEvents();
}

void JiShiTangchengjiuLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void JiShiTangchengjiuLayer::refreshUI() {
    if (const auto points = the<FactionJiShiTangManager>().getMyErrantry())
        find<QKLabel>("txt_number")->setText(std::to_string(*points));
    rows_.setCount(int(data::GiveAchievementData().length()));
}

void JiShiTangchengjiuLayer::setCellInfo(QKWidget& row, int index) {
    // Rows count from 0 and table ids from 1, so row 0 shows achievement 1. An id the table lacks
    // hides its row.
    const int id = index + 1;
    const auto* achievement = data::GiveAchievementData().objectByID(id);
    row.setVisible(achievement != nullptr);
    if (!achievement) return;
    const auto& hall = the<FactionJiShiTangManager>();
    kit::part<QKImage>(row, "img_icon")->setTexture("ui_new/faction/jishitang/img_xiayizhi.png");
    kit::part<QKLabel>(row, "txt_title")->setText(achievement->name);
    kit::part<QKLabel>(row, "txt_shuxing")->setText(achievement->effect_desc);
    kit::part<QKLabel>(row, "txt_shuoming")
        ->setText(data::stringUtils::format(data::text("jishitang_achieve"), achievement->errantry).value_or(""));
    kit::part(row, "img_jihuo")->setVisible(id <= hall.giveAchievementIdList);
    // New means reached but above the last id seen. With an old id of 2 and a reached id of 4,
    // rows 1 to 4 show as reached and rows 3 and 4 also carry the new mark.
    kit::part(row, "img_hongdian")->setVisible(id > hall.getOldAchieveId() && id <= hall.giveAchievementIdList);
}

}  // namespace nf::guild
