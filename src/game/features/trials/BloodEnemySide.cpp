/*
 * Draws an opponent's stations into a screen's widgets, each found by a path built from the root
 * and the station number. drawEnemyStations walks the stations, pairs each with its entry and
 * either hides it or sets head, frame, profession and tap, leaving the hit points to
 * showStationBlood. No state is kept between calls, so a screen can be drawn again with a new
 * list.
 */
#include "game/features/trials/BloodEnemySide.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/GameEnums.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLoadingBar.h"

namespace nf::trials {
namespace {

constexpr int kCells = 9;

// The number is appended only when the look asks for it: station 3 gives panel_item3.img_zhiye3 or
// panel_item3.img_zhiye.
std::string professionOf(const std::string& root, int p, const EnemyStationLook& look) {
    const std::string cell = root + ".panel_item" + std::to_string(p) + ".img_zhiye";
    return look.numberedProfession ? cell + std::to_string(p) : cell;
}

}  // namespace

std::string stationPart(const std::string& root, std::string_view part, int p) {
    return root + ".panel_item" + std::to_string(p) + "." + std::string(part) + std::to_string(p);
}

void showStationBlood(BaseLayer& screen, const std::string& root, int p, double current, double maximum) {
    // Death follows the current hit points alone: 5 of a maximum of 0 draws an empty bar but no
    // dead mark.
    const bool dead = current <= 0;
    const std::string bar = stationPart(root, "bar_xuetiao", p), button = stationPart(root, "btn_icon", p);
    if (auto* b = screen.findOptional<QKLoadingBar>(bar)) {
        // 50 of 200 gives 25, and a current value above the maximum stays at 100.
        b->setPercent(maximum > 0 ? float(std::clamp(100 * current / maximum, 0.0, 100.0)) : 0.f);
        b->setVisible(true);
    }
    // The bar's frame is its track, which holds the bar.
    if (auto* frame = screen.findOptional(bar + "_track")) frame->setVisible(true);
    // Grey and mark are set in both directions, so a redraw with hit points above 0 clears them
    // again.
    if (auto* b = screen.findOptional(button)) b->setGrayEnabled(dead, false);
    if (auto* face = screen.findOptional(button + ".img_touxiang")) face->setGrayEnabled(dead);
    if (auto* mark = screen.findOptional(button + ".img_death" + std::to_string(p))) mark->setVisible(dead);
}

void hideStation(BaseLayer& screen, const std::string& root, int p, const EnemyStationLook& look) {
    for (std::string_view part : {"btn_icon", "bar_xuetiao"})
        if (auto* w = screen.findOptional(stationPart(root, part, p))) w->setVisible(false);
    if (auto* frame = screen.findOptional(stationPart(root, "bar_xuetiao", p) + "_track")) frame->setVisible(false);
    if (auto* profession = screen.findOptional(professionOf(root, p, look))) profession->setVisible(false);
}

void drawEnemyStations(BaseLayer& screen, const std::string& root, const std::vector<s2c::BloodyEnemyRole>& roles,
                       const EnemyStationLook& look) {
    for (int p = 1; p <= kCells; ++p) {
        // The entry of station p: its 0-based index is p - 1.
        const s2c::BloodyEnemyRole* hero = nullptr;
        // An entry without an index matches no station; when two entries share an index, the later
        // one is drawn.
        for (const auto& r : roles)
            if (r.index && *r.index + 1 == p) hero = &r;
        // The profession field is used as the id in the role table. An id without a row leaves the
        // station hidden, as if nobody stood there.
        const auto* row = hero ? data::RoleData().objectByID(hero->profession.value_or(0)) : nullptr;
        if (!row) {
            hideStation(screen, root, p, look);
            continue;
        }
        auto* button = screen.find<QKButton>(stationPart(root, "btn_icon", p));
        button->setVisible(true);
        button->setTextureNormal(data::GetColorRoadIconByQualitySmall(
            look.rowQuality ? row->quality : hero->quality.value_or(row->quality)));
        if (auto* face = screen.findOptional<QKImage>(stationPart(root, "btn_icon", p) + ".img_touxiang")) {
            face->setTexture(row->getHeadPath());
            const int forging = look.rowQuality ? 0 : hero->forgingQuality.value_or(0);
            kit::addLianTiEffect(*face, forging, forging > 0);
        }
        if (auto* profession = screen.findOptional<QKImage>(professionOf(root, p, look))) {
            profession->setVisible(true);
            profession->setTexture("ui_new/fight/zhiye_" + row->outline + ".png");
        }
        // Missing hit points count as 0, so such a hero is drawn as fallen.
        showStationBlood(screen, root, p, double(hero->currHp.value_or(0)), double(hero->maxHp.value_or(0)));
        // Copied for the tap, which comes after this call, when the entries behind hero may be
        // gone.
        const int id = row->id, level = hero->lv.value_or(1);
        screen.onClick(*button, [id, level] { ShowItemTipLayer(id, int(data::EnumDropType::ROLE), 1, level); });
    }
}

}  // namespace nf::trials
