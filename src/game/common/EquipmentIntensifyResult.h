#pragma once
// The result of strengthening a piece of equipment: success or a critical success (more levels than were asked for),
// the levels gained and up to three attribute gains, with the sound of each. A passing card in the window's middle,
// over the strengthening screen that opened it; a tap on it or beside it puts it away before its time.
#include <map>

#include "game/common/BaseLayer.h"

namespace nf {

/// What a strengthening gave: the levels gained and the gain of each base attribute changed, and the levels it asked
/// for: one for a single strengthening, which is critical when it gains more; a strengthening as far as the coins go
/// asks for every level it gains, and is no critical success for buying several.
struct IntensifyResult {
    int level = 0;
    std::map<int, double> change_attr{};
    int asked = 1;
};

class EquipmentIntensifyResult : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "common/EquipmentIntensifyResult";
    static constexpr int kSlots = 3;
    EquipmentIntensifyResult();
    void setResult(const IntensifyResult& result);
    /// A tap on the card puts it away, as one beside it does.
    void registerEvents() override;
};

}  // namespace nf
