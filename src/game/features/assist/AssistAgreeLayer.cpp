/*
 * Shows the tacit levels of the assist slots and lets the player raise them. open copies the slots
 * and achievements from AssistFightManager into this layer before the screen is shown, and the
 * drawing methods work from those copies. A press on the button only checks and sends a request;
 * the display changes when levelUpAgreeSuccess reaches onLevelUp. That rebuilds the copies,
 * redraws and starts a chain of effects, during which successFlag blocks slot changes until
 * playEffect(false) ends it.
 */
#include "game/features/assist/AssistAgreeLayer.h"

#include <algorithm>
#include <cmath>

#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/ResGetWayManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/NamedChild.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/AssistTables.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/GameLabels.h"
#include "game/data/RewardDisplay.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/assist/AssistRules.h"
#include "game/features/assist/AssistShared.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::assist {

namespace {

ScreenRegistration<AssistAgreeLayer> assistAgreeLayerRegistration{std::string(AssistAgreeLayer::kPath)};

constexpr int kSeveralAttributes = 100;
constexpr double kPercentUnit = 100;
constexpr float kCostGap = 10, kCostScale = 0.8f;
constexpr int kEffectZ = 500;

/// The slot picture of a main attribute list: one attribute's own, several attributes' shared one.
std::string slotPicture(const std::vector<int>& main, bool selected) {
    static const std::map<int, std::string_view> names{
        {1, "qixue"}, {2, "wuli"}, {3, "fanyu"}, {4, "neili"}, {5, "shenfa"}, {kSeveralAttributes, "quanshuxing"}};
    // {3} selected gives bg_kw_fanyu2.png, and {1, 2} unselected gives bg_kw_quanshuxing1.png. An
    // empty list or an id without a picture also falls back to the shared one.
    const int key = main.size() == 1 ? main.front() : kSeveralAttributes;
    const auto it = names.find(key);
    const std::string_view name = it == names.end() ? names.at(kSeveralAttributes) : it->second;
    return "ui_new/Zhuzhan/bg_kw_" + std::string(name) + (selected ? "2" : "1") + ".png";
}

void drawStars(QKWidget& panel, int level) {
    const auto pictures = tacitStars(level);
    for (int k = 1; k <= 5; ++k) {
        auto* star = kit::namedChild<QKImage>(&panel, "icon_lv" + std::to_string(k));
        const std::string& picture = pictures[std::size_t(k - 1)];
        // An empty name means no star at this position; the icon is hidden because the panel is
        // redrawn for other levels and may still show an old star.
        star->setVisible(!picture.empty());
        if (!picture.empty()) star->setTexture(picture);
    }
}

std::string format(std::string_view key, const data::stringUtils::FormatArg& a,
                   const data::stringUtils::FormatArg& b = std::nullopt) {
    const data::stringUtils::FormatArg args[] = {a, b};
    return data::stringUtils::formatArgs(data::text(key), args).value_or("");
}

}  // namespace

AssistAgreeLayer::AssistAgreeLayer() : BaseLayer(std::string(kLayout)) { setClassName("AssistAgreeLayer"); }

AssistAgreeLayer& AssistAgreeLayer::open(int lineUpType) {
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerByFile<AssistAgreeLayer>(kPath, LayerMode::BlockAndGray, LayerTween::None);
    // The data must be in place before the screen is shown, since onShow draws from slots_ and
    // achieves_.
    screen.loadData(lineUpType);
    alerts.show();
    return screen;
}

// Collects what the screen shows for slot n (1 to 6) from the manager and the rule tables. The
// manager's lists start at 0, so slot n reads element n - 1.
AssistAgreeLayer::SlotEntry AssistAgreeLayer::buildSlot(int n) const {
    auto& assists = the<AssistFightManager>();
    SlotEntry entry;
    entry.level = assists.getQiheLevelInfo()[std::size_t(n - 1)];
    // Level 0 uses the attribute lists of level 1, so a slot that was never raised still has
    // attributes to name.
    for (const auto& list : data::AgreeAttributeData().GetAttrTblIndex(std::max(entry.level, 1), n)) {
        std::vector<int> types;
        for (const std::string& t : list)
            if (const auto v = data::toNumber(t)) types.push_back(int(*v));
        entry.attrTbl.push_back(std::move(types));
    }
    entry.currBuf = data::AgreeRuleData().GetPercentValue(entry.level);
    entry.nextBuf = data::AgreeRuleData().GetPercentValue(entry.level + 1);
    if (const data::AgreeRuleRow* next = data::AgreeRuleData().GetDataInfo(entry.level + 1))
        entry.item = next->GetItemInfo();
    entry.LockState = assists.getGridList()[std::size_t(n - 1)];
    return entry;
}

void AssistAgreeLayer::loadData(int lineUpType) {
    LineUpType = lineUpType;
    // The details and the button index slots_ with currIndex_ - 1, so it has to stay within 1 to
    // 6.
    currIndex_ = the<AssistFightManager>().getLastSelectPos();
    achieveDataReady();
    for (int n = 1; n <= kSlotCount; ++n) slots_[std::size_t(n - 1)] = buildSlot(n);
}

void AssistAgreeLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* area = find("Panel_Qihechengjiu");
    table_ = QKTableView::create();
    table_->setName("list_achieve");
    table_->setDirection(QKTableView::QKSCROLLVERTICAL);
    table_->setVerticalFillOrder(QKTableView::QKTabViewFILLTOPDOWN);
    table_->setTableViewSize(area->getSize());
    table_->setAnchorPoint({0, 0});
    table_->setPosition(0, 0);
    table_->addZQListener(QKTABLEVIEW_NUMOFCELLSINTABLEVIEW, [](QKTableView&) { return kAchievements; });
    table_->addZQListener(QKTABLEVIEW_SIZEFORINDEX, [](QKTableView&, int) {
        return CellSize{kAchieveRowHeight, kAchieveRowWidth};
    });
    table_->addZQListener(QKTABLEVIEW_SIZEATINDEX, [this, width = area->getSize().width](QKTableView& view, int index) {
        auto cell = view.dequeueCell();
        // Cells are reused while scrolling: only a new cell gets the QiheCell layout, tagged so
        // that it is found again, and cellInfoSet then overwrites whatever the row showed before.
        if (!cell) cell = QKTableViewCell::create();
        auto* row = dynamic_cast<QKWidget*>(cell->getChildByTag(kCellTag));
        if (!row) {
            auto made = createUIByLayoutNew("assist/QiheCell");
            made->setAnchorPoint({0, 0});
            made->setPosition((width - made->getSize().width) / 2, 0);
            made->setTag(kCellTag);
            cell->addChild(made);
            row = made.get();
        }
        cellInfoSet(*row, index);
        return cell;
    });
    table_->addZQListener(QKTABLEVIEW_SCROLL, [this](QKTableView&) { updateHint(); });
    area->addChild(table_);
}

void AssistAgreeLayer::registerEvents() {
    if (registered_) return;
    registered_ = true;
    // A level-up cut short by leaving the screen would otherwise leave successFlag set, and slot
    // clicks would be ignored.
    successFlag = needAchieveEffect = false;
    activatedMark_.reset();
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    onClick("Button_Qihe_1", [this] { qiheButtonClick(); });
    for (int n = 1; n <= kSlotCount; ++n) onClick("z" + std::to_string(n), [this, n] { iconPosClick(n); });
    listen(AssistFightManager::levelUpAgreeSuccess, [this](int pos, int level) { onLevelUp(pos, level); });
}

void AssistAgreeLayer::removeEvents() {
    registered_ = false;
    // Both effects call back into this layer when they end, so they are stopped before it goes.
    // The row may already be gone, hence the weak pointer.
    kit::EffectPlayer::stop(*find("bg_shuxing"), "qihe1");
    if (auto row = effectRow_.lock())
        if (auto* widget = dynamic_cast<QKWidget*>(row.get())) kit::EffectPlayer::stop(*widget, "qihe3");
    BaseLayer::removeEvents();
}

void AssistAgreeLayer::removeUI() {
    table_.reset();
    BaseLayer::removeUI();
}

void AssistAgreeLayer::onShow() {
    BaseLayer::onShow();
    showIocnLevelList();
    showIocnLevelDetails();
    table_->reloadData();
    const int reached = int(std::count_if(achieves_.begin(), achieves_.end(), [](auto& a) { return a.reached(); }));
    table_->setContentOffset({0, -achieveOffset(reached, table_->getSize().height)});
    updateHint();
}

// --- slots and details --------------------------------------------------------------------------------------------

void AssistAgreeLayer::showIocnLevelList() {
    for (int n = 1; n <= kSlotCount; ++n) showIocnLevelNode(n, n == currIndex_);
}

void AssistAgreeLayer::showIocnLevelNode(int n, bool selected) {
    const SlotEntry& entry = slots_[std::size_t(n - 1)];
    auto* button = find<QKButton>("z" + std::to_string(n));
    // Hidden first, so that a locked slot, which returns early below, keeps no arrow from before.
    kit::namedChild(button, "img_arrow")->setVisible(false);
    const std::vector<int> main = entry.attrTbl.empty() ? std::vector<int>{} : entry.attrTbl.front();
    auto* stars = kit::namedChild(button, "bg_lv");
    const bool open = entry.LockState;
    button->setTextureNormal(slotPicture(main, open && selected));
    kit::namedChild(button, "img_suo")->setVisible(!open);
    kit::namedChild(button, "txt_kaifang" + std::to_string(n))->setVisible(!open);
    stars->setVisible(open);
    if (!open) return;
    kit::namedChild(button, "img_arrow")->setVisible(selected);
    drawStars(*stars, entry.level);
}

// The first attribute line is the main list, the second the sub list. The method runs again on a
// slot change and on a level-up, so a line without attributes is hidden explicitly; otherwise it
// would keep the previous slot's text.
void AssistAgreeLayer::showIocnLevelDetails() {
    const SlotEntry& entry = slots_[std::size_t(currIndex_ - 1)];
    const int level = entry.level;
    drawStars(*find("bg_xuanzhong.bg_lv"), level);
    const bool top = level >= kMaxLevel;
    const char* current[] = {"bg_shuxing.txt_shuxing1", "bg_shuxing.txt_shuxing3"};
    const char* next[] = {"bg_shuxing.txt_shuxing2", "bg_shuxing.txt_shuxing4"};
    auto* image = find<QKImage>("bg_xuanzhong.Image_Qihe_1");
    auto* instruction = find<QKLabel>("bg_shuxing.TextArea_Qihe_1");
    for (std::size_t l = 0; l < 2; ++l) {
        auto* cur = find<QKLabel>(current[l]);
        auto* nxt = find<QKLabel>(next[l]);
        if (l >= entry.attrTbl.size() || entry.attrTbl[l].empty()) {
            cur->setVisible(false);
            nxt->setVisible(false);
            continue;
        }
        const auto& types = entry.attrTbl[l];
        // The table values are hundredths of a percent and fractions are cut off: 1550 gives 15.5
        // and is shown as 15%.
        const double curPercent = std::floor(entry.currBuf[l] / kPercentUnit);
        const double nextPercent = std::floor(entry.nextBuf[l] / kPercentUnit);
        std::string name;
        std::string names;
        if (types.size() == 1) {
            name = names = data::AttributeTypeStr(types.front());
        } else {
            name = data::text("assistAgreeLayer_all");
            for (std::size_t i = 0; i < types.size(); ++i) names += (i ? "," : "") + data::AttributeTypeStr(types[i]);
        }
        cur->setText(format("assistAgreeLayer_add", name, data::shortNumber(curPercent) + "%"));
        nxt->setText(format("assistAgreeLayer_add", name, data::shortNumber(nextPercent) + "%"));
        cur->setVisible(true);
        nxt->setVisible(!top);
        instruction->setText(format("assistAgreeLayer_text1", names));
        image->setTexture(slotPicture(types, true));
    }
    find<QKLabel>("bg_shuxing.txt_qihe1")->setText(format("assistAgreeLayer_text2", level));
    auto* nextTitle = find<QKLabel>("bg_shuxing.txt_qihe2");
    nextTitle->setVisible(!top);
    find("bg_shuxing.icon_jiantou1")->setVisible(!top);
    find("bg_shuxing.icon_jiantou2")->setVisible(!top);
    auto* costs = find("icon_panel");
    costs->setVisible(!top);
    if (top) return;
    nextTitle->setText(format("assistAgreeLayer_text2", level + 1));
    // The costs drawn for the previous slot or level would otherwise stay under the new ones.
    costs->removeAllChildren();
    float x = 0;
    for (const data::DropRecord& cost : entry.item) {
        auto reward = data::getReward(cost);
        // A cost without a reward to display takes no space, as x only moves on after a slot is
        // added. A slot 100 wide advances it by 100 * 0.8 + 10 = 90.
        if (!reward) continue;
        auto node = kit::RewardSlot::createWithOwned(*reward);
        node->setAnchorPoint({0, 0});
        node->setScale(kCostScale);
        node->setPosition(x, 0);
        costs->addChild(node);
        x += node->getSize().width * kCostScale + kCostGap;
    }
}

void AssistAgreeLayer::iconPosClick(int n) {
    // While the level-up effects run, a change of slot would redraw the details under them.
    if (successFlag) return;
    if (!slots_[std::size_t(n - 1)].LockState) return void(toastMessage(data::text("assistAgreeLayer_open")));
    currIndex_ = n;
    the<AssistFightManager>().setLastSelectPos(n);
    showIocnLevelList();
    showIocnLevelDetails();
}

void AssistAgreeLayer::qiheButtonClick() {
    const SlotEntry& entry = slots_[std::size_t(currIndex_ - 1)];
    if (!entry.LockState) return void(toastMessage(data::text("assistAgreeLayer_open")));
    if (entry.level >= kMaxLevel) return void(toastMessage(data::text("assistAgreeLayer_top_level")));
    std::vector<ResKey> shortItems;
    auto& player = the<model::MainPlayer>();
    for (const data::DropRecord& cost : entry.item)
        if (player.bagCount(cost.itemId.value_or(0)) < cost.number.value_or(0))
            shortItems.push_back({cost.itemId.value_or(0), int(data::EnumDropType::GOODS)});
    if (!shortItems.empty()) {
        if (!the<ResGetWayManager>().openResGetLayerByList(shortItems))
            toastMessage(data::text("assistAgreeLayer_no_pro"));
        return;
    }
    the<AssistFightManager>().requestQihe(currIndex_);
}

// --- achievements -------------------------------------------------------------------------------------------------

float AssistAgreeLayer::achieveOffset(int reached, float listHeight) {
    // The content is 12 * 85 = 1020 high. With a list 400 high, 4 reached gives 1020 - 400 - 3 *
    // 85 = 365, which puts row 4 at the top; 0 or 1 reached gives 620, the start of the list. With
    // 12 reached the sum is -315 and is raised to 0, the end, so the list is not scrolled past its
    // last row.
    const int n = std::max(reached, 1);
    return std::max(0.f, kAchieveRowHeight * kAchievements - listHeight - float(n - 1) * kAchieveRowHeight);
}

void AssistAgreeLayer::achieveDataReady() {
    auto& assists = the<AssistFightManager>();
    achieves_.clear();
    int reached = 0;
    for (int id = 1; id <= kAchievements; ++id) {
        AchieveEntry entry;
        entry.level = id;
        std::tie(entry.currNum, entry.totalNum) = assists.getAchieveState(id);
        const auto [des, name] = assists.getAchieveTemplete(id);
        entry.achieveName = name;
        entry.achieveDes = des;
        if (entry.reached()) ++reached;
        achieves_.push_back(std::move(entry));
    }
    // The first count has nothing to compare with and asks for no effect; later a change, for
    // instance from 3 to 4 reached, does.
    needAchieveEffect = currAchieveCount && *currAchieveCount != reached;
    currAchieveCount = reached;
}

void AssistAgreeLayer::cellInfoSet(QKWidget& row, int index) {
    if (std::size_t(index) >= achieves_.size()) return;
    const AchieveEntry& entry = achieves_[std::size_t(index)];
    // Both panels get the texts and visibility then picks one, because a reused row may come from
    // an entry in the other state.
    for (const char* bg : {"bg_t1", "bg_t2"}) {
        auto* panel = kit::namedChild(&row, bg);
        kit::namedChild<QKLabel>(panel, "txt_title")->setText(entry.achieveName);
        kit::namedChild<QKLabel>(panel, "txt_shuoming")->setText(entry.achieveDes);
        kit::namedChild<QKLabel>(panel, "txt_jindu")
            ->setText(std::to_string(entry.currNum) + "/" + std::to_string(entry.totalNum));
    }
    kit::namedChild(&row, "bg_t1")->setVisible(!entry.reached());
    auto* reachedPanel = kit::namedChild(&row, "bg_t2");
    reachedPanel->setVisible(entry.reached());
    auto* mark = kit::namedChild(reachedPanel, "icon_jihuo");
    mark->setVisible(entry.reached());
    // Each reached row built while the flag is set replaces the one remembered before, so the
    // effect goes to the last one built. The weak pointers let the table drop the row in the
    // meantime.
    if (needAchieveEffect && entry.reached()) {
        effectRow_ = row.shared();
        activatedMark_ = mark->shared();
    }
}

void AssistAgreeLayer::updateHint() {
    auto* hint = find("icon_xiala");
    const float offset = table_->getContentOffset().y;
    // Shown only at the start of a list that is longer than its view: with a height of 400 the
    // limit is 400 - 1020 = -620, and scrolling one row down to -535 hides the hint.
    hint->setVisible(offset < 0 && offset <= table_->getSize().height - kAchieveRowHeight * kAchievements);
}

// --- a level-up ---------------------------------------------------------------------------------------------------

void AssistAgreeLayer::onLevelUp(int pos, int) {
    // The level in the event is not used, as buildSlot reads it from the manager. achieveDataReady
    // has to run before reloadData, because the rows built there look at needAchieveEffect to pick
    // the row for the effect.
    successFlag = true;
    achieveDataReady();
    if (pos >= 1 && pos <= kSlotCount) {
        slots_[std::size_t(pos - 1)] = buildSlot(pos);
        currIndex_ = pos;
    }
    table_->reloadData();
    const int reached = currAchieveCount.value_or(0);
    table_->setContentOffset({0, -achieveOffset(reached, table_->getSize().height)});
    showIocnLevelList();
    showIocnLevelDetails();
    playEffect(true);
}

void AssistAgreeLayer::playEffect(bool start) {
    if (start) {
        // Scrolling could reuse the row that carries the effect, so the list is held still. The
        // row's mark stays hidden until its effect ends.
        table_->setTouchEnabled(false);
        if (auto mark = activatedMark_.lock()) mark->setVisible(false);
        addResultEffect(1);
        return;
    }
    // Ends the sequence and undoes what the start set up; without clearing successFlag here, slot
    // clicks would stay ignored.
    if (auto mark = activatedMark_.lock()) mark->setVisible(true);
    activatedMark_.reset();
    needAchieveEffect = successFlag = false;
    table_->setTouchEnabled(true);
}

// Step 1 plays the panel effect, whose end calls this again with 3 for the row effect, whose end
// calls playEffect(false).
void AssistAgreeLayer::addResultEffect(int step) {
    kit::EffectPlayer::stop(*find("bg_shuxing"), "qihe1");
    if (step == 1) {
        kit::EffectPlayer::play(
            *find("bg_shuxing"), "qihe1",
            {.at = {190, 80}, .z = kEffectZ, .loop = false, .onEnd = [this] { addResultEffect(3); }});
        return;
    }
    auto row = std::dynamic_pointer_cast<QKWidget>(effectRow_.lock());
    // Without a change in the reached count or a live row the chain ends here, so the list and the
    // slots are released at once.
    if (!needAchieveEffect || !row) return playEffect(false);
    kit::EffectPlayer::stop(*row, "qihe3");
    kit::EffectPlayer::play(*row, "qihe3",
                            {.at = {208, 37}, .z = kEffectZ, .loop = false, .onEnd = [this] { playEffect(false); }});
}

}  // namespace nf::assist
