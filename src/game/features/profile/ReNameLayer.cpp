#include "game/features/profile/ReNameLayer.h"

#include "framework/core/Random.h"
#include "game/common/AlertManager.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/ItemTable.h"
#include "game/data/LoginTables.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/model/BagManager.h"
#include "game/model/GameItem.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf::profile {

namespace {
ScreenRegistration<ReNameLayer> reNameLayerRegistration{std::string(ReNameLayer::kPath)};

constexpr int kMale = 1;  // the hero table's sex of a man

struct NameCounts {
    int family = 0, male = 0, female = 0;
};

NameCounts countNames() {
    NameCounts counts;
    for (const auto& row : data::NameData()) {
        counts.family += !row.familyname.empty();
        counts.male += !row.manname.empty();
        counts.female += !row.womanname.empty();
    }
    return counts;
}
}  // namespace

ReNameLayer::ReNameLayer() : NamePopup(std::string(kLayout), {"playernameInput", kMaxNameLength, "ReNameLayer_input"}) {
    setClassName("ReNameLayer");
}

void ReNameLayer::initUI(const WidgetPtr& ui) {
    NamePopup::initUI(ui);
    showCost("Player.ReName.prop", "Player.Sycee.Rename");
}

void ReNameLayer::registerEvents() {
    NamePopup::registerEvents();
    onClick("btn_random", [this] { btnRandomClickHandle(); });
    find("btn_random")->setClickScaleEnabled(true);
    find("btn_ok")->setClickScaleEnabled(true);
}

void ReNameLayer::btnRandomClickHandle() {
    const NameCounts counts = countNames();
    // Given names follow the sex of the player's leading role.
    const auto* role = data::RoleData().objectByID(the<model::MainPlayer>().getProfession());
    const bool male = role && role->sex == kMale;
    const int given = male ? counts.male : counts.female;
    if (counts.family == 0 || given == 0) return;
    auto& random = the<LooksRandom>();
    const auto* family = data::NameData().objectAt(static_cast<std::size_t>(random.range(1, counts.family)));
    const auto* second = data::NameData().objectAt(static_cast<std::size_t>(random.range(1, given)));
    if (family && second) field().setText(family->familyname + (male ? second->manname : second->womanname));
}

void ReNameLayer::submitName(const std::string& name) {
    if (!syceeCovered()) return;
    the<connection::CommonManager>().reName(name);
}

}  // namespace nf::profile
