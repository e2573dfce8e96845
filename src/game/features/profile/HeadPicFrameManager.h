#pragma once
// The head frames: the ones the player owns (timed ones end), the locked ones the table lets show with the progress
// towards them, the new marks cleared once the frame screen has been opened, and the request that wears one.
#include <optional>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct HEAD_PIC_FRAME_LIST;
struct HEAD_PIC_FRAME_OPEN_RESULT;
struct HEAD_PIC_FRAME_SET_RESULT;
}  // namespace s2c

namespace nf::profile {

/// One frame as the lists hold it; the weights come from its table row.
struct HeadPicFrame {
    int id = 0;
    /// Owned and not yet looked at.
    bool firstGet = false;
    /// The end of a timed frame, milliseconds of the server clock (0: none).
    double expireTime = 0;
    /// Progress towards a locked frame.
    int currentNum = 0;
    int weight_1 = 0, weight_2 = 0;
};

class HeadPicFrameManager final : public Manager {
public:
    static constexpr Event<> Change_Frame{"HeadPicFrameManager.Change_Frame"};
    /// The frame every player owns, worn when the chosen one has ended.
    static constexpr int kDefaultFrame = 1;

    HeadPicFrameManager();

    std::vector<HeadPicFrame>& getUnlockedList() { return unlocked_; }
    std::vector<HeadPicFrame>& getLockedList() { return locked_; }
    const std::vector<HeadPicFrame>& getUnlockedList() const { return unlocked_; }
    bool isUnlocked(int frameId) const;
    /// An owned frame not yet looked at.
    bool haveFirstGetFrame() const;
    bool isClearRed() const { return clearRed_; }
    /// Clears the flag and the new mark of every owned frame.
    void ClearRed();
    /// Whether a timed frame has ended by the server clock; a frame without an end never does.
    bool isExpired(const HeadPicFrame& frame) const;
    /// Moves every ended timed frame to the locked list.
    void checkValidity();
    /// Tells the server that the frame screen opens (under the loading veil); its answer allows the clearing.
    void OpenChangeIconLayer();
    void requestChangeHeadPicFrame(int frameId);
    void restart() override;

private:
    void onList(const s2c::HEAD_PIC_FRAME_LIST& message);
    void onOpened(const s2c::HEAD_PIC_FRAME_OPEN_RESULT& message);
    void onSet(const s2c::HEAD_PIC_FRAME_SET_RESULT& message);

    std::vector<HeadPicFrame> unlocked_, locked_;
    bool clearRed_ = false;
};

}  // namespace nf::profile
