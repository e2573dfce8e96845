/*
 * Lists the war reports the manager holds, on two tabs that share one row list. A tab change or a
 * new reply ends in freshUI, which sets the row count; fillRow then picks its report through
 * shown(), so count and rows follow the same tab. A report names its guilds by id only: fillHalf
 * looks up names and banners in the last city battle info, which therefore has to be loaded for
 * the halves to appear.
 */
#include "game/features/guild_wars/CrossFightRecords.h"

#include <cmath>
#include <vector>

#include "framework/core/StringUtils.h"
#include "game/common/AlertManager.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild_wars/CrossGuildBattleManager.h"
#include "game/features/guild_wars/GuildWarLook.h"
#include "game/features/guild_wars/GuildWarScreens.h"
#include "game/features/summit/PeakManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKTableView.h"
#include "widgets/ZQEvent.h"

namespace nf::guild_wars {
namespace {

const ScreenRegistration<CrossFightRecords> crossFightRecordsRegistration{std::string(kCrossRecordsPath)};

// One pair for each tab: the plain picture first, the selected one second.
constexpr std::array<std::array<const char*, 2>, 2> kTabImages{{
    {"ui_new/crossfight/tab_syzb.png", "ui_new/crossfight/tab_syzbh.png"},
    {"ui_new/crossfight/tab_bbzb.png", "ui_new/crossfight/tab_bbzbh.png"},
}};

}  // namespace

CrossFightRecords::CrossFightRecords() : BaseLayer(std::string(kLayout)) {
    setClassName("CrossFightRecords");
    setLayerName(std::string(kCrossRecordsPath));
}

// The two times have different units: now 1000 (seconds) and createTime 790500 (milliseconds) are
// 209.5 seconds apart, which gives 3. A createTime ahead of now gives a negative number.
std::int64_t CrossFightRecords::minutesSince(double now, std::int64_t createTime) {
    return static_cast<std::int64_t>(std::floor((now - double(createTime) / 1000) / 60));
}

void CrossFightRecords::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // These pictures must agree with tab_, which starts at 1, because selectTab does nothing for
    // the tab already selected.
    setPicture(find("tab1"), kTabImages[0][1]);
    setPicture(find("tab2"), kTabImages[1][0]);
    find("img_lineshang")->setVisible(false);
    rows_ = kit::RowList(*find("panel_zhanbao"), *find("img_zhanbao"),
                         [this](QKWidget& row, int index) { fillRow(row, index); });
    if (auto* view = rows_.view())
        view->addZQListener(QKTABLEVIEW_SCROLL,
                            [this](QKTableView& v) { showScrollHints(&v, find("img_lineshang"), find("img_linedi")); });
}

void CrossFightRecords::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
    onClick("tab1", [this] { selectTab(1); });
    onClick("tab2", [this] { selectTab(2); });
    freshUI();
}

void CrossFightRecords::selectTab(int tab) {
    if (tab == tab_ || tab < 1 || tab > 2) return;
    // The old tab's picture has to be put back before tab_ changes, since tab_ is the only record
    // of which one was lit.
    setPicture(find("tab" + std::to_string(tab_)), kTabImages[std::size_t(tab_ - 1)][0]);
    setPicture(find("tab" + std::to_string(tab)), kTabImages[std::size_t(tab - 1)][1]);
    tab_ = tab;
    freshUI();
}

// Null until the first war report reply. The pointer leads into the manager's stored reports and
// holds only until the next reply replaces them, so it is fetched anew for each use.
const std::vector<WarReport>* CrossFightRecords::shown() const {
    const auto& reports = battle().guildBattleWarInfos();
    if (!reports) return nullptr;
    return tab_ == 1 ? &reports->all : &reports->own;
}

void CrossFightRecords::freshUI() {
    const auto* reports = shown();
    rows_.setCount(reports ? int(reports->size()) : 0);
    showScrollHints(rows_.view(), find("img_lineshang"), find("img_linedi"));
}

void CrossFightRecords::fillRow(QKWidget& row, int index) {
    const auto* reports = shown();
    const int n = reports ? int(reports->size()) : 0;
    if (index >= n) {
        row.setVisible(false);
        return;
    }
    row.setVisible(true);
    // Newest first: the message's last record on top.
    const WarReport& report = (*reports)[std::size_t(n - 1 - index)];
    // Copied so that the click does not depend on the report still being stored. An id of 0 is
    // what a reply without one leaves, and the button of such a row does nothing.
    const std::int64_t warId = report.warId;
    onClick(*inside(row, "btn_guanzhan"), [warId] {
        if (warId != 0) battle().sendGainCrossGuildBattleReplayInfos(warId);
    });
    auto* attacker = inside(row, "bg_name1");
    auto* defender = inside(row, "bg_name2");
    fillHalf(*attacker, report.atkGuildId, report.atkPeakAddition);
    fillHalf(*defender, report.defGuildId, report.defPeakAddition);
    // Any winner id other than the attacker's is drawn as a win for the defender; there is no
    // third look for a match without a winner.
    const bool attackerWon = report.atkGuildId == report.winGuildId;
    setPicture(attacker, attackerWon ? "ui_new/Zhenbashai/img_shengzuo.png" : "ui_new/Zhenbashai/img_fuzuo.png");
    setPicture(defender, attackerWon ? "ui_new/Zhenbashai/img_fuyou.png" : "ui_new/Zhenbashai/img_shengyou.png");
    setText(inside(row, "txt_battletime"),
            data::stringUtils::format(data::text("common_min_befor"),
                                      minutesSince(the<model::MainPlayer>().getNowtime(), report.createTime))
                .value_or(""));
}

void CrossFightRecords::fillHalf(QKWidget& half, std::int64_t guildId, int addition) {
    // A guild the city's fight does not know hides its half.
    const CityRank* guild = battle().getGuildInfoInCityBattleInfoById(guildId);
    half.setVisible(guild != nullptr);
    inside(half, "panel_buff")->setVisible(false);
    if (!guild) return;
    setText(inside(half, "txt_bpm"), guild->guildName);
    setText(inside(half, "txt_fwq"), guild->serverName);
    showBanner(inside(half, "img_qizhi"), inside(half, "img_qizhi.img_biaozhi"), guild->bannerId);
    if (addition <= 0) return;
    // The addition counts hundredths of a percent: 250 becomes 2.5 ahead of the percent sign.
    setText(inside(half, "panel_buff.txt_num"), text::numberText(addition * 0.01) + "%");
    onClick(*inside(half, "panel_buff.btn_buff"), [addition] { the<summit::PeakManager>().openBuffLayer0(addition); });
}

}  // namespace nf::guild_wars
