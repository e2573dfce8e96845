/*
 * Keeps two lists beside one grid: own heroes, drawn by the line-up editor, and other players'
 * offers, drawn as cards three to a row. A drag ends in drop, which turns it into OnBattle,
 * OutBattle or ChangePos; these write the whole line-up back to the ZhengbaManager store and
 * redraw through refreshUI. The attack runs on messages: a successful hire leads to
 * updateEmployFormation, and its answer to the handler given to setAttackBtnClick. The flag
 * attacking_ ties those messages to an attack begun on this screen.
 */
#include "game/features/mercenaries/EmployRoleArmyLayer.h"

#include <algorithm>

#include "engine/Node.h"
#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/ConfirmDialog.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/NamedChild.h"
#include "game/connection/CommonManager.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/lineup/LineupRules.h"
#include "game/features/lineup/TrialLineupEditing.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/mercenaries/EmployCards.h"
#include "game/features/mercenaries/EmploySureLayer.h"
#include "game/features/rankings/RankManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "messages/mercenaries.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::mercenaries {
namespace {

ScreenRegistration<EmployRoleArmyLayer> employRoleArmyLayerRegistration{std::string(EmployRoleArmyLayer::kPath)};

constexpr int kPerRow = 3;
constexpr Size kOwnEntry{140, 185}, kCard{150, 235};
constexpr int kByQuality = lineup::ZhengbaManager::sortByQuality, kByPower = lineup::ZhengbaManager::sortByPower;
/// The server's refusal of a hire beyond the level gap, whose words the grid shows when it refuses him first.
constexpr int kLevelGapRefusal = 5405;

lineup::ZhengbaManager& store() { return the<lineup::ZhengbaManager>(); }

using lineup::ownHero;

// A name the parent does not have is passed over, so entries whose layout lacks a mark can go
// through the same calls.
void show(QKWidget& parent, std::string_view name, bool on) {
    if (auto* widget = kit::namedChild(parent, name)) widget->setVisible(on);
}

}  // namespace

EmployRoleArmyLayer::EmployRoleArmyLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("EmployRoleArmyLayer");
    // Filled before there are any widgets, from the offers the manager already holds;
    // AllEmployInfoMessage rebuilds the list later.
    initMercenaryList();
}

void EmployRoleArmyLayer::setAttackBtnClick(std::function<void()> handler) {
    // Replaces the handler of an earlier opening. It is not run by the tap itself but when the
    // line-up message of this screen's attack arrives.
    clickCallBack = std::move(handler);
    // A screen kept in the cache from an earlier day must not keep that day's choice.
    remind_ = EmploySureLayer::readRemind();
}

void EmployRoleArmyLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* heroes = Game::current().find<model::CardRoleManager>();
    // Without a hero manager or a stored sort, the own heroes start in quality order.
    const int sort = heroes && heroes->getSortType() ? *heroes->getSortType() : kByQuality;
    // Set to the editor's starting sort before the editor exists, so that its first request for
    // the list is not mistaken for a choice by the player and mercenarySort_ keeps its starting
    // value.
    editorSort_ = sort;
    editor_ = kit::LineupEditor(
        *this,
        {.roleAt = [this](int p) { return roleAt(p); },
         .roleList =
             [this](int sortType) {
                 // The mercenaries keep the power order until the player picks another sort.
                 if (sortType != editorSort_) mercenarySort_ = sortType;
                 editorSort_ = sortType;
                 return store().getSortStrategy(fightType, sortType);
             },
         .drop = [this](const kit::LineupDrop& d) { drop(d); },
         .tap =
             [this](const model::CardRole& hero) {
                 // A card not marked otherPlayerCard asks for nothing here. For a mercenary, the
                 // offer supplies the owner and the instance to request; if he is no longer on
                 // offer the tap does nothing.
                 if (hero.otherPlayerCard)
                     if (const auto* offer = employ().getMercenaryInAllEmployRole(hero.gmId))
                         the<rankings::RankManager>().requestRoleDataById(offer->playerId, offer->instanceId,
                                                                          {offer->name, std::nullopt});
             },
         .decorate =
             [](QKWidget& entry, const model::CardRole& hero) {
                 // Grid places count from 1, so index 0 means that the hero stands nowhere.
                 show(entry, "img_zhan", store().getIndexByRole(fightType, hero.gmId) != 0);
                 show(entry, "img_zhu", the<assist::AssistFightManager>().isInAssist(fightType, hero.gmId));
                 show(entry, "bar_xuetiao", false);
                 show(entry, "img_xuetiao", false);
                 if (auto* level = dynamic_cast<QKImage*>(kit::namedChild(entry, "img_wuxuelevel")))
                     level->setTexture(data::GetFightRoleIconByWuXueLevel(hero.martialLevel));
             },
         .fighter = [this](std::int64_t id) { return fighter(id); }},
        {.entryLayout = "lineup/BloodybattleArmyRoleItem", .entrySize = kOwnEntry, .sortType = sort});
    find("btn_skill")->setVisible(false);
    find("btn_yijianshangzhen")->setVisible(false);
    kit::addBtnWaterEffect(*find("btn_challenge"), true, 1);
    the<connection::CommonManager>().addAssistFightView(*this, fightType);
}

void EmployRoleArmyLayer::registerEvents() {
    // Paired with removeEditorFrame in removeEvents.
    lineup::registerEditorFrame(*this, fightType, editor_);
    onClick("btn_xiake", [this] { selectTab(false); });
    onClick("btn_yongbing", [this] { selectTab(true); });
    onClick("btn_challenge", [this] { attack(); });
    listen(EmployManager::AllEmployInfoMessage, [this] {
        // refreshUI returns at once while the screen is hidden, so the list, its order and the
        // card count are brought up to date here first. The rebuilt list comes in the manager's
        // order, hence the sort before the count.
        initMercenaryList();
        sortMercenaries();
        if (cards_) cards_.setCount(mercenaryCount());
        refreshUI();
    });
    listen(EmployManager::EmploySingleRoleErrorNotice, [this] {
        // A failed hire frees the attack button again and asks for the offers anew, as the ones
        // shown may be out of date.
        attacking_ = false;
        employ().requestAllEmployInfo();
    });
    // A refused line-up ends the attack too, so that the next tap tries again; the refusal's toast still shows.
    if (auto* errors = Game::current().find<connection::ErrorCodeManager>())
        errors->addProtocolListener(c2s::UPDATE_EMPLOY_FORMATION::code, scope(), [this](std::uint16_t, int) {
            attacking_ = false;
            return false;
        });
    listen(EmployManager::EmploySingleRoleSuccessNotice, [this] {
        // The notice can also come when no attack of this screen is under way. Just a pending
        // attack goes on from the hire to sending the line-up.
        if (attacking_) employ().updateEmployFormation(fightType);
    });
    // Only the line-up of this screen's own attack starts the stage's fight, and only once.
    listen(EmployManager::UpdateEmployFormationMessage, [this] {
        if (!attacking_) return;
        // Dropped before the handler runs, so that a further message arriving from within it finds
        // no attack and cannot start the fight twice.
        attacking_ = false;
        if (clickCallBack) clickCallBack();
    });
}

void EmployRoleArmyLayer::removeEvents() {
    // The listeners that would clear the flag are about to go. Left set, it would make attack
    // return at once when the screen is opened again.
    attacking_ = false;
    lineup::removeEditorFrame(*this, editor_);
    BaseLayer::removeEvents();
}

void EmployRoleArmyLayer::removeUI() {
    // Both were built on widgets of this layout, so they are emptied before the base takes it
    // down. The empty cards_ also makes the next refreshUI build the cards anew.
    editor_ = {};
    cards_ = {};
    BaseLayer::removeUI();
}

void EmployRoleArmyLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
    if (auto* cards = findOptional("panel_buzhen")) kit::addZhenFaIconForArmy(*cards, fightType);
}

// --- drawing -------------------------------------------------------------------------------------------------

std::shared_ptr<model::CardRole> EmployRoleArmyLayer::fighter(HeroGmId id) {
    // The offer is checked before the cache: a hero no longer on offer gives null even if a card
    // for him is still kept in fighters_.
    const EmployRoleOffer* offer = employ().getMercenaryInAllEmployRole(id);
    if (!offer) return nullptr;
    auto& card = fighters_[id];
    // One card per id is reused across redraws. It is made anew when the offer under that id now
    // names another roleId.
    if (!card || card->GetId() != offer->roleId) card = offerCard(*offer);
    return card;
}

std::shared_ptr<model::CardRole> EmployRoleArmyLayer::roleAt(int position) {
    // Own heroes come first; a place where none is found is then tried as a mercenary's, and gives
    // null if that fails too.
    if (auto own = store().getRoleByIndex(fightType, position)) return own;
    return fighter(store().getMercenaryGmIdByIndex(fightType, position));
}

void EmployRoleArmyLayer::drawStations() {
    editor_.refreshCells();
    // Places run from 1 to kGridCells and the widget names carry the same number, so place 1 is
    // panel_item1 with its img_death1.
    for (int p = 1; p <= lineup::kGridCells; ++p) {
        auto* cell = find("panel_item" + std::to_string(p));
        const HeroGmId id = store().getMercenaryGmIdByIndex(fightType, p);
        // The hire mark needs both conditions: the id is not an own hero's, and it is still on
        // offer.
        show(*cell, "img_yong", !ownHero(id) && employ().getMercenaryInAllEmployRole(id) != nullptr);
        show(*cell, "img_death" + std::to_string(p), false);
    }
}

void EmployRoleArmyLayer::refreshUI() {
    // A hidden screen is not drawn. Edits and messages change the stored state alone, and onShow
    // draws whatever it has become.
    if (!isShow) return;
    employ().getHireRoleList();
    drawStations();
    find<QKLabel>("txt_shangzhenrenshu")
        ->setText(std::to_string(store().getFightRoleNum(fightType)) + "/" + std::to_string(store().getMaxNum()));
    find<QKLabel>("txt_zhanlizhi_word")->setText(std::to_string(store().getPower(fightType)));
    // Noted before refreshTable, because that call can create the list view and the question could
    // not be answered afterwards.
    const bool first = !editor_.listView();
    editor_.refreshTable();
    if (auto* view = editor_.listView()) {
        // The offset never leaves the content above the view's top.
        if (view->getContentOffset().y < view->minContentOffset().y) view->setContentOffset(view->minContentOffset());
        view->setVisible(!mercenaryTab_);
    }
    // fillCard reads the list by position, so on the first draw the offers must be in order before
    // the cards are built. Later draws sort in the else branch below.
    if (first) sortMercenaries();
    if (!cards_) {
        cards_ = kit::RowList(
            *find("panel_cardregional"), [] { return the<ScreenLayouts>().load("mercenaries/RoleItem"); }, kCard,
            [this](QKWidget& card, int index) { fillCard(card, index); }, {.perRow = kPerRow});
        cards_.setCount(mercenaryCount());
        cards_.scrollToIndex(0);
    } else {
        sortMercenaries();
        cards_.setCount(mercenaryCount());
    }
    if (auto* view = cards_.view()) view->setVisible(mercenaryTab_);
}

// Rounds up to whole rows. With 7 offers this is (7 + 2) / 3 * 3 = 9 cells, the last two blank;
// with 6 it stays 6, and with none it is 0.
int EmployRoleArmyLayer::mercenaryCount() const { return (mercenaryList.size() + kPerRow - 1) / kPerRow * kPerRow; }

void EmployRoleArmyLayer::fillCard(QKWidget& card, int index) {
    // Cells count from 0 but objectAt from 1, so cell 0 shows the first offer. Filler cells past
    // the end get null, hide their panel and return.
    const EmployRoleOffer* offer = mercenaryList.objectAt(index + 1);
    // An earlier fill may have hidden this cell when drawOfferCard failed, so it is shown again
    // before anything else.
    card.setVisible(true);
    show(card, "panel_card", offer != nullptr);
    show(card, "panel_card2", false);
    if (!offer) return;
    if (!drawOfferCard(card, *offer)) return card.setVisible(false);
    if (auto* name = dynamic_cast<QKLabel*>(kit::namedChild(card, "txt_time")))
        name->setText(offerHeroName(*offer, true));
    show(card, "img_zhu", store().getMercenaryIndexByGmId(fightType, offer->instanceId) != 0);
    const HiredRole* hired = employ().getMyHireRoleDetailsByType(fightType);
    // No price is shown for the first hire, nor for the mercenary already hired for this line-up.
    // For the others the price follows from the offer's power.
    const bool free = employ().isFirstHire() || (hired && hired->instanceId == offer->instanceId);
    show(card, "txt_free", free);
    show(card, "txt_price", !free);
    if (auto* price = dynamic_cast<QKLabel*>(kit::namedChild(card, "txt_price")))
        price->setText(std::to_string(hireFee(offer->power)));
    // Bound by instance id, the same id the line-up record holds for a mercenary, so a dropped
    // card can be written to the grid as it is.
    if (auto* target = kit::namedChild(card, "img_huangdi"))
        editor_.bindListCard(*target, offer->instanceId, cards_.view());
}

// Both lists stay built and just their visibility changes, so no redraw is needed. Before the
// first draw a view may be missing; refreshUI applies the chosen tab once it exists.
void EmployRoleArmyLayer::selectTab(bool mercenaries) {
    if (mercenaries == mercenaryTab_) return;
    mercenaryTab_ = mercenaries;
    drawHireTabs(*this, mercenaries);
    if (auto* view = editor_.listView()) view->setVisible(!mercenaries);
    if (auto* view = cards_.view()) view->setVisible(mercenaries);
}

// --- the mercenary list --------------------------------------------------------------------------------------

void EmployRoleArmyLayer::initMercenaryList() {
    auto& manager = employ();
    // Offers are left out when isEmployRoleByPlayerId holds for their owner. That can drop the
    // hero already hired for this line-up, so he is added back at the end if he is still on offer.
    // He has to be in the list to get a card and to be found by isSameRoleID.
    mercenaryList.clear();
    for (const EmployRoleOffer& offer : manager.getEmployRoleList())
        if (!manager.isEmployRoleByPlayerId(offer.playerId)) mercenaryList.pushBack(offer);
    const HiredRole* hired = manager.getMyHireRoleDetailsByType(fightType);
    if (!hired) return;
    const EmployRoleOffer* offer = manager.getMercenaryInAllEmployRole(hired->instanceId);
    // He may have passed the filter above. Without this test he would then get two cards.
    const bool listed = std::any_of(mercenaryList.begin(), mercenaryList.end(),
                                    [hired](const EmployRoleOffer& o) { return o.instanceId == hired->instanceId; });
    if (offer && !listed) mercenaryList.pushBack(*offer);
}

void EmployRoleArmyLayer::sortMercenaries() {
    // Just the quality sort is told apart; every other value of mercenarySort_ passes false. The
    // predicate tells sortOffers which offers stand on the grid.
    sortOffers(mercenaryList, mercenarySort_ == kByQuality,
               [](const EmployRoleOffer& o) { return store().getMercenaryIndexByGmId(fightType, o.instanceId) != 0; });
}

// --- edits ---------------------------------------------------------------------------------------------------

bool EmployRoleArmyLayer::isSameRoleID(int templateId) const {
    // Compares hero templates, not ids, so another player's copy of a hero counts as the same one.
    // The lambda supplies the template for a mercenary's id; for an id not in the list it gives
    // nullopt.
    return lineup::templateOnLineup(store().getFightList(fightType), templateId,
                                    [this](HeroGmId id) -> std::optional<int> {
                                        for (const EmployRoleOffer& offer : mercenaryList)
                                            if (offer.instanceId == id) return offer.roleId;
                                        return std::nullopt;
                                    });
}

void EmployRoleArmyLayer::drop(const kit::LineupDrop& d) {
    // The shared rules decide what a drop means, and this screen supplies the questions about its
    // line-up and the three edits. Each edit stores and redraws by itself, so nothing is left to
    // do after the call.
    lineup::applyTrialDrop(d, {.positionOf = [](HeroGmId id) { return store().getIndexByRole(fightType, id); },
                               .standing = [](int p) { return store().getFightList(fightType).at(p); },
                               .canAdd = [] { return store().canAddFightRole(fightType); },
                               .full = [] { lineup::toastFullLineup(store().getMaxNum()); },
                               .move = [this](int from, int to) { ChangePos(from, to); },
                               .takeOff = [this](HeroGmId id) { OutBattle(id); },
                               .place =
                                   [this](HeroGmId id, int p) {
                                       OnBattle(id, p);
                                       play_buzhenyidong();
                                   },
                               .assistType = fightType});
}

void EmployRoleArmyLayer::OnBattle(HeroGmId id, int station) {
    // Own heroes and mercenaries share the grid but not the checks. A refusal shows a toast and
    // returns before the record is touched.
    if (const auto own = ownHero(id)) {
        if (isSameRoleID(own->GetId())) return void(toastMessage(data::text("Hire_The_same_Knight_battle")));
    } else {
        if (!employ().isExistInAllEmployRole(id)) return void(toastMessage(data::text("EmRoleArmyLayer_nothis_hero")));
        // A hero beyond the level gap would be refused at the attack: he does not stand on the grid, where his power
        // would count in a line-up that cannot fight.
        if (!employ().isRoleCanHire(id)) return void(toastMessage(data::errorText(kLevelGapRefusal)));
        // One mercenary at a time. With one at station 3, another may be dropped on station 3 and
        // takes his place, but on station 5 he is refused.
        const auto [current, at] = store().getMercenaryInArmy(fightType);
        if (current != 0 && current != id && at != station)
            return void(toastMessage(data::text("EmRoleArmyLayer_once")));
        // The id alone does not tell the template, so his offer is looked up first. He is refused
        // if a hero of that template already stands on the grid, own or hired.
        for (const EmployRoleOffer& offer : mercenaryList)
            if (offer.instanceId == id && isSameRoleID(offer.roleId))
                return void(toastMessage(data::text("Hire_The_same_Knight_battle")));
    }
    // Edited as a local copy and stored whole. The hero's old place is emptied first, so his id
    // cannot stand twice; whoever held the station is overwritten and so leaves the line-up.
    lineup::LineupRecord list = store().getFightList(fightType);
    for (int p = 1; p <= lineup::kGridCells; ++p)
        if (list.at(p) == id) list.set(p, 0);
    list.set(station, id);
    store().qunHaoDefFormationSet(fightType, list);
    refreshUI();
}

void EmployRoleArmyLayer::OutBattle(HeroGmId id) {
    lineup::LineupRecord list = store().getFightList(fightType);
    // Place value 0 means empty. If the id is nowhere on the grid, the record goes back unchanged.
    for (int p = 1; p <= lineup::kGridCells; ++p)
        if (list.at(p) == id) list.set(p, 0);
    store().qunHaoDefFormationSet(fightType, list);
    refreshUI();
}

void EmployRoleArmyLayer::ChangePos(int a, int b) {
    // Dropping a hero on his own place neither stores nor redraws.
    if (a == b) return;
    lineup::LineupRecord list = store().getFightList(fightType);
    const HeroGmId first = list.at(a);
    // Swapping also covers a move to an empty place: with hero 7 at place 2 and 0 at place 5,
    // place 2 ends as 0 and place 5 as 7.
    list.set(a, list.at(b));
    list.set(b, first);
    store().qunHaoDefFormationSet(fightType, list);
    refreshUI();
}

void EmployRoleArmyLayer::attack() {
    if (attacking_) return;  // one attack at a time, until its line-up comes back or is refused
    if (store().getFightList(fightType).empty()) return void(toastMessage(data::text("Hire_No_Knight_battle")));
    const auto [id, at] = store().getMercenaryInArmy(fightType);
    const HiredRole* hired = employ().getMyHireRoleDetailsByType(fightType);
    const EmployRoleOffer* offer = id != 0 ? employ().getMercenaryInAllEmployRole(id) : nullptr;
    // No hire is needed when no mercenary stands on the grid, or when he is the one already hired
    // for this line-up. A mercenary no longer on offer cannot be hired from here. In these cases
    // the line-up goes out directly, without the fee step.
    if (id == 0 || (hired && hired->instanceId == id) || !offer) {
        // Set before the request, as the answer is ignored unless an attack is pending.
        attacking_ = true;
        return employ().updateEmployFormation(fightType);
    }
    // The flag is not set here but by the callback, so until hire runs it a further tap is not
    // blocked. The callback holds a NodeRef instead of a bare pointer, since the layer may be gone
    // by then, and in that case it does nothing.
    EmploySureLayer::hire(*offer, fightType, remind_, [self = engine::NodeRef(shared())] {
        if (auto layer = self.lock<EmployRoleArmyLayer>()) layer->attacking_ = true;
    });
}

}  // namespace nf::mercenaries
