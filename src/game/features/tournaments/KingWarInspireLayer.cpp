// The finalists' inspiration popup: the own team's count out of 30, each member's bonus and the sycee spent on him,
// and per member a button at the next inspiration's price; the answer plays a burst on the button pressed.
#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/EventTables.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/tournaments/KingWarTeamScreens.h"
#include "widgets/QKImage.h"

namespace nf::tournaments {
namespace {
// Draws the team's three places from the contest manager's team record, once on opening and again
// with each team message. The price depends on the whole team's count and is the same on every
// button, while the bonus and the sycee shown depend on the single member. A press sends the
// request and remembers its button; the next team message plays the burst there and then redraws
// counts and price.
ScreenRegistration<KingWarInspireLayer> kingWarInspireLayerRegistration{std::string(KingWarInspireLayer::kPath)};
constexpr int kBurstZ = 100;
constexpr float kBurstScaleX = 0.4f;
constexpr Vec2 kBurstOffset{-20, 140};

// A text that can't be formatted with the value gives an empty label.
std::string inspireSaid(std::string_view key, const auto& value) {
    return data::stringUtils::format(data::text(key), value).value_or("");
}
}  // namespace

KingWarInspireLayer::KingWarInspireLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("KingWarInspireLayer");
    setLayerName(std::string(kPath));
}

KingWarInspireLayer& KingWarInspireLayer::open() {
    auto& alerts = the<AlertManager>();
    auto& popup = alerts.addLayerByFile<KingWarInspireLayer>(kPath, LayerMode::BlockAndGrayClose);
    alerts.show();
    return popup;
}

int KingWarInspireLayer::shownTotal(int total) { return std::min(total, kMaxInspire); }

// Rows are keyed by the inspiration's running number, so the price is that of the one to come: a
// total of 4 reads row 5. From the maximum on it stays at the last row; a missing row costs 0.
int KingWarInspireLayer::nextCost(int total) {
    const auto* row = data::ContestInspireConfig().objectByID(total < kMaxInspire ? total + 1 : kMaxInspire);
    return row ? row->need_res : 0;
}

// The table row holds the bonus added up to that count, so nothing is summed here.
double KingWarInspireLayer::bonusAfter(int inspirations) {
    if (inspirations <= 0) return 0;
    const auto* row = data::ContestInspireConfig().objectByID(inspirations);
    return row ? row->getTotalAddAttr() : 0;
}

double KingWarInspireLayer::stepBonus(int inspirations) {
    if (inspirations <= 0) return 0;
    // The step is the difference of the first two rows' totals, whatever the positive count:
    // totals of 3 and 6 would give 3. A member without inspirations gets 0.
    return bonusAfter(2) - bonusAfter(1);
}

void KingWarInspireLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    draw();
}

void KingWarInspireLayer::registerEvents() {
    if (registered_) return;
    registered_ = true;
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_fanhui"));
    listen(KingOfWarManager::UpdateTeamInfoMsg, [this] {
        // Reading the button also clears it, so a later team message that follows no press plays
        // no burst.
        if (auto* button = std::exchange(pressed_, nullptr)) {
            // A burst still attached to the button is not doubled; the lookup below then narrows
            // whichever one is there.
            if (!kit::part(*button, "equipment_refining"))
                kit::EffectPlayer::play(
                    *button, "equipment_refining",
                    {.at = kBurstOffset, .z = kBurstZ, .loop = false, .name = "equipment_refining"});
            if (auto* burst = kit::part(*button, "equipment_refining")) burst->setScaleX(kBurstScaleX);
        }
        draw();
    });
}

void KingWarInspireLayer::removeEvents() {
    BaseLayer::removeEvents();
    registered_ = false;
}

void KingWarInspireLayer::draw() {
    const auto& record = contest().getTeamInfo();
    if (!record || !record->team) return;
    const ContestTeam& team = *record->team;
    int total = 0;
    // Adds up all members: counts of 5, 7 and 2 make 14, so every button shows the price of the
    // 15th.
    for (const auto& m : team.member) total += m.inspireNum;
    const int cost = nextCost(total);
    kit::setLabelText(find("txt_cishu.txt_num"), std::to_string(shownTotal(total)) + "/" + std::to_string(kMaxInspire));
    for (int place = 1; place <= 3; ++place) {
        auto* panel = find("panel_role" + std::to_string(place));
        auto* member = kit::part(*panel, "bg_1");
        auto* button = kit::part(*panel, "btn_inspire2");
        // Members are matched by their position, not by their order in the list; if two claimed
        // one place, the first would be shown.
        const auto it = std::ranges::find_if(team.member, [place](const auto& m) { return m.position == place; });
        const bool filled = it != team.member.end();
        member->setVisible(filled);
        kit::part(*panel, "bg_empty")->setVisible(!filled);
        kit::part(*panel, "panel_gw")->setVisible(filled);
        button->setVisible(filled);
        kit::part(*panel, "txt_sx")->setVisible(filled);
        kit::part(*panel, "txt_tips")->setVisible(filled);
        if (!filled) continue;
        const ContestMember& m = *it;
        kit::setLabelText(kit::part(*member, "txt_name"), m.name);
        const auto* row = data::RoleData().objectByID(m.useIcon);
        kit::part<QKImage>(*member, "img_role")->setTexture(row ? row->getBigImagePath() : "icon/notfound.png");
        kit::setLabelText(kit::part(*member, "txt_zhanli"), inspireSaid("common_CE", m.power));
        kit::setLabelText(kit::part(*member, "txt_sx"), inspireSaid("KingWarInspireAddAttr", bonusAfter(m.inspireNum)));
        kit::setLabelText(kit::part(*member, "txt_tips"), inspireSaid("KingWarInspireSycee", m.inspireSycee));
        kit::part(*member, "img_dz")->setVisible(m.playerId == team.leader);
        kit::setLabelText(kit::part(*panel, "txt_num2"), std::to_string(cost));
        kit::setLabelText(kit::part(*panel, "txt_effect2"), data::shortNumber(stepBonus(m.inspireNum)) + "%");
        // The ids and the price are captured as copies, because team refers to the manager's
        // record, which may have changed by the time of the press. The price sent is thus the one
        // drawn with the button.
        onClick(*button, [this, button, teamId = team.id, playerId = m.playerId, cost] {
            pressed_ = button;
            contest().requestInspireTeam(teamId, playerId, cost);
        });
    }
}

}  // namespace nf::tournaments
