// The town in the tour, and the top bar on a page of its own with three counters.
#include "framework/core/SceneManager.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/kit/TopBar.h"
#include "game/connection/CommonManager.h"
#include "game/features/login/SaveManager.h"
#include "game/features/town/HomePopups.h"
#include "messages/town.h"
#include "support/Tour.h"
#include "widgets/QKPanel.h"

namespace nf::test {
namespace {

// A full-screen page that holds only the top bar, as a feature screen embeds it.
class TopBarPage final : public BaseLayer {
public:
    TopBarPage() {
        setClassName("GeneralHead");
        setLayerName("logic.common.GeneralHead");
    }
    void initLayer() override {
        const Size window = the<SceneManager>().stack().getWinSize();
        auto root = QKPanel::create();
        root->setSize(window);
        auto head = QKPanel::create();
        head->setName("panel_head");
        head->setSize({window.width, 80});
        head->setPosition(0, window.height - 80);
        root->addChild(head);
        init(root);
    }
    void initUI(const WidgetPtr& ui) override {
        BaseLayer::initUI(ui);
        bar_ = kit::addGeneralHead(*this);
        bar_->setData(data::ModuleType::Mall,
                      {data::HeadResType::PUSH_MAP, data::HeadResType::COIN, data::HeadResType::SYCEE});
    }
    void registerEvents() override {
        if (bar_) bar_->registerEvents();
    }
    void removeEvents() override {
        BaseLayer::removeEvents();
        if (bar_) bar_->removeEvents();
    }

private:
    std::shared_ptr<kit::TopBar> bar_;
};

}  // namespace

TOUR_ENTRY("logic.home.MenuLayer") {
    the<AlertManager>().changeScene(std::string(SceneType::HOME));
    player.frames(30);  // the town's staged loads
}

// The popups after login, each with what its opening needs.
TOUR_ENTRY("logic.home.NoticeLayer") {
    if (auto* save = Game::current().find<login::SaveManager>())
        save->saveGongGao(
            "【开服公告】\n各位少侠：新服「青城一区」今日开启，登录即送招募令与元宝。\n"
            "活动期间每日闯关可得双倍铜币，欢迎结伴同行。");
    the<connection::CommonManager>().openNoticeLayer();
}
TOUR_ENTRY("logic.home.ShowFirstPayLayer") {
    the<AlertManager>().addLayerByFile(town::ShowFirstPayLayer::kPath);
    the<AlertManager>().show();
}
TOUR_ENTRY("logic.home.ShowSecondDayLayer") {
    the<AlertManager>().addLayerByFile(town::ShowSecondDayLayer::kPath);
    the<AlertManager>().show();
}
TOUR_ENTRY("logic.home.SBAddLayer") {
    the<AlertManager>().addLayerByFile(town::SBAddLayer::kPath);
    the<AlertManager>().show();
}
TOUR_ENTRY("logic.home.WeixinLayer") {
    the<AlertManager>().addLayerByFile(town::WeixinLayer::kPath);
    the<AlertManager>().show();
}
TOUR_ENTRY("logic.home.TmallWebLayer") { town::TmallWebLayer::open("http://127.0.0.1/page"); }
TOUR_ENTRY("logic.home.EverydayNotice") {
    the<net::Protocol>().dispatch(s2c::ADVERTISE_PRIORITY{std::vector<int>{1, 2}});
    the<connection::CommonManager>().openEverydayNotice();
}
TOUR_ENTRY("logic.home.HaiBaoLayer") {
    the<AlertManager>().addLayerByFile(town::HaiBaoLayer::kPath);
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.common.GeneralHead") {
    auto page = makeLayer<TopBarPage>();
    the<AlertManager>().addLayer(page, LayerMode::None, LayerTween::None);
    the<AlertManager>().show();
}

}  // namespace nf::test
