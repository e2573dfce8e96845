/*
 * Draws the results of the last race and the date of the next. onShow runs refreshUI, whose four
 * steps read the manager's stored history and the player's clock; nothing is requested from here.
 * Rows without a record are written too, with waiting texts and plain banners, so an earlier draw
 * leaves nothing behind. nextRaceDate stands outside the class and depends on nothing but the time
 * it is given.
 */
#include "game/features/escort/BiaoCheHistoryLayer.h"

#include <array>
#include <cmath>

#include "game/common/AlertManager.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/escort/EscortShared.h"
#include "game/features/guild/FactionManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::escort {
namespace {

const ScreenRegistration<BiaoCheHistoryLayer> biaoCheHistoryLayerRegistration{
    std::string(BiaoCheManager::kHistoryPath)};

// In rank order: entry i shows the manager's record i, so the order of the names here decides who
// stands on which place.
constexpr std::array<const char*, 3> kGuildPanels{"panel_gj", "panel_yj", "panel_jj"};
constexpr std::array<const char*, 3> kKillerPanels{"role1_bg", "role2_bg", "role3_bg"};
constexpr int kRaceHour = 10, kDay = 86400;

std::string withNumber(std::string_view key, long long n) {
    return data::stringUtils::format(data::text(key), n).value_or("");
}

}  // namespace

data::DateRecord nextRaceDate(double t) {
    const auto today = data::GetCorrectDateRecord(t);
    // Monday 2 to Saturday 7, Sunday 8; Friday is 6.
    const int w = today.wday == 1 ? 8 : today.wday;
    // Days to the coming Friday: Monday gives (13 - 2) % 7 = 4, Saturday (13 - 7) % 7 = 6, Sunday
    // (13 - 8) % 7 = 5, and Friday itself (13 - 6) % 7 = 0.
    int days = (13 - w) % 7;
    // The test is on whole hours and strict, so 10:59 on a Friday still names today and 11:00
    // moves on a week. A record without an hour counts as hour 0 and names today.
    if (days == 0 && today.hour.value_or(0) > kRaceHour) days = 7;
    return data::GetCorrectDateRecord(t + double(days) * kDay);
}

BiaoCheHistoryLayer::BiaoCheHistoryLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("BiaoCheHistoryLayer");
    setLayerName(std::string(BiaoCheManager::kHistoryPath));
}

void BiaoCheHistoryLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::BiaoChe, {data::HeadResType::SYCEE});
}

void BiaoCheHistoryLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_guizhe", [] { race().openRewardLayer(); });
    onClick("btn_jiangli", [] { the<connection::CommonManager>().showRuleLyaer("biaoxingtianxia1"); });
}

void BiaoCheHistoryLayer::onShow() {
    TopBarScreen::onShow();
    refreshUI();
}

void BiaoCheHistoryLayer::refreshUI() {
    refreshFactionInfo();
    refreshRoleInfo();
    refreshMyInfo();
    setNextTime();
}

void BiaoCheHistoryLayer::setText(const std::string& path, const std::string& text) {
    // The path must name a QKLabel in the layout, as the found pointer is used directly.
    find<QKLabel>(path)->setText(text);
}

void BiaoCheHistoryLayer::showBanner(const std::string& panel, const std::string& bannerId) {
    find<QKImage>(panel + ".img_qizhi")->setTexture(guild::FactionManager::getGuildBannerBgPath(bannerId));
    find<QKImage>(panel + ".img_biaozhi")->setTexture(guild::FactionManager::getGuildBannerIconPath(bannerId));
}

void BiaoCheHistoryLayer::refreshFactionInfo() {
    const auto& carts = race().getHistoryCartRank();
    for (std::size_t i = 0; i < kGuildPanels.size(); ++i) {
        const std::string panel = kGuildPanels[i];
        // The panels are walked, not the records: with one record the second and third panels get
        // the waiting text, and records past the third are not drawn.
        if (i < carts.size()) {
            const auto& e = carts[i];
            setText(panel + ".txt_name", e.guildName.value_or(""));
            setText(panel + ".txt_fwq", e.serverName.value_or(""));
            showBanner(panel, e.cardInfo ? e.cardInfo->bannerId.value_or("") : "");
        } else {
            setText(panel + ".txt_name", data::text("common_wait"));
            setText(panel + ".txt_fwq", "");
            showBanner(panel, "");
        }
    }
    const auto& best = race().getServerBest(BiaoCheManager::RankType_1);
    if (best && best->rank > 0) {
        setText("panel_bf.txt_name", best->guildName);
        setText("panel_bf.txt_paiming", withNumber("multiFight_myRank", best->rank));
        showBanner("panel_bf", best->bannerId);
    } else {
        setText("panel_bf.txt_name", data::text("common_wait"));
        setText("panel_bf.txt_paiming", "");
        showBanner("panel_bf", "");
    }
}

void BiaoCheHistoryLayer::refreshRoleInfo() {
    // kills also tells whether there is a record at all. A record with 0 kills shows its guild and
    // the count 0, while nullopt shows the waiting text and leaves the count blank.
    const auto show = [this](const std::string& panel, const std::string& player, const std::string& guildName,
                             std::optional<long long> kills) {
        setText(panel + ".txt_servername", player);
        setText(panel + ".txt_factionname",
                kills ? data::stringUtils::format(data::text("friendInfoLayer_faction"), guildName).value_or("")
                      : data::text("common_wait"));
        setText(panel + ".txt_killnumber",
                kills ? data::text("BiaocheHistorylayer_jipo") + std::to_string(*kills) : "");
    };
    // The name kills is free here for the whole ranking, as the lambda's own parameter of that
    // name ends with it.
    const auto& kills = race().getHistoryKillRank();
    for (std::size_t i = 0; i < kKillerPanels.size(); ++i) {
        if (i >= kills.size()) {
            show(kKillerPanels[i], "", "", std::nullopt);
            continue;
        }
        const auto& e = kills[i];
        show(kKillerPanels[i], e.playerName.value_or(""), e.guildName.value_or(""), e.killCount.value_or(0));
    }
    // The server's best killer carries its count as a score, which is floored to a whole number:
    // 12.7 is shown as 12.
    const auto& best = race().getServerBest(BiaoCheManager::RankType_2);
    if (best && best->rank > 0)
        show("role_bf", best->name, best->guildName, static_cast<long long>(std::floor(best->lastScore)));
    else
        show("role_bf", "", "", std::nullopt);
}

void BiaoCheHistoryLayer::refreshMyInfo() {
    const auto& cart = race().getMyHistoryCart();
    // A missing record and a missing rank both become 0, which stands for unplaced. The guild's
    // place is written as a bare number, the player's own through the rank text below.
    const int guildRank = cart ? cart->rank.value_or(0) : 0;
    setText("panel_myInfo.txt_pmnumber", guildRank > 0 ? std::to_string(guildRank) : data::text("shalu_info_txt1"));
    const auto& kill = race().getMyHistoryKill();
    const int killRank = kill ? kill->rank.value_or(0) : 0;
    setText("panel_myInfo.txt_num1",
            killRank > 0 ? withNumber("multiFight_myRank", killRank) : data::text("shalu_info_txt1"));
}

void BiaoCheHistoryLayer::setNextTime() {
    // Uses the game's clock from MainPlayer, not the device's, so the date follows the same time
    // as the rest of the game.
    const auto next = nextRaceDate(the<model::MainPlayer>().getNowtime());
    setText("txt_tips1",
            data::stringUtils::format(data::text("BiaoCheBaoNextTime_txt"), next.month, next.day).value_or(""));
}

}  // namespace nf::escort
