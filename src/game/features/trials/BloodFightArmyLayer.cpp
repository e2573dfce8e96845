/*
 * Edits the bloody battle's line-up. The editor reports a drag as a drop, which is checked here
 * and passed to bloody(); the screen then redraws on the managers' events, with refreshUI reading
 * the line-up, the own heroes and the mercenaries anew. A mercenary who is not hired yet takes a
 * detour: his position and id wait in mercenary_pos and hiring_ until the success notice places
 * him or the error notice drops the request. The hero and offer lists are filled in the
 * constructor, before the editor's callbacks can ask for them.
 */
#include "game/features/trials/BloodFightArmyLayer.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "engine/Node.h"
#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/AutoTestManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/ConfirmDialog.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/NamedChild.h"
#include "game/connection/CommonManager.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/lineup/LineupRules.h"
#include "game/features/lineup/TrialLineupEditing.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/mercenaries/EmployCards.h"
#include "game/features/mercenaries/EmploySureLayer.h"
#include "game/features/pets/EudemonManager.h"
#include "game/features/rankings/RankManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKTableView.h"

namespace nf::trials {
namespace {

using mercenaries::EmployRoleOffer;
using mercenaries::HiredRole;

// An object at namespace scope, so the screen is registered during static initialization and needs
// no call.
ScreenRegistration<BloodFightArmyLayer> bloodFightArmyLayerRegistration{std::string(BloodFightArmyLayer::kPath)};

constexpr int kPerRow = 3;
constexpr Size kOwnEntry{140, 185}, kCard{150, 235};
constexpr int kByQuality = lineup::ZhengbaManager::sortByQuality;

lineup::ZhengbaManager& store() { return the<lineup::ZhengbaManager>(); }
using mercenaries::employ;

using lineup::ownHero;

// A child the layout lacks is skipped, so the callers need no check of their own.
void show(QKWidget& parent, std::string_view name, bool on) {
    if (auto* widget = kit::namedChild(parent, name)) widget->setVisible(on);
}

/// A bar at 100 × current / maximum; a maximum of 0 draws it empty.
void setBar(QKWidget& parent, std::string_view name, double current, double maximum) {
    // A child that is missing or is no loading bar is left alone. Values outside the range are
    // clamped, so 130 of 100 draws a full bar.
    if (auto* bar = dynamic_cast<QKLoadingBar*>(kit::namedChild(parent, name))) {
        bar->setVisible(true);
        bar->setPercent(maximum > 0 ? float(std::clamp(100 * current / maximum, 0.0, 100.0)) : 0.f);
    }
}

/// The hired hero's hit points for the run: those carried over, else his record's (written into it).
long long hiredCurrent(HiredRole& hired) {
    // The fill has to come before the read: blood_curHp is looked at only after the manager could
    // set it, and hp serves only while it is still empty.
    BloodFightManager::fillHiredBlood(hired);
    return hired.blood_curHp.value_or(hired.hp);
}

}  // namespace

// Gathers the own heroes who may fight, those at kHeroLevel or above. Without a card manager the
// list stays empty, which onShow answers with a toast.
BloodFightArmyLayer::BloodFightArmyLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("BloodFightArmyLayer");
    setLayerName(std::string(kPath));
    if (auto* heroes = Game::current().find<model::CardRoleManager>())
        for (const int templateId : heroes->cardRoleList)
            if (const auto hero = heroes->getRoleById(templateId); hero && hero->level >= BloodFightManager::kHeroLevel)
                heroes_.pushBack(templateId);
    initMercenaryList();
    // Read once here and handed to each hire that OnBattle starts.
    remind_ = mercenaries::EmploySureLayer::readRemind();
}

// The versus screen is held weakly (challenge locks it), so this screen does not keep it alive
// after it has closed.
void BloodFightArmyLayer::setSection(int section, const std::shared_ptr<BaseLayer>& versus) {
    section_ = section;
    versus_ = versus;
}

void BloodFightArmyLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* heroes = Game::current().find<model::CardRoleManager>();
    // The player's stored sort type opens the list; without one it starts by quality.
    const int sort = heroes && heroes->getSortType() ? *heroes->getSortType() : kByQuality;
    // The callbacks hold a plain this pointer, so the editor must not outlive the screen; removeUI
    // resets it.
    editor_ =
        kit::LineupEditor(*this,
                          {.roleAt = [this](int p) { return roleAt(p); },
                           .roleList =
                               [this](int sortType) {
                                   // The mercenaries follow the hero list's sorting only for
                                   // quality and power. With another sort type they keep the order
                                   // chosen last, since sortMercenaries knows just these two.
                                   if (sortType == kByQuality || sortType == lineup::ZhengbaManager::sortByPower)
                                       mercenarySort_ = sortType;
                                   store().reSortStrategy(fightType, heroes_, sortType);
                                   return heroes_;
                               },
                           .drop = [this](const kit::LineupDrop& d) { drop(d); },
                           .canDrag = {},
                           .tap =
                               [](const model::CardRole& hero) {
                                   // Only a hero of another player opens details, and only while
                                   // his offer is known, because the request needs the owner's id
                                   // from it. A tap on an own hero does nothing here.
                                   if (hero.otherPlayerCard)
                                       if (const auto* offer = employ().getMercenaryInAllEmployRole(hero.gmId))
                                           the<rankings::RankManager>().requestRoleDataById(
                                               offer->playerId, offer->instanceId, {offer->name, std::nullopt});
                               },
                           .decorate = [this](QKWidget& entry, const model::CardRole& hero) { decorate(entry, hero); },
                           .redPoint = {},
                           .fighter = [this](std::int64_t id) { return fighter(id); }},
                          {.entryLayout = "lineup/BloodybattleArmyRoleItem",
                           .entrySize = kOwnEntry,
                           .sortType = sort,
                           .skillOrder = fightType},
                          {.dragAtFirstMove = true});
    if (auto* title = findOptional<QKLabel>("txt_title")) title->setText(data::text("bloodFightArmyLayer_title"));
    find("btn_yijianshangzhen")->setVisible(false);
    kit::addBtnWaterEffect(*find("btn_challenge"), true, 1);
    the<connection::CommonManager>().addAssistFightView(*this, lineup::LineUp_BloodyBattle);
}

// Connects the screen to its buttons and to the managers' events. Edits made here do not redraw by
// themselves: they go to a manager, and the handlers below refresh the screen.
void BloodFightArmyLayer::registerEvents() {
    lineup::registerEditorFrame(*this, fightType, editor_);
    onClick("btn_xiake", [this] { selectTab(false); });
    onClick("btn_yongbing", [this] { selectTab(true); });
    onClick("btn_challenge", [this] { challenge(); });
    listen(BloodFightManager::UPDATE_STARTEGY_POS, [this](const int&) { refreshUI(); });
    // The offers are rebuilt before the refresh, because refreshUI only sorts and counts
    // mercenaryList and never fills it.
    listen(BloodFightManager::UPDATE_GENERRAL_LIST, [this](const std::optional<bool>&) {
        initMercenaryList();
        refreshUI();
    });
    // A pet put on or taken off the team changes the line-up's power.
    listen(pets::EudemonManager::EquipTeamEudemon, [this](const int&) { refreshUI(); });
    listen(mercenaries::EmployManager::AllEmployInfoMessage, [this] {
        initMercenaryList();
        refreshUI();
    });
    listen(mercenaries::EmployManager::EmploySingleRoleSuccessNotice, [this] {
        initMercenaryList();
        refreshUI();
        // The hired hero stands where he was dropped (his record may follow the success).
        const HiredRole* hired = employ().getMyHireRoleDetailsByType(fightType);
        // The record's id is preferred; when the record has not come yet, the id remembered by
        // OnBattle stands in for it.
        const HeroGmId id = hired ? hired->instanceId : hiring_;
        // A position of 0 means that no drop is waiting, so a success that did not begin with a
        // drop places nobody.
        if (id != 0 && mercenary_pos > 0) bloody().OnBattle(id, mercenary_pos);
        // Cleared after use, so that a later success notice cannot place the same hero a second
        // time.
        mercenary_pos = 0;
        hiring_ = 0;
    });
    // A failed hire forgets the waiting drop, or the next success would put a hero on a cell
    // nobody chose for him. The offers are then requested again.
    listen(mercenaries::EmployManager::EmploySingleRoleErrorNotice, [this] {
        mercenary_pos = 0;
        hiring_ = 0;
        employ().requestAllEmployInfo();
    });
}

// The editor's frame is taken down while editor_ is still set, as removeUI resets it.
void BloodFightArmyLayer::removeEvents() {
    lineup::removeEditorFrame(*this, editor_);
    BaseLayer::removeEvents();
}

// Lets go of everything bound to the widgets before the base class removes them. Emptying cards_
// also matters for a later UI: refreshUI builds the card list only while cards_ is empty.
void BloodFightArmyLayer::removeUI() {
    editor_ = {};
    cards_ = {};
    fighters_.clear();
    BaseLayer::removeUI();
}

void BloodFightArmyLayer::onShow() {
    // The base call goes first, because refreshUI returns at once while isShow is not set.
    BaseLayer::onShow();
    refreshUI();
    if (heroes_.empty()) toastMessage(data::text("bloodFightArmyLayer_join"));
    if (auto* grid = findOptional("panel_buzhen")) kit::addZhenFaIconForArmy(*grid, lineup::LineUp_BloodyBattle);
}

// --- drawing -------------------------------------------------------------------------------------------------

std::shared_ptr<model::CardRole> BloodFightArmyLayer::fighter(HeroGmId id) {
    auto& card = fighters_[id];
    if (HiredRole* hired = bloody().getMercenaryById(id)) {
        if (!card || card->GetId() != hired->roleId) card = mercenaries::hiredCard(*hired);
        return card;
    }
    const EmployRoleOffer* offer = employ().getMercenaryInAllEmployRole(id);
    if (!offer) return nullptr;
    if (!card || card->GetId() != offer->roleId) card = mercenaries::offerCard(*offer);
    return card;
}

std::shared_ptr<model::CardRole> BloodFightArmyLayer::roleAt(int position) {
    // A cell holds nothing, an own hero or a hired record. Only the hired one needs a card made
    // for him, which fighter supplies; an own hero is returned as he is.
    const auto standing = bloody().getRoleByIndex(position);
    if (!standing) return nullptr;
    if (const auto* own = std::get_if<HeroPtr>(&*standing)) return *own;
    return fighter(std::get<HiredRole*>(*standing)->instanceId);
}

// Marks one entry of the hero list. Each part is set both on and off, since a table reuses its
// entries and a mark of the hero drawn before would otherwise stay.
void BloodFightArmyLayer::decorate(QKWidget& entry, const model::CardRole& hero) {
    // Position 0 means that the hero is not on the line-up.
    show(entry, "img_zhan", bloody().getPosByGmId(hero.gmId) != 0);
    show(entry, "img_zhu", the<assist::AssistFightManager>().isInAssist(lineup::LineUp_BloodyBattle, hero.gmId));
    show(entry, "img_xuetiao", true);
    setBar(entry, "bar_xuetiao", double(hero.blood_curHp), double(hero.blood_maxHp));
    if (auto* face = kit::namedChild(entry, "img_touxiang")) face->setGrayEnabled(hero.blood_curHp <= 0);
    if (auto* level = dynamic_cast<QKImage*>(kit::namedChild(entry, "img_wuxuelevel")))
        level->setTexture(data::GetFightRoleIconByWuXueLevel(hero.martialLevel));
}

void BloodFightArmyLayer::drawStations() {
    // The editor draws the cells first; the hired hero's frame, the forging effect and the marks
    // are then put over its result.
    editor_.refreshCells();
    for (int p = 1; p <= lineup::kGridCells; ++p) {
        auto* cell = find("panel_item" + std::to_string(p));
        const auto standing = bloody().getRoleByIndex(p);
        bool dead = false, hiredMark = false;
        // A hired hero may stand here without a card to draw; his cell is then treated as empty
        // and gets no marks.
        if (standing && roleAt(p)) {
            if (const auto* own = std::get_if<HeroPtr>(&*standing)) {
                dead = (*own)->blood_curHp <= 0;
            } else {
                // Hit points, quality and forging are read from the record itself, not from the
                // cached card, which is not rebuilt when only these change.
                HiredRole* hired = std::get<HiredRole*>(*standing);
                hiredMark = true;
                dead = hiredCurrent(*hired) <= 0;
                if (auto* button = dynamic_cast<QKButton*>(kit::namedChild(*cell, "btn_icon" + std::to_string(p))))
                    button->setTextureNormal(data::GetColorRoadIconByQuality(hired->quality));
                if (auto* face = kit::namedChild(*cell, "img_touxiang"))
                    kit::addLianTiEffect(*face, hired->forgingQuality, hired->forgingQuality > 0);
            }
        }
        // Set for empty cells too, so a hero who has left takes his marks with him.
        show(*cell, "img_yong", hiredMark);
        show(*cell, "img_death" + std::to_string(p), dead);
        if (auto* face = kit::namedChild(*cell, "img_touxiang")) face->setGrayEnabled(dead);
    }
}

// Redraws the whole screen from the managers' present state. Events can arrive before the screen
// is shown, and those calls end at the first line; onShow makes up for them.
void BloodFightArmyLayer::refreshUI() {
    if (!isShow) return;
    drawStations();
    // Shows the heroes standing over the most allowed, such as 3/5.
    find<QKLabel>("txt_shangzhenrenshu")
        ->setText(std::to_string(bloody().getFightRoleNum()) + "/" + std::to_string(store().getMaxNum()));
    find<QKLabel>("txt_zhanlizhi_word")->setText(std::to_string(store().getPower(fightType)));
    editor_.refreshTable();
    if (auto* view = editor_.listView()) {
        // A list that has become shorter can leave the scroll position past its end: an offset of
        // -300 with a minimum of -200 is set back to -200.
        if (view->getContentOffset().y < view->minContentOffset().y) view->setContentOffset(view->minContentOffset());
        view->setVisible(!mercenaryTab_);
    }
    // Sorted before the cards are counted and filled, because fillCard picks its offer by place in
    // mercenaryList.
    sortMercenaries();
    // The first refresh builds the list and starts it at the top. Later ones only set the count,
    // so the player is not thrown back to the first card after each edit.
    if (!cards_) {
        cards_ = kit::RowList(
            *find("panel_cardregional"), [] { return the<ScreenLayouts>().load("mercenaries/RoleItem"); }, kCard,
            [this](QKWidget& card, int index) { fillCard(card, index); }, {.perRow = kPerRow});
        cards_.setCount(mercenaryCount());
        cards_.scrollToIndex(0);
    } else {
        cards_.setCount(mercenaryCount());
    }
    if (auto* view = cards_.view()) view->setVisible(mercenaryTab_);
    // The driver finds the hero list and the mercenaries by these names (the line-up cells keep their own).
    if (auto* tests = Game::current().find<AutoTestManager>()) {
        if (auto* view = editor_.listView()) tests->addAutoTestName(*view, "rolelist");
        if (auto* view = cards_.view()) tests->addAutoTestName(*view, "mercenary");
    }
}

// Rounds the cards up to whole rows of kPerRow: 7 offers give (7 + 2) / 3 * 3 = 9 cells, a hired
// hero gives 3, and no offers give 0. fillCard must therefore expect an index without an offer.
int BloodFightArmyLayer::mercenaryCount() const {
    const int records = employ().getMyHireRoleDetailsByType(fightType) ? 1 : mercenaryList.size();
    return (records + kPerRow - 1) / kPerRow * kPerRow;
}

// Fills a cell in one of two ways: once a mercenary is hired for this fight, the first cell shows
// him and no offers appear; until then each cell shows an offer or the empty panel. Both card
// panels are hidden first, because the cell may have held something else before.
void BloodFightArmyLayer::fillCard(QKWidget& card, int index) {
    card.setVisible(true);
    show(card, "panel_card", false);
    show(card, "panel_card2", false);
    HiredRole* hired = employ().getMyHireRoleDetailsByType(fightType);
    if (hired) {
        // The cells that only round up the row keep both card panels hidden.
        if (index != 0) return;
        auto* panel = kit::namedChild(card, "panel_card2");
        const auto* row = data::RoleData().objectByID(hired->roleId);
        if (!panel || !row) return;
        panel->setVisible(true);
        show(card, "panel_empty", false);
        mercenaries::drawFighter(*panel, hired->roleId, hired->quality, hired->level, hired->martialLevel);
        if (auto* profession = dynamic_cast<QKImage*>(kit::namedChild(*panel, "img_zhiye1")))
            profession->setTexture(mercenaries::professionIconOf(hired->roleId));
        // The txt_time label carries the hero's name here, not a time. A record without a name
        // takes the role table's, and a star level of 2 adds " +2".
        std::string name = hired->name.empty() ? row->name : hired->name;
        if (hired->starlevel > 0) name += " +" + std::to_string(hired->starlevel);
        if (auto* label = dynamic_cast<QKLabel*>(kit::namedChild(*panel, "txt_time"))) label->setText(name);
        if (auto* label = dynamic_cast<QKLabel*>(kit::namedChild(*panel, "txt_name"))) label->setText(hired->name);
        if (auto* level = dynamic_cast<QKLabel*>(kit::namedChild(*panel, "txt_lv_word")))
            level->setText(std::to_string(hired->level));
        show(*panel, "img_zhu", bloody().getPosByGmId(hired->instanceId) != 0);
        // This call must stay ahead of the bar: it fills the record's hit points, and blood_maxHp
        // is read from the same record on the next line.
        const long long current = hiredCurrent(*hired);
        setBar(*panel, "bar_xuetiao", double(current), double(hired->blood_maxHp.value_or(0)));
        if (auto* icon = kit::namedChild(*panel, "img_icon")) icon->setGrayEnabled(current <= 0);
        if (auto* target = kit::namedChild(*panel, "img_huangdi"))
            editor_.bindListCard(*target, hired->instanceId, cards_.view());
        return;
    }
    // The list counts from 1, so cell 0 takes object 1. With 7 offers, cell 7 asks for object 8,
    // gets null and shows the empty panel.
    const EmployRoleOffer* offer = mercenaryList.objectAt(index + 1);
    show(card, "panel_empty", offer == nullptr);
    if (!offer) return;
    show(card, "panel_card", true);
    // An offer that cannot be drawn hides its panel again and gets no price, drag or tap.
    if (!mercenaries::drawOfferCard(card, *offer)) return show(card, "panel_card", false);
    if (auto* name = dynamic_cast<QKLabel*>(kit::namedChild(card, "txt_time")))
        name->setText(mercenaries::offerHeroName(*offer, true));
    show(card, "img_zhu", bloody().getPosByGmId(offer->instanceId) != 0);
    // The label for a free hire and the price exclude each other; the fee is worked out from the
    // offer's power.
    const bool free = employ().isFirstHire();
    show(card, "txt_free", free);
    show(card, "txt_price", !free);
    if (auto* price = dynamic_cast<QKLabel*>(kit::namedChild(card, "txt_price")))
        price->setText(std::to_string(mercenaries::hireFee(offer->power)));
    if (auto* target = kit::namedChild(card, "img_huangdi")) {
        editor_.bindListCard(*target, offer->instanceId, cards_.view());
        // The tap works on copies, because initMercenaryList rebuilds the list and the offer
        // pointer would then lead nowhere.
        const std::int64_t owner = offer->playerId;
        const HeroGmId id = offer->instanceId;
        const std::string ownerName = offer->name;
        onClick(*target, [owner, id, ownerName] {
            if (owner != 0 && id != 0)
                the<rankings::RankManager>().requestRoleDataById(owner, id, {ownerName, std::nullopt});
        });
    }
}

// Switches by visibility alone: both lists keep their contents and scroll positions. refreshUI
// applies the same mercenaryTab_, so a redraw stays on the chosen tab.
void BloodFightArmyLayer::selectTab(bool mercenaries) {
    if (mercenaries == mercenaryTab_) return;
    mercenaryTab_ = mercenaries;
    mercenaries::drawHireTabs(*this, mercenaries);
    if (auto* view = editor_.listView()) view->setVisible(!mercenaries);
    if (auto* view = cards_.view()) view->setVisible(mercenaries);
}

// --- the mercenary list --------------------------------------------------------------------------------------

void BloodFightArmyLayer::initMercenaryList() {
    auto& manager = employ();
    mercenaryList.clear();
    if (manager.getMyHireRoleDetailsByType(fightType)) return;
    for (const EmployRoleOffer& offer : manager.getEmployRoleList())
        if (!manager.isEmployRoleByPlayerId(offer.playerId)) mercenaryList.pushBack(offer);
}

// Sorts by quality or, for the only other value mercenarySort_ takes from the list, by power. The
// predicate tells the sort which offers already stand on the line-up.
void BloodFightArmyLayer::sortMercenaries() {
    mercenaries::sortOffers(mercenaryList, mercenarySort_ == kByQuality, [](const EmployRoleOffer& o) {
        return store().getMercenaryIndexByGmId(fightType, o.instanceId) != 0;
    });
}

// --- edits ---------------------------------------------------------------------------------------------------

bool BloodFightArmyLayer::isSameRoleID(int templateId) const {
    return lineup::templateOnLineup(bloody().getList(), templateId, [this](HeroGmId id) -> std::optional<int> {
        if (const HiredRole* hired = bloody().getMercenaryById(id)) return hired->roleId;
        for (const EmployRoleOffer& offer : mercenaryList)
            if (offer.instanceId == id) return offer.roleId;
        return std::nullopt;
    });
}

// Moving and taking off go straight to bloody(), since that hero has already been admitted.
// Placing a new one goes through this class's OnBattle, which checks him and may have to hire him
// first.
void BloodFightArmyLayer::drop(const kit::LineupDrop& d) {
    lineup::applyTrialDrop(d, {.positionOf = [](HeroGmId id) { return bloody().getPosByGmId(id); },
                               .standing = [](int p) { return bloody().getList().at(p); },
                               .canAdd = [] { return store().canAddFightRole(fightType); },
                               .full = [] { lineup::toastFullLineup(store().getMaxNum(), bloody().maxNum + 1); },
                               .move = [](int from, int to) { bloody().ChangePos(from, to); },
                               .takeOff = [](HeroGmId id) { bloody().OutBattle(id); },
                               .place = [this](HeroGmId id, int p) { OnBattle(id, p); },
                               .assistType = lineup::LineUp_BloodyBattle});
}

// Places a hero by where his id belongs: an own hero, an offer still to be hired, or the mercenary
// already hired. Each refusal shows its toast and returns before the line-up is touched.
void BloodFightArmyLayer::OnBattle(HeroGmId id, int position) {
    if (const auto own = ownHero(id)) {
        if (isSameRoleID(own->GetId())) return void(toastMessage(data::text("common_not_same_hero")));
        if (own->blood_curHp <= 0) return void(toastMessage(data::text("common_dead")));
        bloody().OnBattle(id, position);
        play_buzhenyidong();
        return;
    }
    HiredRole* hired = employ().getMyHireRoleDetailsByType(fightType);
    if (!hired) {
        if (!employ().isExistInAllEmployRole(id)) return void(toastMessage(data::text("common_nothis_hero")));
        // An offer known to the manager may still be missing from this screen's list, which leaves
        // out some players; it is refused with the same toast.
        const auto it = std::find_if(mercenaryList.begin(), mercenaryList.end(),
                                     [id](const EmployRoleOffer& o) { return o.instanceId == id; });
        if (it == mercenaryList.end()) return void(toastMessage(data::text("common_nothis_hero")));
        if (isSameRoleID(it->roleId)) return void(toastMessage(data::text("common_not_same_hero")));
        // Hired first: he is placed on the success.
        mercenary_pos = position;
        // Position and id are set before the hire starts, so the notice handlers find them however
        // soon the answer comes.
        hiring_ = id;
        mercenaries::EmploySureLayer::hire(*it, fightType, remind_);
        return;
    }
    if (isSameRoleID(hired->roleId)) return void(toastMessage(data::text("common_not_same_hero")));
    // The hired hero needs state 1 and hit points above 0. What he has left is worked out only
    // when the state fits.
    if (hired->state != 1 || hiredCurrent(*hired) <= 0) return void(toastMessage(data::text("common_dead")));
    bloody().OnBattle(id, position);
    play_buzhenyidong();
}

void BloodFightArmyLayer::challenge() {
    // A line-up that breaks a rule leaves both screens open, so it can still be changed.
    if (!bloody().CheckAllRuleReachBeforeAttack()) return;
    auto& alerts = the<AlertManager>();
    // This screen and, when it is still open, the versus screen beneath: never whatever else is on top.
    if (auto versus = versus_.lock()) alerts.closeLayer(*versus);
    alerts.closeLayer(*this);
    // The attack starts last, once the screens are closed, for the section given to setSection.
    bloody().Attack(section_);
}

}  // namespace nf::trials
