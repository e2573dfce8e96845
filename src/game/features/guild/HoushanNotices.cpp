/*
 * Builds the three notices from one confirm dialog, through a helper that takes the text key, the
 * number put into that text and the extra step for cancel. Two of them close down to the screen
 * that ran the fight, guarded against that screen being gone; the third closes whatever is then on
 * top.
 */
#include "game/features/guild/HoushanNotices.h"

#include <functional>
#include <string>
#include <string_view>

#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/common/OperateSure.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"

namespace nf::guild {
namespace {

constexpr std::string_view kLayout = "common/OperateSure1";

void notice(std::string_view key, int amount, std::function<void()> back) {
    SureOptions options;
    options.uiconfig = std::string(kLayout);
    options.title = data::text("common_tips");
    options.msg = data::stringUtils::format(data::text(std::string(key)), amount).value_or("");
    // Both answers close the dialog first. The extra step has to come after that: the third
    // notice's step closes the top screen, which would otherwise be the dialog itself.
    the<connection::CommonManager>().showOperateSureLayer([](const std::any&) { the<AlertManager>().close(); },
                                                          [back](const std::any&) {
                                                              the<AlertManager>().close();
                                                              back();
                                                          },
                                                          options);
}

std::function<void()> backTo(BaseLayer& screen) {
    // The weak pointer is tested before the raw one is used, since the dialog can outlive the
    // screen and layer would then dangle.
    return [alive = std::weak_ptr<engine::Node>(screen.shared()), layer = &screen] {
        if (!alive.expired() && layer->isShow) the<AlertManager>().closeAllToLayer(*layer);
    };
}

}  // namespace

void setTwoMinuteBackBossLayer(BaseLayer& screen) { notice("Zone_time_out_two_minute", 2, backTo(screen)); }

void setTenMinuteBackBossLayer(BaseLayer& screen) { notice("Zone_time_out_ten_minute", 10, backTo(screen)); }

void setTenSecondBackBossLayer() {
    notice("Zone_time_out_ten_second", 20, [] { the<AlertManager>().close(); });
}

}  // namespace nf::guild
