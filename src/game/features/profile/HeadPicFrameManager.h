#pragma once
// The head frames: the ones the player has unlocked (timed ones expire by their row's validity), the locked ones the
// server lets show with the progress towards them, the new marks cleared once the frame screen has been opened, the
// request that wears one, and the attribute bonus of the frame worn.
#include <map>
#include <optional>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct HEAD_PIC_FRAME_RESULT;
struct HEAD_PIC_FRAME_REFRESH_RESULT;
struct HEAD_PIC_FRAME_OPEN_RESULT;
struct HEAD_PIC_FRAME_SET_RESULT;
struct HeadPicFrameEntry;
}  // namespace s2c

namespace nf::profile {

/// One frame as the lists hold it; the weights come from its table row.
struct HeadPicFrame {
    int id = 0;
    /// Newly obtained: the new mark.
    bool firstGet = false;
    /// The end of a timed frame, milliseconds of the server clock.
    double expireTime = 0;
    /// Progress towards a locked frame.
    int currentNum = 0;
    int weight_1 = 0, weight_2 = 0;
};

class HeadPicFrameManager final : public Manager {
public:
    static constexpr Event<> Init_Data{"HeadPicFrameManager.Init_Data"};
    static constexpr Event<> Brush_Frame{"HeadPicFrameManager.Brush_Frame"};
    /// The server confirmed the frame now worn.
    static constexpr Event<int> Change_Frame{"HeadPicFrameManager.Change_Frame"};
    /// The frame every player owns, worn when the chosen one has expired or is not unlocked.
    static constexpr int kDefaultFrame = 1;

    HeadPicFrameManager();

    std::vector<HeadPicFrame>& getUnlockedList() { return unlockedlist; }
    std::vector<HeadPicFrame>& getLockedList() { return lockedList; }
    const std::vector<HeadPicFrame>& getUnlockedList() const { return unlockedlist; }
    /// Unlocked and not expired; an expired frame met here moves to the locked list.
    bool isUnlocked(int frameId);
    /// Whether the worn frame may stay: false (and, with reset, the server asked to put frame 1 on) when it is not
    /// unlocked or has expired. Until this login's lists have arrived every frame may stay and nothing is asked.
    bool checkFrameTime(int frameId, bool reset);
    /// Moves every expired timed frame to the locked list.
    void checkValidity();
    /// Whether a frame has expired by its row's validity and the server clock; a frame without validity never does.
    bool isExpired(const HeadPicFrame& frame) const;
    /// An unlocked frame not yet looked at.
    bool haveFirstGetFrame() const;
    bool isClearRed() const { return clearRed; }
    /// Clears the flag and the new mark of every unlocked frame.
    void ClearRed();
    /// The attribute bonus of the worn frame: attribute type -> value.
    std::map<int, double> getAttribute();
    /// The bag holds the goods that unlock the frame.
    bool isEnough(int frameId) const;

    void requestHeadPicFrameData();
    void requestChangeHeadPicFrame(int frameId);
    /// Tells the server that the frame screen opens (under the loading veil); its answer allows the clearing.
    void OpenChangeIconLayer() { requestOpenLayer(); }
    void requestOpenLayer();
    /// A fresh login to this or another account: the last account's frames go; its lists come after the login.
    void restart() override;
    /// A re-login to the same account: the clearing waits for a new answer and the lists for this login's.
    void reload();

private:
    void onList(const s2c::HEAD_PIC_FRAME_RESULT& message);
    void onRefresh(const s2c::HEAD_PIC_FRAME_REFRESH_RESULT& message);
    void onOpened(const s2c::HEAD_PIC_FRAME_OPEN_RESULT& message);
    void onSet(const s2c::HEAD_PIC_FRAME_SET_RESULT& message);
    void storeUnlocked(const HeadPicFrame& frame);
    void storeLocked(const HeadPicFrame& frame);

    std::vector<HeadPicFrame> unlockedlist, lockedList;
    bool clearRed = false;
    /// This login's full lists have arrived.
    bool listArrived = false;
};

}  // namespace nf::profile
