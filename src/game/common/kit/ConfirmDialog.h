#pragma once
// A confirmation with "do not remind me again": the tip dialog, unless the player ticked its box before, in which
// case the action runs at once. The choice is kept where the feature says: on the device under a key of the local
// store (a ticked box is stored on OK or cancel and written at once), or on a flag of the feature's manager until
// the client restarts (set to the box's state on either answer).
//
//     kit::ConfirmDialog::ask(kit::Remind::stored("mall_refresh_tip"), {.msg = text}, [this] { refresh(); });
#include <cstdint>
#include <functional>
#include <string>

#include "game/common/OperateSure.h"

namespace nf::kit {

class Remind {
public:
    static Remind stored(std::string key);
    /// The flag lives in the feature's manager, which outlives every dialog.
    static Remind session(bool& flag);

    /// The player asked not to be asked again.
    bool silenced() const;
    /// The box's state on an answer.
    void answered(bool ticked) const;

private:
    std::string key_;
    bool* flag_ = nullptr;
};

/// A "not again today" choice kept on the device: the server time of the ticked answer, as text under a key of the
/// local store. It silences the question from that time until the server day (UTC+8) ends. Both the stored time and
/// the start of the day are read once, when the asking screen opens; they stay fixed while it is open.
class DayRemind {
public:
    static DayRemind read(std::string key, double now);

    /// Not ticked since 00:00:01 of the day it was read on.
    bool silenced() const { return dayStart_ <= stored_; }
    /// A ticked answer stores the time and flushes the store at once.
    void answered(bool ticked, double now);
    std::int64_t stored() const { return stored_; }
    std::int64_t dayStart() const { return dayStart_; }

private:
    std::string key_;
    std::int64_t stored_ = 0;
    std::int64_t dayStart_ = 0;
};

class ConfirmDialog {
public:
    /// The tip dialog with the options, or onOk at once when the choice silences it (then nullptr). onCancel runs
    /// after the dialog closed.
    static OperateSureTip* ask(const Remind& remind, SureOptions options, std::function<void()> onOk,
                               std::function<void()> onCancel = nullptr);
};

}  // namespace nf::kit
