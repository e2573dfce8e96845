#include "game/features/profile/HeadPicFrameManager.h"

#include <algorithm>

#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "game/data/TownTables.h"
#include "game/model/MainPlayer.h"
#include "messages/profile.h"

namespace nf::profile {

namespace {
constexpr double kMsPerSecond = 1000;

HeadPicFrame fromRow(int id) {
    HeadPicFrame frame;
    frame.id = id;
    if (const auto* row = data::HeadPicFrameData().objectByID(id)) {
        frame.weight_1 = row->weight_1;
        frame.weight_2 = row->weight_2;
    }
    return frame;
}
}  // namespace

HeadPicFrameManager::HeadPicFrameManager() {
    addProto(&HeadPicFrameManager::onList);
    addProto(&HeadPicFrameManager::onOpened);
    addProto(&HeadPicFrameManager::onSet);
}

bool HeadPicFrameManager::isUnlocked(int frameId) const {
    return std::any_of(unlocked_.begin(), unlocked_.end(), [frameId](const auto& f) { return f.id == frameId; });
}

bool HeadPicFrameManager::haveFirstGetFrame() const {
    return std::any_of(unlocked_.begin(), unlocked_.end(), [](const auto& f) { return f.firstGet; });
}

void HeadPicFrameManager::ClearRed() {
    clearRed_ = false;
    for (auto& frame : unlocked_) frame.firstGet = false;
}

bool HeadPicFrameManager::isExpired(const HeadPicFrame& frame) const {
    return frame.expireTime > 0 && frame.expireTime / kMsPerSecond <= data::GetGameTime();
}

void HeadPicFrameManager::checkValidity() {
    for (auto it = unlocked_.begin(); it != unlocked_.end();) {
        if (!isExpired(*it)) {
            ++it;
            continue;
        }
        const auto* row = data::HeadPicFrameData().objectByID(it->id);
        HeadPicFrame locked = fromRow(it->id);
        it = unlocked_.erase(it);
        if (row && row->lock_visible == 1) locked_.push_back(locked);
    }
}

void HeadPicFrameManager::OpenChangeIconLayer() {
    showLoading();
    send(c2s::HEAD_PIC_FRAME_OPEN{});
}

void HeadPicFrameManager::requestChangeHeadPicFrame(int frameId) {
    showLoading();
    send(c2s::HEAD_PIC_FRAME_SET{frameId});
}

void HeadPicFrameManager::restart() {
    unlocked_.clear();
    locked_.clear();
    clearRed_ = false;
}

void HeadPicFrameManager::onList(const s2c::HEAD_PIC_FRAME_LIST& message) {
    unlocked_.clear();
    locked_.clear();
    for (const auto& record : message.unlocked.value_or(std::vector<s2c::HeadPicFrameRecord>{})) {
        if (!record.id || !data::HeadPicFrameData().objectByID(*record.id)) continue;
        HeadPicFrame frame = fromRow(*record.id);
        frame.firstGet = record.firstGet.value_or(false);
        frame.expireTime = static_cast<double>(record.expireTime.value_or(0));
        unlocked_.push_back(frame);
    }
    // The locked frames are the table's that may show locked, with what the server counted towards them.
    const auto progress = message.progress.value_or(std::vector<s2c::HeadPicFrameProgress>{});
    for (const auto& row : data::HeadPicFrameData()) {
        if (row.lock_visible != 1 || isUnlocked(row.id)) continue;
        HeadPicFrame frame = fromRow(row.id);
        for (const auto& p : progress)
            if (p.id == row.id) frame.currentNum = p.currentNum.value_or(0);
        locked_.push_back(frame);
    }
}

void HeadPicFrameManager::onOpened(const s2c::HEAD_PIC_FRAME_OPEN_RESULT&) {
    hideLoading();
    clearRed_ = true;
}

void HeadPicFrameManager::onSet(const s2c::HEAD_PIC_FRAME_SET_RESULT& message) {
    hideLoading();
    const int code = message.frameCode.value_or(0);
    if (code <= 0) return (void)toastMessage(data::text("HeadPicFrameManager_wuxiao"));
    if (auto* player = Game::current().find<model::MainPlayer>()) player->setHeadPicFrameId(code);
    dispatch(Change_Frame);
}

}  // namespace nf::profile
