/*
 * Fills a zone's ranking screen from one reply of the guild manager. loadData blanks the screen
 * and sends the request; the listener set in registerEvents passes the reply to show, which turns
 * on just the blocks it has data for. The zone is kept between the two, because the own guild's
 * time is looked up by zone and not read from the reply.
 */
#include "game/features/back_mountain/HoushanChapterRank.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/features/back_mountain/HoushanManager.h"
#include "game/features/back_mountain/HoushanRules.h"
#include "game/features/back_mountain/HoushanShared.h"
#include "messages/guild.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::back_mountain {
namespace {

ScreenRegistration<HoushanChapterRank> houshanChapterRankRegistration{std::string(kChapterRankPath)};

constexpr int kRanked = 3;

// Rounds down to whole seconds: 61999 ms gives 61.
std::int64_t seconds(std::int64_t ms) { return static_cast<std::int64_t>(std::floor(double(ms) / 1000)); }

}  // namespace

HoushanChapterRank::HoushanChapterRank() : BaseLayer(std::string(kLayout)) {
    setClassName("HoushanChapterRank");
    setLayerName(std::string(kChapterRankPath));
}

void HoushanChapterRank::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    listen(guild::FactionManager::guildZonePassRank, [this](const s2c::GUILD_ZONE_PASS_INFO& m) { show(m); });
}

void HoushanChapterRank::loadData(int zone) {
    zone_ = zone;
    // Removes what an earlier zone left behind; from here on only a complete reply makes a block
    // visible again.
    for (const char* block : {"bg_1", "bg_2", "bg_3", "bg_4"}) find(block)->setVisible(false);
    find<QKLabel>("txt_myRank")->setText(data::text("common_no"));
    find<QKLabel>("txt_myPower.txt_level")->setText("0");
    find<QKLabel>("txt_myTime.txt_level")->setText("0");
    core().requestGuildZonePassRank(zone, 0);
}

void HoushanChapterRank::show(const s2c::GUILD_ZONE_PASS_INFO& m) {
    // Both parts are needed: if either is absent, the player gets a message and the screen keeps
    // the blanks from loadData.
    if (!m.rankInfos || !m.firstPass) {
        toastMessage(data::text("common_wait"));
        return;
    }
    const auto& first = *m.firstPass;
    find("bg_1")->setVisible(true);
    find<QKLabel>("bg_1.txt_name1.txt_value")->setText(first.name.value_or(""));
    find<QKLabel>("bg_1.txt_name1.txt_level")->setText("LV " + std::to_string(first.level.value_or(0)));
    find<QKLabel>("bg_1.txt_name1.txt_num")->setText(double(first.power.value_or(0)));
    find<QKLabel>("bg_1.txt_name2.txt_level")->setText(first.presidentName.value_or(""));
    // This is a date and is passed on undivided, unlike the durations in the ranking, which go
    // through seconds first.
    find<QKLabel>("bg_1.txt_name2.txt_num")->setText(passDate(first.passTime.value_or(0)));
    const auto& ranks = *m.rankInfos;
    for (int i = 0; i < kRanked && i < static_cast<int>(ranks.size()); ++i) {
        const auto& r = ranks[std::size_t(i)];
        // bg_1 holds the first clearing, so the ranks start one block later: i = 0 is rank 1 in
        // bg_2 with picture no1. With two ranked guilds bg_4 stays hidden.
        const std::string block = "bg_" + std::to_string(i + 2);
        find(block)->setVisible(true);
        find<QKImage>(block + ".img_rank")->setTexture("ui_new/leaderboard/no" + std::to_string(i + 1) + ".png");
        find<QKLabel>(block + ".txt_name1.txt_value")->setText(r.name.value_or(""));
        find<QKLabel>(block + ".txt_name1.txt_level")->setText("LV " + std::to_string(r.level.value_or(0)));
        find<QKLabel>(block + ".txt_power.txt_num")->setText(double(r.power.value_or(0)));
        find<QKLabel>(block + ".txt_name2.txt_level")->setText(r.presidentName.value_or(""));
        find<QKLabel>(block + ".txt_time.txt_time2")->setText(passDuration(seconds(r.passTime.value_or(0))));
    }
    find<QKLabel>("txt_myPower.txt_level")->setText(double(core().getFactionInfo().power));
    // An absent rank is read as 0, which stands for no place: a text replaces the number and the
    // time stays at 0.
    const int mine = m.myRank.value_or(0);
    if (mine == 0) {
        find<QKLabel>("txt_myRank")->setText(data::text("houshanRank_rank"));
        find<QKLabel>("txt_myTime.txt_level")->setText("0");
    } else {
        find<QKLabel>("txt_myRank")->setText(std::to_string(mine));
        find<QKLabel>("txt_myTime.txt_level")->setText(passDuration(seconds(core().getMyGuildPassTime(zone_))));
    }
}

}  // namespace nf::back_mountain
