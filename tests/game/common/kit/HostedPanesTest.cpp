// Hosted panes: one page shown at a time in the host, kept pages reused without a rebuild, and only the page shown
// listening to its events, unless hidden pages are asked to keep listening.
#include "game/common/kit/HostedPanes.h"

#include <gtest/gtest.h>

#include "../ScreenFixture.h"

namespace nf {
namespace {

constexpr Event<> kPing{"HostedPanesTest.ping"};

// A page that counts what happens to it. Constructions go to a counter outside the page, so they
// survive its removal, while pings and shows belong to the one instance and start at 0 after a
// rebuild.
class Page final : public BaseLayer {
public:
    explicit Page(int* built) { ++*built; }
    void registerEvents() override {
        // Every call adds a listener, so a page bound twice would count two pings for one
        // dispatch.
        listen(kPing, [this] { ++pings; });
    }
    void onShow() override {
        BaseLayer::onShow();
        ++shows;
    }
    int pings = 0, shows = 0;
};

struct HostedPanesTest : test::ScreenFixture {
    HostedPanesTest() { host = QKPanel::create(); }
    // The count rises when the factory is called, not when it is handed over, so passing one for a
    // kept page leaves built unchanged.
    kit::HostedPanes::Factory page() {
        return [this] { return LayerPtr(makeLayer<Page>(&built)); };
    }
    // Only for keys that still have a page: the result is dereferenced unchecked. Where a page may
    // be gone, the tests compare page(key) with nullptr.
    Page& pageAt(kit::HostedPanes& panes, int key) { return dynamic_cast<Page&>(*panes.page(key)); }
    // The panes get a raw pointer, and the fixture keeps the host alive longer than the panes
    // local to each test.
    std::shared_ptr<QKPanel> host;
    int built = 0;
};

TEST_F(HostedPanesTest, SwitchingHidesThePageShownAndSilencesIt) {
    kit::HostedPanes panes(host.get());
    panes.show(1, page());
    panes.show(2, page());
    EXPECT_EQ(built, 2);
    EXPECT_EQ(panes.currentKey(), 2);
    EXPECT_FALSE(pageAt(panes, 1).isVisible());
    EXPECT_TRUE(pageAt(panes, 2).isVisible());
    director->dispatch(kPing);
    EXPECT_EQ(pageAt(panes, 1).pings, 0) << "a hidden page hears nothing";
    EXPECT_EQ(pageAt(panes, 2).pings, 1);

    panes.show(1, page());
    EXPECT_EQ(built, 2) << "a kept page is reused";
    director->dispatch(kPing);
    EXPECT_EQ(pageAt(panes, 1).pings, 1) << "its events are bound again, once";
    EXPECT_EQ(pageAt(panes, 2).pings, 1);
    EXPECT_EQ(host->getChildren().size(), 2u);
}

TEST_F(HostedPanesTest, UnkeptPagesAreBuiltAgainAndTheHostForwardsItsLifeCycle) {
    // With false a page is dropped once another is shown, so going 1, 2, 1 builds three pages and
    // the host holds one child at a time.
    kit::HostedPanes panes(host.get(), false);
    panes.show(1, page());
    panes.show(2, page());
    EXPECT_EQ(panes.page(1), nullptr);
    EXPECT_EQ(host->getChildren().size(), 1u);
    panes.show(1, page());
    EXPECT_EQ(built, 3);

    Page& shown = pageAt(panes, 1);
    // Showing the page may already have counted, so only the increase is checked.
    const int shows = shown.shows;
    panes.onShow();
    EXPECT_EQ(shown.shows, shows + 1);
    panes.removeEvents();
    director->dispatch(kPing);
    EXPECT_EQ(shown.pings, 0);
    panes.registerEvents();
    director->dispatch(kPing);
    EXPECT_EQ(shown.pings, 1);
    panes.dispose();
    EXPECT_EQ(panes.current(), nullptr);
    EXPECT_TRUE(host->getChildren().empty());
}

TEST_F(HostedPanesTest, ListeningPagesHearWhileHiddenAndFollowTheHostsEventsOnce) {
    // Listening takes precedence over the false before it: both pages stay, and hidden ones keep
    // their events.
    kit::HostedPanes panes(host.get(), false, kit::HostedPanes::Hidden::Listening);
    panes.show(1, page());
    panes.show(2, page());
    panes.show(1, page());
    EXPECT_EQ(built, 2) << "listening pages are kept";
    director->dispatch(kPing);
    EXPECT_EQ(pageAt(panes, 1).pings, 1) << "bound once, not again on its second showing";
    EXPECT_EQ(pageAt(panes, 2).pings, 1) << "the hidden page hears too";

    panes.removeEvents();
    director->dispatch(kPing);
    // The sum is still the 1 + 1 from before the removal. After one registerEvents each page gains
    // exactly one, the hidden page included.
    EXPECT_EQ(pageAt(panes, 1).pings + pageAt(panes, 2).pings, 2) << "the host's removal silences every page";
    panes.registerEvents();
    director->dispatch(kPing);
    EXPECT_EQ(pageAt(panes, 1).pings, 2);
    EXPECT_EQ(pageAt(panes, 2).pings, 2);
}

}  // namespace
}  // namespace nf
