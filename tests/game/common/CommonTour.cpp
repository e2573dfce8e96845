// The shared screens in the tour: the toast, the loading veil in both looks and the reconnect dialog.
#include "game/common/LoadingLayer.h"
#include "game/common/ReconnectLayer.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

TOUR_ENTRY("logic.common.ToastMessage") { toastMessage(data::text("common_net_reset_connnet")); }

TOUR_ENTRY("logic.common.LoadingLayer") { the<LoadingService>().show(1); }

TOUR_ENTRY("logic.common.LoadingLayer#dark") { the<LoadingService>().show(2); }

TOUR_ENTRY("logic.common.ReconnectLayer") { ReconnectLayer::open(); }

}  // namespace
}  // namespace nf::test
