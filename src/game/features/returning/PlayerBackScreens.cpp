/*
 * Draws the returning-player screens from the manager's state and sends the player's presses back
 * to it. Each opening of the event screen resets its page, copies the display list and starts a
 * one-second tick; the manager's events then redraw the tasks or mark a button as taken. The
 * copied records feed the row list, which passes them to the row drawer along with the screen that
 * owns the click handlers. The popup sends the typed invite code and waits for the success event.
 */
#include "game/features/returning/PlayerBackScreens.h"

#include <algorithm>
#include <cstdio>

#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RecordRankPane.h"
#include "game/data/DropTables.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/returning/RecallTables.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKRichText.h"
#include "widgets/QKTextField.h"
#include "widgets/RichMarkup.h"

namespace nf::returning {
namespace {

const ScreenRegistration<PlayerBackMainLayer> mainScreen{std::string(PlayerBackMainLayer::kPath)};
const ScreenRegistration<PlayerBackRewardLayer> rewardScreen{std::string(PlayerBackRewardLayer::kPath)};

using kit::part;

constexpr std::string_view kGiftTabOn = "ui_new/back/tab_libaoh.png", kGiftTabOff = "ui_new/back/tab_libao.png",
                           kTaskTabOn = "ui_new/back/tab_renwuh.png", kTaskTabOff = "ui_new/back/tab_renwu.png",
                           kTaken = "ui_new/back/btn_lqlbh.png";
// The same size is written out as 18 in run()'s markup, so a change here needs one there too.
constexpr int kFontSize = 18;

PlayBackManager& back() { return the<PlayBackManager>(); }

// The text is escaped, so a < or & in it shows as itself and can't break the markup. The colour
// goes in unescaped and must be a plain value such as #3d3d3d.
std::string run(std::string_view colour, std::string_view text) {
    return std::string(R"(<font face="simhei" color=")") + std::string(colour) + R"(" fontSize="18">)" +
           richEscaped(text) + "</font>";
}

void taken(QKButton& button) {
    button.setTouchEnabled(false);
    button.setTextureNormal(std::string(kTaken));
}

}  // namespace

// --- the event screen -------------------------------------------------------------------------------------------

PlayerBackMainLayer::PlayerBackMainLayer() : BaseLayer(std::string(kLayout)) { setClassName("PlayerBackMainLayer"); }

std::string PlayerBackMainLayer::introduction() {
    return std::string(R"(<p style="text-align:left; margin:3px">)") +
           run("#3d3d3d", data::text("playerbackMain_text1")) + run("#008030", data::text("playerbackMain_text2")) +
           run("#3d3d3d", data::text("playerbackMain_text3")) + "</p>";
}

std::string PlayerBackMainLayer::remaining(std::int64_t seconds) { return kit::daysLeft(seconds); }

void PlayerBackMainLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* area = find("panel_textarea");
    auto rich = QKRichText::create(area->getSize());
    rich->setFontSize(kFontSize);
    rich->setAnchorPoint({0.5f, 1});
    rich->setPosition({area->getSize().width / 2, area->getSize().height});
    area->addChild(rich);
    // A plain pointer: the panel holds the text as its child and keeps it alive once the local
    // handle is gone.
    intro_ = rich.get();
    rows_ = kit::RowList(
        *find("panel_renwu"), [] { return createUIByLayoutNew(kCellLayout); }, {kRowWidth, kRowHeight},
        [this](QKWidget& row, int i) {
            // Reads tasks_ when a row is drawn, so a new list needs no new callback. An index past
            // the current tasks leaves the row untouched.
            if (i < int(tasks_.size())) PlayerBackCell::draw(*this, row, tasks_[std::size_t(i)]);
        });
}

void PlayerBackMainLayer::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
    onClick("btn_huigui1", [this] { showPage(0); });
    onClick("btn_huigui2", [this] {
        showPage(1);
        if (tasks_.empty()) toastMessage(data::text("playerbackMain_not_task"));
    });
    onClick("btn_lingqu", [] { back().lingquLibao(); });
    onClick("btn_zhaohui", [] { back().showPlayerBackRewardLayer(); });
    listen(PlayBackManager::UPDATETASK, [this] { drawTasks(); });
    // Despite the similar names, this event marks the recall button and the next one the return
    // gift's button. The popup below closes on this same event.
    listen(PlayBackManager::LIBAOLINGQUSUCCESS, [this] { taken(*find<QKButton>("btn_zhaohui")); });
    listen(PlayBackManager::ZHUANGSHULIBAOLINGQUSUCCESS, [this] { taken(*find<QKButton>("btn_lingqu")); });
    // A cached screen opens again: its page, its tasks and its clock start afresh each time.
    intro_->setText(introduction());
    showPage(0);
    drawTasks();
    drawButtons();
    tick();
    timer_ = addTimer(1000, Timers::kForever, nullptr, [this](double) { tick(); });
}

void PlayerBackMainLayer::onShow() { BaseLayer::onShow(); }

void PlayerBackMainLayer::showPage(int page) {
    page_ = page;
    find<QKButton>("btn_huigui1")->setTextureNormal(std::string(page == 0 ? kGiftTabOn : kGiftTabOff));
    find<QKButton>("btn_huigui2")->setTextureNormal(std::string(page == 1 ? kTaskTabOn : kTaskTabOff));
    find("panel_libao")->setVisible(page == 0);
    find("panel_renwu")->setVisible(page == 1);
}

// Both buttons are reset before the record is read, since a cached screen may still carry the
// taken look from an earlier opening. With no record both stay active.
void PlayerBackMainLayer::drawButtons() {
    const auto& info = back().getRecallReturnInfo();
    auto* recall = find<QKButton>("btn_zhaohui");
    auto* gift = find<QKButton>("btn_lingqu");
    recall->setTouchEnabled(true);
    recall->setTextureNormal("ui_new/back/btn_zhaohui.png");
    gift->setTouchEnabled(true);
    gift->setTextureNormal("ui_new/back/btn_lqlb.png");
    if (!info) return;
    if (info->fromPlayerId != 0) taken(*recall);
    // Only the lowest bit counts: 3 & 1 is 1 and marks the gift taken, 2 & 1 is 0 and leaves it
    // open.
    if (info->rewardGot & 1) taken(*gift);
}

void PlayerBackMainLayer::drawTasks() {
    // A copy, so the rows keep matching the count set below even if the manager rebuilds its own
    // list. It must be replaced before setCount(), because the rows are drawn from it.
    tasks_ = back().getShowTaskList();
    rows_.setCount(int(tasks_.size()));
    rows_.scrollToIndex(0);
}

void PlayerBackMainLayer::tick() {
    // A missing record counts as -1, so the screen also closes once the manager has forgotten the
    // return. At exactly 0 it still stands and shows zero; a later tick sees a negative value and
    // closes it.
    const std::int64_t left = back().secondsLeft().value_or(-1);
    find<QKLabel>("txt_time")->setText(remaining(left));
    if (left >= 0) return;
    // The timer goes first, so that it can't tick on behind a closed screen.
    if (timer_) the<Director>().removeTimer(*timer_);
    timer_.reset();
    // The event is over: this screen closes, and whatever stands above it (the recall popup) with it.
    the<AlertManager>().closeAllToLayer(*this);
}

// --- a task row -------------------------------------------------------------------------------------------------

void PlayerBackCell::draw(BaseLayer& owner, QKWidget& row, const RecallTaskRecord& task) {
    // Null when the task has no table row: name, title and rewards then come out empty, while
    // state and progress still show.
    const RecallTaskRow* data = task.row;
    const bool underway = task.state == 0;
    const bool noJump = data && (data->type == 3003 || data->type == 3004);
    part<QKWidget>(row, "img_ditu")->setVisible(underway);
    part<QKWidget>(row, "btn_qianwang")->setVisible(underway && !noJump);
    // State 2 passes none of these three tests, so such a row shows neither the picture nor a
    // button.
    part<QKWidget>(row, "btn_lingqu")->setVisible(task.state == 1);
    // A total of zero gives 0 instead of a division by zero. With 3 of 4 steps the bar stands at
    // 75; 5 of 4 gives 125 and is cut to 100, while the label still reads 5/4.
    const double ratio = task.totalstep != 0 ? double(task.currstep) / double(task.totalstep) * 100 : 0;
    part<QKLoadingBar>(row, "load_bar")->setPercent(float(std::clamp(ratio, 0.0, 100.0)));
    part<QKLabel>(row, "txt_jindu")->setText(std::to_string(task.currstep) + "/" + std::to_string(task.totalstep));
    part<QKLabel>(row, "txt_name")->setText(data ? data->name : "");
    part<QKLabel>(row, "txt_neirong")->setText(data ? data->title : "");
    part<QKImage>(row, "img_tu")->setTexture("icon/task/" + (data ? data->icon_id : std::string()) + ".png");
    // The handlers keep only the id, because tasks_ is replaced on updates and a pointer to this
    // record could dangle. The go button looks the task up at the click, and gotoTask() refuses
    // when there is none.
    const int id = task.taskid;
    owner.onClick(*part<QKWidget>(row, "btn_lingqu"), [id] { back().getReward(id); });
    owner.onClick(*part<QKWidget>(row, "btn_qianwang"), [id] { back().gotoTask(back().task(id)); });
    // The first reward stands in the right slot, the second in the left.
    const auto list = data ? data::RewardConfigureData().GetRewardItemListById(data->reward_id) : std::nullopt;
    const auto rewards =
        list ? std::optional(std::vector<data::RewardDisplay>(list->begin(), list->end())) : std::nullopt;
    for (int n = 0; n < 2; ++n) {
        auto* slot = part<QKWidget>(row, n == 0 ? "img_bg2" : "img_bg1");
        const bool shown = rewards && n < int(rewards->size());
        slot->setVisible(shown);
        if (!shown) continue;
        const data::RewardDisplay& reward = (*rewards)[std::size_t(n)];
        // A hero reward takes the role's own icon; if the role isn't in the table, the drop's path
        // stays.
        std::string icon = reward.path.value_or("");
        if (reward.type == int(data::EnumDropType::ROLE))
            if (const auto* role = data::RoleData().objectByID(reward.itemid.value_or(0))) icon = role->getIconPath();
        part<QKImage>(*slot, "img_icon_1")->setTexture(icon);
        const auto* item = reward.type == int(data::EnumDropType::GOODS)
                               ? data::ItemData().objectByID(reward.itemid.value_or(0))
                               : nullptr;
        const int quality = reward.quality.value_or(1);
        // The frame changes only when the slot is an image and the reward states a quality.
        // Fragments, which are goods whose item type is Piece, take a background of their own.
        if (auto* frame = dynamic_cast<QKImage*>(slot); frame && reward.quality)
            frame->setTexture(item && item->type == int(data::EnumGameItemType::Piece)
                                  ? data::GetBackgroundForFragmentByQuality(quality).value_or("")
                                  : data::GetColorIconByQuality(quality));
        char count[24];
        std::snprintf(count, sizeof count, "%lld", reward.number.value_or(0));
        part<QKLabel>(*slot, "txt_number_1")->setText(count);
        kit::addPieceImg(*part<QKWidget>(*slot, "img_icon_1"), kit::MarkedGoods(reward));
        slot->setTouchEnabled(true);
        // Copied out because reward refers into a local vector that is gone by the time the slot
        // is pressed.
        const int kind = reward.type.value_or(0), itemId = reward.itemid.value_or(0);
        owner.onClick(*slot, [itemId, kind] { ShowItemTipLayer(itemId, kind); });
    }
}

// --- the recall reward popup ------------------------------------------------------------------------------------

PlayerBackRewardLayer::PlayerBackRewardLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("PlayerBackRewardLayer");
}

void PlayerBackRewardLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("txt_inviteddesc")->setVisible(false);
    auto* field = find<QKTextField>("txt_shurukuang1");
    field->setMaxLengthEnabled(true);
    field->setMaxLength(kCodeLength);
    field->setCursorEnabled(true);
    field->setPlaceHolder(data::text("playerbackReward_code"));
    // Only the first drop of row 1's return_reward is shown. Without the row or the drop, the
    // count is blank and the icon's texture is left as it was.
    const RecallConfRow* conf = recallConf().objectByID(1);
    const auto drops = conf ? data::parseDropRecords(conf->return_reward) : std::vector<data::DropRecord>{};
    const auto reward = drops.empty() ? std::nullopt : data::getReward(drops.front());
    auto* icon = find<QKImage>("img_res_icon");
    if (reward) icon->setTexture(reward->path.value_or(""));
    icon->setScale(0.5f);
    find<QKLabel>("txt_num")->setText(reward ? "x" + std::to_string(reward->number.value_or(0)) : "");
}

void PlayerBackRewardLayer::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
    onClick("btn_ok", [this] {
        const std::string code = find<QKTextField>("txt_shurukuang1")->getText();
        if (code.empty()) return void(toastMessage(data::text("playerbackReward_code_null")));
        back().requestApplyRecallInviteCode(code);
    });
    // Sending the code doesn't close the popup; it waits for this event, so a refused code can be
    // typed again.
    listen(PlayBackManager::LIBAOLINGQUSUCCESS, [] { the<AlertManager>().close(); });
}

}  // namespace nf::returning
