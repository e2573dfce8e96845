/*
 * Shows the assist screen of one line-up and handles its taps: the helper slots, the borrowed
 * friend's slot, the tacit bonus table and the fate table. Taps end in requests to
 * AssistFightManager or open another layer, and slots are not changed locally; its refreshWindow
 * and GETASSISTROLESUCCESS events redraw from the manager's state. Two snapshots, gridStateOld and
 * assistOnOld, hold the state before a change, so that the redraw can find which slot differs and
 * animate it. initUI must run before registerEvents, because it makes the picker that
 * registerEvents uses, and the line-up type and fate list should be set before onShow draws them.
 */
#include "game/features/assist/AssistFightLayer.h"

#include <algorithm>
#include <cmath>

#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/NamedChild.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameLabels.h"
#include "game/data/HeroRowTables.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/assist/AssistShared.h"
#include "game/features/assist/AssistTables.h"
#include "game/features/assist/FriendRoleListLayer.h"
#include "game/features/assist/ZhuzhanFriendLayer.h"
#include "game/features/tower/ClimbManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::assist {

namespace {

ScreenRegistration<AssistFightLayer> assistFightLayerRegistration{std::string(AssistFightLayer::kPath)};

// One effect file serves both the looping glow and the one-shot unlock. The separate names let
// refreshGridInfo find and hide the glow without touching an unlock that is playing.
constexpr std::string_view kLockEffect = "effect/assistLock.xml", kLockName = "assistLock_anim";
constexpr std::string_view kOpenEffect = "effect/assistOpen.xml", kPutInName = "assistOpen_put";
constexpr std::string_view kUnlockName = "assistLock_unlock";
constexpr int kGlowZ = 100, kUnlockZ = 1, kPutInZ = 100;
// The friend slot is handled apart from the helper slots; the loops up to kSlots set up, register
// and draw the helper slots, and z7 has its own handlers.
constexpr int kFriendSlot = 7;
constexpr int kPriceSlot = 5, kTowerSlot = 4, kVipSlot = 6;

model::MainPlayer& player() { return the<model::MainPlayer>(); }

// A missing row reads as 0, so a level, VIP or tower condition on it counts as met from 0 upwards.
int ruleValue(int slot) {
    const AssistantRuleRow* row = AssistantRuleData().objectAt(std::size_t(slot));  // row i is slot i
    return row ? row->val : 0;
}

std::string format(std::string_view key, double value) {
    return data::stringUtils::format(data::text(key), value).value_or("");
}

/// The part of an effect template before, the number, and the part after: "伤害提升#5#%" with 1000 -> "伤害提升10%".
std::optional<std::string> effectText(const std::string& des, double total) {
    // The sign is dropped and the hundredths are cut, not rounded: a total of -1250 gives 12. The
    // number written between the two marks is ignored, and a template with fewer than two marks
    // gives no text, so the caller decides what to show instead.
    const auto parts = data::splitAll(des, "#");
    if (parts.size() < 3) return std::nullopt;
    return parts[0] + data::shortNumber(std::floor(std::fabs(total) / 100)) + parts[2];
}

}  // namespace

// Turns a preview into attribute lines and effect lines. Attributes map one to one; effects that
// share an active or a passive type are summed into one line, so two records with active type 3
// and values 500 and 700 become one line whose total of 1200 is written as 12.
std::pair<std::vector<QiheLine>, std::vector<QiheLine>> qiheLines(const QihePreview& preview) {
    std::vector<QiheLine> attrs, effects;
    for (const auto& [type, value] : preview.attributes) {  // ascending attribute type
        QiheLine line;
        line.attributeType = type;
        // Percent attributes are held in hundredths of a percent: 1200 becomes 12 here, and
        // qiheLineText adds the percent sign.
        line.value = data::isPercentAttr(type) ? value / 100 : value;
        attrs.push_back(std::move(line));
    }
    for (const AchieveEffect& record : preview.effects) {
        // Both flags belong to the record, not to the line, because its active and passive types
        // may match different lines. Once an active match has counted the record's power, a
        // passive match does not add it again.
        bool merged = false, powerAdded = false;
        for (QiheLine& line : effects) {
            bool absorbed = false;
            // The first test keeps two records that both lack an active type from being merged
            // merely because neither has one. The passive test below works the same way.
            if (record.activeType && line.activeId == record.activeType) {
                line.activeValue += record.activeValue.value_or(0);
                line.power += record.power;
                powerAdded = absorbed = true;
            }
            if (record.passiveType && line.passiveId == record.passiveType) {
                line.passiveValue += record.passiveValue.value_or(0);
                if (!powerAdded) line.power += record.power;
                absorbed = true;
            }
            if (!absorbed) continue;
            merged = true;
            // The text is written again from the new sum with the latest record's template. If
            // that template has no number part, the line keeps its former text.
            if (auto text = effectText(record.des, line.activeValue + line.passiveValue)) line.text = *text;
        }
        // A record absorbed by an existing line must not get a line of its own, or its values
        // would be listed twice.
        if (merged) continue;
        QiheLine line;
        line.activeId = record.activeType;
        line.passiveId = record.passiveType;
        line.activeValue = record.activeValue.value_or(0);
        line.passiveValue = record.passiveValue.value_or(0);
        line.power = record.power;
        // A description without a number part is shown as it stands.
        line.text = effectText(record.des, line.activeValue + line.passiveValue).value_or(record.des);
        effects.push_back(std::move(line));
    }
    return {attrs, effects};
}

// Effect lines bring their finished text. Attribute lines leave it empty and are put together here
// as name, colon and value, with a percent sign for percent types.
std::string qiheLineText(const QiheLine& line) {
    if (!line.text.empty()) return line.text;
    std::string text = data::AttributeTypeStr(line.attributeType) + ":" + data::shortNumber(line.value);
    if (data::isPercentAttr(line.attributeType)) text += "%";
    return text;
}

AssistFightLayer::AssistFightLayer() : BaseLayer(std::string(kLayout)) { setClassName("AssistFightLayer"); }

// Only stores the data. onShow draws it, and each later refreshFateList updates the map and
// replaces the list.
void AssistFightLayer::setFateList(model::FateLists fates, std::vector<model::FateListRow> list) {
    roleFateMap = std::move(fates);
    fateList_ = std::move(list);
}

// Does not redraw: the slots show the new line-up after the next onShow or refresh event.
void AssistFightLayer::setLineUpType(int type) {
    LineUpType = type;
    the<AssistFightManager>().requestFriendAssistList();
}

// Remembers who stands in each slot before the picker changes it, for playAssistOnAnim to compare.
// A line-up without a list counts as all slots empty, so the first helper put in still shows as a
// change.
void AssistFightLayer::setAssistOn() {
    if (const auto* slots = the<AssistFightManager>().getAssistRoleList(LineUpType))
        assistOnOld = *slots;
    else
        assistOnOld = std::vector<HeroGmId>(kSlots, 0);
}

void AssistFightLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (int i = 1; i <= kSlots; ++i) {
        auto* slot = find("z" + std::to_string(i));
        // The glow is started on every slot, open or not, and refreshGridInfo later decides by its
        // name whether it is visible.
        kit::EffectPlayer::play(
            *slot, kLockEffect,
            {.at = {slot->getSize().width / 2, 15}, .z = kGlowZ, .loop = true, .name = std::string(kLockName)});
        // The click handler sits on the slot itself, so the hero frame on top of it must not take
        // the touch.
        if (auto* frame = kit::namedChild(slot, "btn_icon")) frame->setTouchEnabled(false);
    }
    auto* friendFrame = find("z7.btn_icon");
    friendFrame->setVisible(false);
    friendFrame->setTouchEnabled(false);
    find("role_select")->setVisible(false);
    picker_ = std::make_unique<AssistFightOtherRoleLayer>(*this);
}

// The flag makes a repeated call do nothing until removeEvents clears it, so no handler is added
// twice.
void AssistFightLayer::registerEvents() {
    if (registered_) return;
    registered_ = true;
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    onClick("btn_help", [] { the<connection::CommonManager>().showRuleLyaer("zhuzhan"); });
    onClick("btn_hyzz", [this] {
        if (AssistFightManager::isCloseFriendType(LineUpType))
            return void(toastMessage(data::text("assistFightLayer_friend")));
        ZhuzhanFriendLayer::open(LineUpType);
    });
    for (int i = 1; i <= kSlots; ++i) onClick("z" + std::to_string(i), [this, i] { iconTableBtnClick(i); });
    onClick("z7", [this] { friendIconClick(); });
    find("btn_qihe")->setVisible(false);
    find("txt_qhjc")->setVisible(false);
    // The order matters: refreshWindow draws with the old grid flags while a snapshot exists, so a
    // slot just opened still looks locked when its unlock effect starts.
    listen(AssistFightManager::refreshWindow, [this] {
        refreshWindow();
        if (gridStateOld) playunLockAnim();
        refreshFateList();
        playAssistOnAnim();
    });
    // The friend slot is redrawn before its effect plays. The toast needs both names, so an answer
    // without a friend or hero name passes silently.
    listen(AssistFightManager::GETASSISTROLESUCCESS, [this](const BorrowResult& result) {
        refreshFriendIcon();
        refreshWindow();
        refreshFateList();
        playGetRoleAnim();
        if (!result.friendName.empty() && result.heroName)
            toastMessage(
                data::stringUtils::format(data::text("Assist_Somebody_Assist_You"), result.friendName, *result.heroName)
                    .value_or(""));
    });
    picker_->registerEvents();
}

// Clearing the flag lets registerEvents work again. The picker may already be gone, because
// removeUI destroys it.
void AssistFightLayer::removeEvents() {
    registered_ = false;
    if (picker_) picker_->removeEvents();
    removeRunningAnim();
    BaseLayer::removeEvents();
}

// The picker is taken down while the base layer's widgets still exist. Clearing the table pointers
// makes the next draw build new tables in the new layout, since both are created only when the
// pointer is null.
void AssistFightLayer::removeUI() {
    if (picker_) picker_->removeUI();
    picker_.reset();
    fateTable_.reset();
    bonusTable_.reset();
    BaseLayer::removeUI();
}

void AssistFightLayer::onShow() {
    BaseLayer::onShow();
    // The screen is kept between openings, its picker open as it was left; the heroes it offered may have been built
    // anew since, by a re-login while the screen was closed.
    if (picker_ && picker_->isOpen()) picker_->refreshData();
    refreshWindow();
    drawFateTableView();
    updateHint();
}

// --- the slots --------------------------------------------------------------------------------------------------

bool AssistFightLayer::slotOpen(int slot) const {
    // Slots count from 1, flags from 0. The snapshot wins over the live flags: if slot 3 was
    // closed when the request went out and is open now, this still says closed until the unlock
    // effect ends and drops the snapshot.
    const auto& flags = gridStateOld ? *gridStateOld : the<AssistFightManager>().getGridList();
    return flags[std::size_t(slot - 1)];
}

// Tells whether a locked slot may be opened without paying. With a rule value of 30, level 29
// fails and level 30 passes. If the tower feature is not there, its floor counts as 0.
bool AssistFightLayer::conditionMet(int slot) const {
    const int val = ruleValue(slot);
    if (slot == kTowerSlot)
        return askFeature<tower::ClimbManager>(0, [](auto& climb) { return climb.getClimbFloorNum(); }) >= val;
    // The priced slot never counts as ready, so it shows no glow; iconTableBtnClick handles its
    // purchase before asking this.
    if (slot == kPriceSlot) return false;
    if (slot == kVipSlot) return player().getVipLevel() >= val;
    return player().getLevel() >= val;
}

void AssistFightLayer::refreshWindow() {
    refreshGridInfo();
    showQiheStar();
}

// Draws each slot in one of three states: open, locked, or locked with its condition met. Every
// call sets the visibility of all parts anew, because a slot can move between these states while
// the screen stays up.
void AssistFightLayer::refreshGridInfo() {
    auto& assists = the<AssistFightManager>();
    const auto* slots = assists.getAssistRoleList(LineUpType);
    auto* heroes = Game::current().find<model::CardRoleManager>();
    for (int i = 1; i <= kSlots; ++i) {
        auto* slot = find("z" + std::to_string(i));
        const bool open = slotOpen(i);
        auto* glow = kit::namedChild(slot, kLockName);
        kit::namedChild(slot, "icon_jia")->setVisible(open);
        auto* frame = kit::namedChild<QKButton>(slot, "btn_icon");
        frame->setVisible(open);
        kit::namedChild(slot, "img_suo")->setVisible(!open);
        auto* condition = kit::namedChild<QKLabel>(slot, "txt_kaifang" + std::to_string(i));
        condition->setVisible(!open);
        if (glow) glow->setVisible(false);
        if (open) {
            // A missing or short list reads as an empty slot.
            const HeroGmId id = slots && std::size_t(i) <= slots->size() ? (*slots)[std::size_t(i - 1)] : 0;
            const auto hero = heroes && id > 0 ? heroes->getRoleByGmid(id) : nullptr;
            // The plus sign is on for every open slot; the frame appears only when a hero was
            // found, so an id without a hero looks like an empty slot.
            frame->setVisible(hero != nullptr);
            if (hero) {
                frame->setTextureNormal(data::GetColorRoadIconByQuality(hero->GetQuality()));
                kit::namedChild<QKImage>(frame, "img_touxiang")->setTexture(hero->getHeadPath());
                kit::namedChild<QKImage>(frame, "img_zhiye")->setTexture(professionIcon(hero->outline));
            }
            continue;
        }
        const int val = ruleValue(i);
        if (i == kTowerSlot)
            condition->setText(format("assistFightLayer_clibmLevel", val));
        else if (i == kPriceSlot)
            condition->setText(std::to_string(val));
        else if (i == kVipSlot)
            condition->setText(format("assistFightLayer_vip_unlock", val));
        else
            condition->setText(format("common_level_unlock", val));
        // A slot that can be opened now shows the glow in place of the lock picture, while its
        // condition text stays visible.
        const bool glowing = conditionMet(i);
        if (glow) glow->setVisible(glowing);
        if (glowing) kit::namedChild(slot, "img_suo")->setVisible(false);
    }
    refreshFriendIcon();
}

void AssistFightLayer::refreshFriendIcon() {
    auto* frame = find<QKButton>("z7.btn_icon");
    // The friend's hero is known by template id, so its picture and quality come from the role
    // table and not from the player's own cards.
    const int templateId = the<AssistFightManager>().getFriendIconInfo().friendRoleId;
    const data::RoleRow* row = templateId != 0 ? data::RoleData().objectByID(templateId) : nullptr;
    if (AssistFightManager::isCloseFriendType(LineUpType) || !row) return frame->setVisible(false);
    frame->setVisible(true);
    frame->setTextureNormal(data::GetColorRoadIconByQuality(row->quality));
    kit::namedChild<QKImage>(frame, "img_touxiang")->setTexture(row->getHeadPath());
    kit::namedChild<QKImage>(frame, "img_zhiye")->setTexture(professionIcon(row->outline));
}

// Uses the live flags and not slotOpen, so a slot whose unlock effect is still running already
// behaves as open. An open slot is emptied if filled and otherwise opens the picker; a locked one
// is bought, opened or answered with its condition.
void AssistFightLayer::iconTableBtnClick(int slot) {
    // This also drops the helper snapshot, so emptying a slot plays no put-in effect.
    removeRunningAnim();
    auto& assists = the<AssistFightManager>();
    if (assists.getGridList()[std::size_t(slot - 1)]) {
        const HeroGmId id = assists.getGmidByPos(LineUpType, slot);
        // Hero id 0 asks for the slot to be emptied.
        if (id > 0) return assists.requestUpdateRole(LineUpType, slot, 0);
        // The picker gets its line-up and slot before it loads its data, and slides in last. The
        // callback lets it have the snapshot taken.
        picker_->setLineUpType(LineUpType, slot, [this] { setAssistOn(); });
        picker_->refreshData();
        picker_->moveIn();
        return;
    }
    const int val = ruleValue(slot);
    // This must come before the conditionMet test, which is false for this slot. With a price of
    // 200, holding 199 ends in a toast and holding 200 leads to the confirmation.
    if (slot == kPriceSlot) {
        if (player().getSycee() < val) return void(toastMessage(data::text("common_no_yuanbao")));
        the<connection::CommonManager>().showOperateSureLayer(
            [this, slot](const std::any&) { requestOpen(slot); }, [](const std::any&) { the<AlertManager>().close(); },
            {.title = data::text("common_tips"), .msg = format("common_use_yuanbao_open", val)});
        return;
    }
    if (conditionMet(slot)) return requestOpen(slot);
    if (slot == kTowerSlot) return void(toastMessage(format("common_climb_openlevel", val)));
    if (slot == kVipSlot) return void(toastMessage(format("assistFightLayer_vip_unlock", val)));
    toastMessage(format("common_team_unlock", val));
}

// The flags are copied before the request, because afterwards there would be no old state to
// compare with. The request counts slots from 0, so slot 4 is sent as 3.
void AssistFightLayer::requestOpen(int slot) {
    gridStateOld = the<AssistFightManager>().getGridList();
    the<AssistFightManager>().requestOpenGrid(slot - 1);
}

void AssistFightLayer::friendIconClick() {
    if (AssistFightManager::isCloseFriendType(LineUpType))
        return void(toastMessage(data::text("assistFightLayer_friend")));
    removeRunningAnim();
    auto& assists = the<AssistFightManager>();
    // While a friend's hero is shown, a tap sends a request with zeros and the event name that
    // registerEvents listens for; the friend list opens only when the slot is empty.
    if (assists.getFriendIconInfo().friendRoleId != 0)
        return assists.requestGetAssitRole(0, 0, AssistFightManager::GETASSISTROLESUCCESS);
    FriendRoleListLayer::open(LineUpType);
}

// --- tacit stars and bonus ----------------------------------------------------------------------------------------

void AssistFightLayer::showQiheStar() {
    // Below the tacit level the tip stands in for the table and no stars are drawn.
    const bool shown = player().getLevel() >= kTacitLevel;
    find("bg_qihe.txt_tips")->setVisible(!shown);
    find("bg_qihe.panel_table")->setVisible(shown);
    const auto& levels = the<AssistFightManager>().getQiheLevelInfo();
    for (int i = 1; i <= kSlots; ++i) {
        auto* stars = kit::namedChild(find("z" + std::to_string(i)), "bg_lv");
        // Going through slotOpen keeps the stars hidden until the unlock effect has finished.
        stars->setVisible(shown && slotOpen(i));
        if (!stars->isVisible()) continue;
        const auto pictures = tacitStars(levels[std::size_t(i - 1)]);
        for (int k = 1; k <= 5; ++k) {
            auto* star = kit::namedChild<QKImage>(stars, "icon_lv" + std::to_string(k));
            const std::string& picture = pictures[std::size_t(k - 1)];
            // An empty picture name means that star is not shown, and no texture is set for it.
            star->setVisible(!picture.empty());
            if (!picture.empty()) star->setTexture(picture);
        }
    }
    if (shown)
        showQiheDetailList();
    else if (auto* hint = findOptional("icon_xiala"))
        hint->setVisible(false);
}

void AssistFightLayer::showQiheDetailList() {
    // Both lists must be replaced before reloadData, since the table's callbacks read them
    // directly.
    std::tie(attrTbl, subAttrTbl) = qiheLines(the<AssistFightManager>().getQihePreviewInfo(LineUpType));
    auto* area = find("bg_qihe.panel_table");
    if (!bonusTable_) {
        bonusTable_ = QKTableView::create();
        bonusTable_->setName("list_qihe");
        bonusTable_->setDirection(QKTableView::QKSCROLLVERTICAL);
        bonusTable_->setVerticalFillOrder(QKTableView::QKTabViewFILLTOPDOWN);
        bonusTable_->setTableViewSize(area->getSize());
        bonusTable_->setAnchorPoint({0, 0});
        bonusTable_->setPosition(0, 0);
        // Attributes go two to a row and effects one to a row: 5 attributes and 2 effects make 3 +
        // 2 = 5 rows.
        bonusTable_->addZQListener(QKTABLEVIEW_NUMOFCELLSINTABLEVIEW,
                                   [this](QKTableView&) { return int((attrTbl.size() + 1) / 2 + subAttrTbl.size()); });
        bonusTable_->addZQListener(QKTABLEVIEW_SIZEFORINDEX, [](QKTableView&, int) {
            return CellSize{kBonusRowHeight, kBonusRowWidth};
        });
        bonusTable_->addZQListener(QKTABLEVIEW_SIZEATINDEX, [this](QKTableView& view, int index) {
            auto cell = view.dequeueCell();
            if (!cell) cell = QKTableViewCell::create();
            // A reused cell already holds its row, found by tag, so the layout is loaded only for
            // new cells. The row still carries its former content, which fillBonusRow must
            // overwrite.
            auto* row = dynamic_cast<QKWidget*>(cell->getChildByTag(kCellTag));
            if (!row) {
                auto made = createUIByLayoutNew("assist/ZhuzhanCell3");
                made->setAnchorPoint({0, 0});
                made->setPosition(0, 0);
                made->setTag(kCellTag);
                cell->addChild(made);
                row = made.get();
            }
            fillBonusRow(*row, index);
            return cell;
        });
        bonusTable_->addZQListener(QKTABLEVIEW_SCROLL, [this](QKTableView&) { updateHint(); });
        area->addChild(bonusTable_);
    }
    bonusTable_->reloadData();
    updateHint();
}

// With 5 attributes there are 3 attribute rows: index 2 shows the fifth alone, and index 3 shows
// the first effect. Each path sets the second label's visibility, because the row may have been
// used for a pair before.
void AssistFightLayer::fillBonusRow(QKWidget& row, int index) {
    auto* first = kit::namedChild<QKLabel>(&row, "attr1");
    auto* second = kit::namedChild<QKLabel>(&row, "attr2");
    const int attrRows = int((attrTbl.size() + 1) / 2);
    if (index < attrRows) {
        first->setText(qiheLineText(attrTbl[std::size_t(index * 2)]));
        const bool pair = std::size_t(index * 2 + 1) < attrTbl.size();
        second->setVisible(pair);
        if (pair) second->setText(qiheLineText(attrTbl[std::size_t(index * 2 + 1)]));
        return;
    }
    first->setText(subAttrTbl[std::size_t(index - attrRows)].text);
    second->setVisible(false);
}

void AssistFightLayer::updateHint() {
    auto* hint = findOptional("icon_xiala");
    if (!hint) return;
    const int attrRows = int((attrTbl.size() + 1) / 2);
    bool shown = false;
    // The hint needs more than three attribute rows. With 4 rows of height h in a view of height
    // H, it shows while the offset is negative and at most H - 4h; effect rows do not count
    // towards that bound.
    if (bonusTable_ && bonusTable_->isVisible() && attrRows > 3) {
        const float offset = bonusTable_->getContentOffset().y;
        shown = offset < 0 && offset <= bonusTable_->getSize().height - kBonusRowHeight * float(attrRows);
    }
    hint->setVisible(shown);
}

// --- the fate list --------------------------------------------------------------------------------------------------

void AssistFightLayer::drawFateTableView() {
    if (!fateTable_) {
        auto* area = find("Panel_yuanfen");
        fateTable_ = QKTableView::create();
        fateTable_->setName("list_yuanfen");
        fateTable_->setDirection(QKTableView::QKSCROLLVERTICAL);
        fateTable_->setVerticalFillOrder(QKTableView::QKTabViewFILLTOPDOWN);
        fateTable_->setTableViewSize(area->getSize());
        fateTable_->setAnchorPoint({0, 0});
        fateTable_->setPosition(0, 0);
        fateTable_->addZQListener(QKTABLEVIEW_NUMOFCELLSINTABLEVIEW,
                                  [this](QKTableView&) { return int(fateList_.size()); });
        fateTable_->addZQListener(QKTABLEVIEW_SIZEFORINDEX, [this](QKTableView&, int index) {
            // Type 1 marks a hero's head row, which has its own height; all other rows are fates.
            const bool header = fateList_[std::size_t(index)].type == 1;
            return CellSize{header ? kFateHeaderHeight : kFateRowHeight, kFateRowWidth};
        });
        fateTable_->addZQListener(QKTABLEVIEW_SIZEATINDEX, [this](QKTableView& view, int index) {
            auto cell = view.dequeueCell();
            if (!cell) cell = QKTableViewCell::create();
            auto* row = dynamic_cast<QKWidget*>(cell->getChildByTag(kCellTag));
            if (!row) {
                auto made = createUIByLayoutNew("assist/ZhuzhanCell2");
                made->setAnchorPoint({0, 0});
                made->setPosition(10, 0);
                made->setTag(kCellTag);
                cell->addChild(made);
                row = made.get();
            }
            // The row's top meets the cell's: a head row shows the layout's top part only.
            const bool header = fateList_[std::size_t(index)].type == 1;
            row->setPosition(10, (header ? kFateHeaderHeight : kFateRowHeight) - row->getSize().height);
            fillFateRow(*row, index);
            return cell;
        });
        area->addChild(fateTable_, 1);
    }
    fateTable_->setVisible(true);
    // The table is built once and its callbacks read fateList_, so a reload is enough to show a
    // changed list.
    fateTable_->reloadData();
}

void AssistFightLayer::fillFateRow(QKWidget& row, int index) {
    const model::FateListRow& entry = fateList_[std::size_t(index)];
    auto* role = kit::namedChild(&row, "panel_role");
    auto* done = kit::namedChild(&row, "bg1");
    auto* open = kit::namedChild(&row, "bg2");
    const bool header = entry.type == 1;
    role->setVisible(header);
    // A fate without a match value counts as not fulfilled. Exactly one of the two backgrounds is
    // visible on a fate row, and neither on a head row.
    done->setVisible(!header && entry.match.value_or(false));
    open->setVisible(!header && !entry.match.value_or(false));
    if (header) {
        const data::RoleRow* hero = data::RoleData().objectByID(entry.id);
        // A hero missing from the role table leaves the head row blank.
        if (!hero) return role->setVisible(false);
        kit::namedChild<QKImage>(role, "roleicon")->setTexture(hero->getIconPath());
        int quality = hero->quality;
        // The player's own hero takes its quality from the held card, which can differ from the
        // table's; other heroes, or a missing card, use the table's value.
        if (entry.id == player().getProfession())
            if (const auto own = the<model::CardRoleManager>().getRoleById(entry.id)) quality = own->GetQuality();
        kit::namedChild<QKImage>(role, "rolebg")->setTexture(data::GetColorIconByQuality(quality));
        return;
    }
    const data::RoleFateRow* fate = data::RoleFateData().objectByID(entry.id);
    // Both backgrounds get the texts, whichever is visible. An unknown fate writes empty strings,
    // so a reused row does not keep the former fate's words.
    for (QKWidget* bg : {done, open}) {
        kit::namedChild<QKLabel>(bg, "txt_name")->setText(fate ? fate->title : std::string());
        kit::namedChild<QKLabel>(bg, "txt_yuanfen")->setText(fate ? fate->details : std::string());
    }
}

// Links the current members and helpers, applies the resulting changes to roleFateMap and flattens
// that map into rows. The list has to be taken after the update, or it would show the former
// matches.
void AssistFightLayer::refreshFateList() {
    auto& assists = the<AssistFightManager>();
    auto& fates = the<model::FateManager>();
    const auto* list = assists.getStrategyList(LineUpType);
    const auto* slots = assists.getAssistRoleList(LineUpType);
    // A line-up without a list yields no members, and one without slots yields no helpers, so the
    // fates are still worked out.
    const std::vector<std::int64_t> members =
        list ? std::vector<std::int64_t>(list->ids.begin(), list->ids.end()) : std::vector<std::int64_t>{};
    const std::vector<std::int64_t> helpers = slots ? *slots : std::vector<std::int64_t>{};
    fates.updateFateWithChange(roleFateMap, fates.LinkStrategyAndAssit(members, helpers, LineUpType));
    fateList_ = model::FateManager::getFateList(roleFateMap);
    drawFateTableView();
}

// --- animations ---------------------------------------------------------------------------------------------------

void AssistFightLayer::playunLockAnim() {
    // The caller must have checked that gridStateOld is set, since it is dereferenced here. If
    // several slots differ, only the highest is animated; if none does, the snapshot stays for the
    // next refresh.
    const auto& now = the<AssistFightManager>().getGridList();
    int changed = 0;
    for (int i = 1; i <= kSlots; ++i)
        if ((*gridStateOld)[std::size_t(i - 1)] != now[std::size_t(i - 1)]) changed = i;
    if (changed == 0) return;
    auto* slot = find("z" + std::to_string(changed));
    // The looping glow and the lock picture give way first, as the unlock effect plays on the same
    // slot.
    if (auto* glow = kit::namedChild(slot, kLockName)) glow->setVisible(false);
    kit::namedChild(slot, "img_suo")->setVisible(false);
    kit::EffectPlayer::play(*slot, kLockEffect,
                            {.at = {slot->getSize().width / 2, 15},
                             .z = kUnlockZ,
                             .loop = false,
                             .index = 1,
                             .name = std::string(kUnlockName),
                             .onEnd = [this] {
                                 // The snapshot must go before the redraw: only then does slotOpen
                                 // read the live flags and draw the slot as open.
                                 gridStateOld.reset();
                                 refreshWindow();
                             }});
}

// Without a snapshot nothing plays, so refreshes that do not follow a pick stay still.
void AssistFightLayer::playAssistOnAnim() {
    if (!assistOnOld) return;
    const auto* slots = the<AssistFightManager>().getAssistRoleList(LineUpType);
    int changed = 0;
    for (int i = 1; i <= kSlots; ++i) {
        // Short or missing lists read as 0 on either side. Going from 0, 0 to 0, 57 gives slot 2.
        const HeroGmId was = std::size_t(i) <= assistOnOld->size() ? (*assistOnOld)[std::size_t(i - 1)] : 0;
        const HeroGmId now = slots && std::size_t(i) <= slots->size() ? (*slots)[std::size_t(i - 1)] : 0;
        if (was != now) changed = i;
    }
    if (changed == 0) return;
    auto* slot = find("z" + std::to_string(changed));
    auto* parent = dynamic_cast<QKWidget*>(slot->getParent());
    // Played on the slot's parent, so the position is the slot's own within that parent.
    // removeRunningAnim therefore has to look in both places.
    kit::EffectPlayer::play(
        parent ? *parent : *slot, kOpenEffect,
        {.at = slot->getPosition(), .z = kPutInZ, .loop = false, .name = std::string(kPutInName), .onEnd = [this] {
             assistOnOld.reset();
         }});
}

void AssistFightLayer::playGetRoleAnim() {
    // The same event can leave the friend slot empty, and then there is nothing to celebrate.
    if (the<AssistFightManager>().getFriendIconInfo().friendRoleId == 0) return;
    auto* slot = find("z7");
    kit::EffectPlayer::play(*slot, kOpenEffect,
                            {.at = {slot->getSize().width / 2, slot->getSize().height / 2},
                             .z = kPutInZ,
                             .loop = false,
                             .name = std::string(kPutInName)});
}

// Stops the put-in effect on each slot, the friend's included, and on its parent, because the two
// play functions attach it differently. Slots that are not found are skipped.
void AssistFightLayer::removeRunningAnim() {
    for (int i = 1; i <= kFriendSlot; ++i) {
        auto* slot = findOptional("z" + std::to_string(i));
        if (!slot) continue;
        kit::EffectPlayer::stop(*slot, kPutInName);
        if (auto* parent = dynamic_cast<QKWidget*>(slot->getParent())) kit::EffectPlayer::stop(*parent, kPutInName);
    }
    // The stopped effect can no longer be relied on to drop the snapshot; left in place, it would
    // make the next refresh animate an old change.
    assistOnOld.reset();
}

}  // namespace nf::assist
