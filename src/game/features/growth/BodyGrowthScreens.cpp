/*
 * Builds three hero screens: body forging, potential practice and the equipment swap. Each content
 * call reads the hero afresh and describes the whole screen as facts, steps, actions and side
 * buttons. Side buttons mostly change a local selection (point, stage or partner) and refresh,
 * while actions send requests through the managers. Those managers' events refresh the screen
 * again, so results appear through a new content call and not by editing what is shown.
 */
#include "game/features/growth/BodyGrowthScreens.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/ConfirmDialog.h"
#include "game/data/BodyGrowthTables.h"
#include "game/data/GameEnums.h"
#include "game/data/HeroRuleTables.h"
#include "game/data/RoleTable.h"
#include "game/features/growth/LianTiManager.h"
#include "game/features/growth/QianXiuManager.h"
#include "game/features/growth/SkyBookScreen.h"
#include "game/features/growth/XiaKeExchangeManager.h"
#include "game/features/heroes/HeroGrowth.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"

namespace nf::growth {

namespace {

ScreenRegistration<RoleLianTiLayer> forgingRegistration{std::string(RoleLianTiLayer::kPath)};
ScreenRegistration<RoleQianXiuLayer> potentialRegistration{std::string(RoleQianXiuLayer::kPath)};
ScreenRegistration<RoleEquipChangeLayer> swapRegistration{std::string(RoleEquipChangeLayer::kPath)};

using data::text;

constexpr int kMainHeroForgingQuality = 5;
constexpr int kStages = 3;

// The main hero forges at quality 5 or better whatever its own quality: 3 counts as 5 and 6 stays
// 6. Other heroes use their own.
int forgingQuality(const model::CardRole& h) {
    return h.getIsMainPlayer() ? std::max(h.quality, kMainHeroForgingQuality) : h.quality;
}

// The table's name comes first; the hero's own name serves only when its template has no row.
std::string heroName(const model::CardRole& h) {
    const auto* row = data::RoleData().objectByID(h.id);
    return row ? row->getName() : h.name;
}

/// The caps of a stage for a hero: the row of its quality with the highest level not above its own (the lowest
/// one for a hero below them all), as the server rolls them.
const data::PercentMap* capsOf(const model::CardRole& h, int stage) {
    // The choice does not depend on table order. With rows for levels 40, 1 and 20 and a hero of
    // level 30, 40 is taken first, 1 replaces it because 40 is too high, and 20 replaces 1 as the
    // closer one below. For a hero below every row the second condition works down to the lowest.
    const data::QianXiuAttributeRow* best = nullptr;
    // Heroes below the forging quality read the caps of that quality, as the table is searched by
    // exact match.
    const int quality = std::max(h.quality, LianTiManager::kForgingQuality);
    for (const auto& row : data::QianXiuAttributeData()) {
        if (row.role_quality != quality || row.stage != stage) continue;
        if (!best || (row.role_level <= h.level && row.role_level > best->role_level) ||
            (best->role_level > h.level && row.role_level < best->role_level))
            best = &row;
    }
    // The pointer leads into the table's row and is not owned by the caller; it is null when no
    // row has this quality and stage.
    return best ? &best->getAttributeValue() : nullptr;
}

std::vector<data::DropRecord> potentialCost(int kind) {
    const auto* row = data::QianXiuConsumeData().objectByID(kind);
    // An unknown kind gives an empty list, the same as a row with nothing to pay.
    return row ? data::parseDropRecords(row->consume) : std::vector<data::DropRecord>{};
}

/// Rolls one entry; a roll paid in ingots asks first, until the player ticks not to be asked again.
void rollPotential(model::HeroGmId gm, int position, int kind, int stage, const std::string& price) {
    // Everything is captured by value, since the dialog may run this after the content that made
    // the button has been replaced.
    const auto roll = [gm, position, kind, stage] {
        the<QianXiuManager>().requestQianXiu(gm, position, kind, 1, stage);
    };
    if (kind != QianXiuManager::kSyceeKind) return roll();
    kit::ConfirmDialog::ask(kit::Remind::session(the<QianXiuManager>().break_start_cost_tip),
                            {.msg = say("QianXiu_cost_tip", price)}, roll);
}

}  // namespace

// ---- body forging --------------------------------------------------------------------------------------------------

void RoleLianTiLayer::registerEvents() {
    HeroScreen::registerEvents();
    // The records sent along are not used; content reads the points from the hero again.
    listen(LianTiManager::roleLianTiInfo, [this](const ForgingRecords&) { refresh(); });
}

kit::HeroFrame::Content RoleLianTiLayer::content() {
    Content c{.title = text("LianTi_title")};
    const auto h = hero();
    // Without a hero only the title is shown, and no button is offered.
    if (!h) return c;
    c.hero = h.get();
    auto& forging = the<LianTiManager>();
    const int quality = forgingQuality(*h);
    for (const model::LianTiPoint& p : h->LianTiData) {
        // A point that already has a level counts as open even if the hero would not meet the
        // opening condition now.
        const bool open = p.level > 0 || h->checkCanLianTi(p.acupoint);
        if (!open) {
            c.facts.push_back(say("LianTi_point_closed", p.acupoint));
            continue;
        }
        std::string gain;
        for (const auto& [kind, value] : data::LianTiData().getTotalAttributeByType(quality, p.acupoint, p.level))
            gain = kit::attributeText(kind, value);
        c.facts.push_back(say("LianTi_point", p.acupoint, p.level, forging.getMaxPointLvl(p.acupoint), gain));
    }
    const model::LianTiPoint& p = *h->getLianTiDataById(point_);
    const bool top = p.level >= forging.getMaxPointLvl(point_);
    // The price is that of the next level: a point at level 3 looks up level 4. Where the table
    // has no such entry the list is empty.
    const auto costs =
        data::LianTiData().getConsume(point_, p.level + 1, quality).value_or(std::vector<data::DropRecord>{});
    const bool can = quality >= LianTiManager::kForgingQuality;
    c.steps.push_back(say("LianTi_selected", point_));
    // One reason is shown at a time, quality before the top level; the cost and the power preview
    // appear only if neither applies.
    if (!can)
        c.steps.push_back(text("LianTi_quality_low"));
    else if (top)
        c.steps.push_back(text("LianTi_top"));
    else {
        c.steps.push_back(say("LianTi_cost", costText(costs)));
        // p refers into the hero's own data, which the two functions below write to. The copied
        // level lets the second one restore exactly the value the first one raised.
        const int point = point_, level = p.level;
        const long long after = heroes::powerAfter(
            *h,
            [point, level](model::CardRole& r) {
                r.setLianTiData({{point, level + 1}});
            },
            [point, level](model::CardRole& r) {
                r.setLianTiData({{point, level}});
            });
        c.steps.push_back(kit::powerChange(h->getpower(), after));
    }
    const model::HeroGmId gm = h->gmId;
    const int point = point_;
    // The button needs all four conditions: enough quality, a level left to gain, an open point
    // and the means to pay.
    c.actions = {{text("LianTi_forge"), [gm, point] { the<LianTiManager>().requestLianti(gm, point); },
                  can && !top && (p.level > 0 || h->checkCanLianTi(point)) && canPay(costs)}};
    // Points wrap within 1 to kAcupoints: going back from 1 gives the last, and going on from the
    // last gives remainder 0 plus 1, so 1 again.
    c.sides = {{text("LianTi_prev"),
                [this] {
                    point_ = point_ == 1 ? LianTiManager::kAcupoints : point_ - 1;
                    refresh();
                }},
               {text("LianTi_next"),
                [this] {
                    point_ = point_ % LianTiManager::kAcupoints + 1;
                    refresh();
                }},
               {text("LianTi_go_potential"), [gm, this] {
                    // The list is built at the click, not when the screen is drawn; ids that no
                    // longer lead to a hero are left out. Without a fight type, 1 is passed.
                    QKArray<model::HeroGmId> list;
                    for (const int id : roleList())
                        if (const auto r = the<model::CardRoleManager>().getRoleById(id)) list.push(r->gmId);
                    the<QianXiuManager>().openQianXiuLayer(gm, list, fightType().value_or(1));
                }}};
    // Added after sides has been assigned, because a later assignment would replace the whole
    // list.
    addPaging(c);
    return c;
}

// ---- potential practice --------------------------------------------------------------------------------------------

void RoleQianXiuLayer::registerEvents() {
    HeroScreen::registerEvents();
    // The hero named by the event is ignored: a roll or a replacement for any hero redraws the one
    // on screen.
    const auto redraw = [this](model::HeroGmId) { refresh(); };
    listen(QianXiuManager::qianxiuResult, redraw);
    listen(QianXiuManager::tihuanResult, redraw);
}

kit::HeroFrame::Content RoleQianXiuLayer::content() {
    Content c{.title = text("QianXiu_title")};
    const auto h = hero();
    if (!h) return c;
    c.hero = h.get();
    auto& potential = the<QianXiuManager>();
    const model::StageOpening opening = h->isOpenStage(stage_);
    c.facts.push_back(opening.open ? say("QianXiu_stage", stage_)
                                   : say("QianXiu_stage_closed", stage_, static_cast<long long>(opening.sum),
                                         static_cast<long long>(opening.threshold.value_or(0))));
    // Both tables are keyed by attribute kind: the values in force, and the rolled ones still
    // waiting to be accepted.
    const auto now = h->getQianXiuAttriTable(stage_);
    const auto pending = h->getQianXiuChangeAttriTable(stage_);
    // Collects the kinds in the order of the caps, which also gives the roll buttons below their
    // positions.
    std::vector<int> entries;
    if (const auto* caps = capsOf(*h, stage_))
        for (const auto& [kind, cap] : *caps) {
            entries.push_back(kind);
            const auto it = now.find(kind);
            // A kind that has a cap but no value yet is shown as 0.
            const long long value = it == now.end() ? 0 : static_cast<long long>(it->second);
            const auto p = pending.find(kind);
            c.facts.push_back(p == pending.end()
                                  ? say("QianXiu_entry", data::textAt("AttributeTypeStr", kind), value,
                                        static_cast<long long>(cap.value))
                                  : say("QianXiu_entry_pending", data::textAt("AttributeTypeStr", kind), value,
                                        static_cast<long long>(cap.value), static_cast<long long>(p->second)));
        }
    for (const auto& line : kit::attributeLines(h->qianxiuAttribute.attribute, 2)) c.steps.push_back(line);
    // Any stored choice other than ingots counts as coins, so kind is one of these two from here
    // on.
    const int kind = potential.getRoleQianXiuType(h->id) == QianXiuManager::kSyceeKind ? QianXiuManager::kSyceeKind
                                                                                       : QianXiuManager::kCoinKind;
    const auto costs = potentialCost(kind);
    c.steps.push_back(say("QianXiu_cost", costText(costs)));
    const model::HeroGmId gm = h->gmId;
    const int stage = stage_;
    // Shared by all roll buttons: the stage must be open, the price payable and at least one entry
    // known.
    const bool can = opening.open && canPay(costs) && !entries.empty();
    const std::string price = costText(costs);
    // Positions count from 1 while entries counts from 0. The second bound matters when the caps
    // name fewer kinds than a stage has entries: two kinds give two buttons.
    for (int position = 1; position <= QianXiuManager::kEntriesPerStage && position <= int(entries.size()); ++position)
        c.actions.push_back({say("QianXiu_roll", data::textAt("AttributeTypeStr", entries[std::size_t(position - 1)])),
                             [gm, position, kind, stage, price] { rollPotential(gm, position, kind, stage, price); },
                             can});
    // Accepting depends only on a waiting roll, not on the price or on the stage being open.
    c.actions.push_back(
        {text("QianXiu_replace"), [gm, stage] { the<QianXiuManager>().requestTiHuan(gm, stage); }, !pending.empty()});
    const int heroId = h->id;
    // The three stages wrap as well: back from 1 leads to 3, and on from 3 gives 3 % 3 + 1 = 1.
    c.sides = {{text("QianXiu_prev_stage"),
                [this] {
                    stage_ = stage_ == 1 ? kStages : stage_ - 1;
                    refresh();
                }},
               {text("QianXiu_next_stage"),
                [this] {
                    stage_ = stage_ % kStages + 1;
                    refresh();
                }},
               {text(kind == QianXiuManager::kCoinKind ? "QianXiu_kind_sycee" : "QianXiu_kind_coin"),
                [this, heroId, kind] {
                    the<QianXiuManager>().setRoleQianXiuType(heroId, kind == QianXiuManager::kCoinKind
                                                                         ? QianXiuManager::kSyceeKind
                                                                         : QianXiuManager::kCoinKind);
                    refresh();
                }},
               {text("QianXiu_go_forging"), [gm] { the<LianTiManager>().openLianTiLayer(gm); }}};
    addPaging(c);
    return c;
}

// ---- the equipment swap --------------------------------------------------------------------------------------------

void RoleEquipChangeLayer::registerEvents() {
    HeroScreen::registerEvents();
    listen(XiaKeExchangeManager::changeEquip, [this](const s2c::XIE_KE_EXCHANGE_EQUIP& reply) {
        // A reply without a result counts as 1, so the success message needs an explicit 0. The
        // screen is redrawn either way.
        if (reply.result.value_or(1) == 0) toastMessage(text("EquipChange_done"));
        refresh();
    });
}

void RoleEquipChangeLayer::pickPartner() {
    auto& heroes = the<model::CardRoleManager>();
    std::vector<model::HeroGmId> others;
    // The hero on screen is left out, so it is never offered as its own partner.
    for (const int id : roleList())
        if (const auto r = heroes.getRoleById(id); r && r->gmId != gmId()) others.push_back(r->gmId);
    if (others.empty()) {
        partner_ = 0;
        return;
    }
    const auto it = std::find(others.begin(), others.end(), partner_);
    // Takes the next hero and wraps at the end: among A, B and C, C leads to A. A partner not in
    // the list, such as the initial 0, also leads to the first.
    partner_ = it == others.end() || it + 1 == others.end() ? others.front() : *(it + 1);
}

kit::HeroFrame::Content RoleEquipChangeLayer::content() {
    Content c{.title = text("EquipChange_title")};
    auto& heroes = the<model::CardRoleManager>();
    // Opened without a valid hero, the screen adopts the first of the list, whose objects count
    // from 1. hero() is read again below to pick up the new id.
    if (!hero() && !roleList().empty())
        if (const auto first = heroes.getRoleById(*roleList().objectAt(1))) gmId_ = first->gmId;
    const auto h = hero();
    if (!h) return c;
    c.hero = h.get();
    // A new partner is needed when none is chosen, when paging has brought the partner itself on
    // screen, or when its id no longer leads to a hero.
    if (partner_ == 0 || partner_ == h->gmId || !heroes.getRoleByGmid(partner_)) pickPartner();
    // Still null when there is nobody to swap with; the pieces are then listed for this hero alone
    // and no swap button is made.
    const auto other = heroes.getRoleByGmid(partner_);
    c.facts.push_back(other ? say("EquipChange_with", heroName(*other)) : text("EquipChange_none"));
    bool any = false;
    for (int slot = 1; slot <= model::CardRole::kEquipSlots; ++slot) {
        const auto mine = h->getEquipmentByIndex(slot);
        const auto theirs = other ? other->getEquipmentByIndex(slot) : nullptr;
        // One piece on either side is enough to make the swap possible, since a swap may also move
        // pieces onto a hero who wears none.
        any = any || mine || theirs;
        const auto name = [](const std::shared_ptr<model::CardEquipment>& e) {
            return e ? e->GetName() : text("EquipChange_no_piece");
        };
        // Slots count from 1 and the names from 0, hence slot - 1.
        c.facts.push_back(say("EquipChange_piece", std::string(data::GameEquipmentTypeStr[std::size_t(slot - 1)]),
                              name(mine), name(theirs)));
    }
    if (other) {
        const model::HeroGmId from = h->gmId, to = other->gmId;
        c.steps.push_back(say("EquipChange_powers", h->getpower(), other->getpower()));
        c.actions = {
            {text("EquipChange_go"), [from, to] { the<XiaKeExchangeManager>().requestChangeEquip(from, to); }, any}};
    }
    c.sides = {{text("EquipChange_pick"), [this] {
                    pickPartner();
                    refresh();
                }}};
    addPaging(c);
    return c;
}

}  // namespace nf::growth
