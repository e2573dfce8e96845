// The tour catches what it claims to: screens that lack a widget their code needs, show a picture that has no
// recipe, or hold a label too small for its text each come back with that fault, and a sound screen with none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "framework/core/Director.h"
#include "framework/core/Scope.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/common/ReconnectLayer.h"
#include "support/Content.h"
#include "support/StandIn.h"
#include "support/Tour.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::test::tour_faults_test {
namespace {

// The tests hand the tour one entry at a time and judge it by the fault strings that come back,
// matched by fragments of their text. Broken screens come from one layer class that spoils a real
// layout in a chosen way; a crash, a lasting veil and a sound screen have entries of their own.
// Most go through tourOne or tourApart, which return a shot holding faults and a picture path. The
// veil test drives openTourEntry on its own player instead, because it also has to ask that player
// whether the veil is up.
constexpr std::string_view kLayout = "common/OperateSure2";

/// A real layout, and one thing wrong with the screen built on it.
class FaultyScreen final : public BaseLayer {
public:
    enum class Fault { MissingWidget, MissingPicture, OverflowingLabel };
    explicit FaultyScreen(Fault fault) : BaseLayer(std::string(kLayout)), fault_(fault) {
        setClassName("FaultyScreen");
    }
    // The damage is done after the base has set up the layout. fault_ is already set by then,
    // since a virtual call made during the base's construction would not reach this override.
    void initUI(const WidgetPtr& ui) override {
        BaseLayer::initUI(ui);
        switch (fault_) {
            case Fault::MissingWidget:
                // The result is dropped on purpose: the failed lookup alone has to raise the
                // fault.
                find<QKLabel>("txt_absent");
                break;
            case Fault::MissingPicture: {
                auto image = QKImage::create("art/common/no_such_picture.png");
                ui->addChild(image);
                break;
            }
            case Fault::OverflowingLabel: {
                // The pointer is used unchecked, so whatever layout kLayout names must hold a
                // label called txt_message.
                auto* message = find<QKLabel>("txt_message");
                message->setTextAreaSize({120, 30});
                message->setSize({120, 30});
                message->setText("这一行字太长了，放不进这个小小的框里。");
                break;
            }
        }
    }

private:
    Fault fault_;
};

TourEntry faultyEntry(FaultyScreen::Fault fault) {
    // The fault is captured by value because the entry is opened after this function has returned.
    return {"test.tour.FaultyScreen", "journeys", [fault](JourneyPlayer&) {
                auto& alerts = the<AlertManager>();
                alerts.addLayer(makeLayer<FaultyScreen>(fault), LayerMode::BlockAndGray, LayerTween::None);
                alerts.show();
            }};
}

std::string joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    return all;
}

TEST(Tour, AScreenWithAMissingWidgetPictureOrRoomyLabelIsAFault) {
    struct Case {
        FaultyScreen::Fault fault;
        const char* expected;
    };
    const Case cases[] = {
        {FaultyScreen::Fault::MissingWidget, "no widget \"txt_absent\""},
        {FaultyScreen::Fault::MissingPicture, "art/common/no_such_picture.png"},
        {FaultyScreen::Fault::OverflowingLabel, "label txt_message of FaultyScreen overflows its box"},
    };
    TempDir pictures;
    for (const auto& c : cases) {
        const auto shot = tourOne(faultyEntry(c.fault), 1136, pictures.path());
        bool found = false;
        // One matching fault is enough, so further faults on the same screen do not fail the case.
        for (const auto& f : shot.faults) found = found || f.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << c.expected << " among:\n" << joined(shot.faults);
    }
}

TEST(Tour, AScreenThatBringsTheGameDownIsAFaultOfItsOwn) {
    TempDir pictures;
    // abort() ends the process it runs in, so this entry goes through tourApart; run in the test's
    // own process it would take the whole test program down.
    const TourEntry crashing{"test.tour.Crashing", "journeys", [](JourneyPlayer&) { std::abort(); }};
    const auto shot = tourApart(crashing, 1136, pictures.path());
    // An assertion that stops the test, as faults[0] is read next.
    ASSERT_EQ(shot.faults.size(), 1u) << joined(shot.faults);
    EXPECT_NE(shot.faults[0].find("killed by signal"), std::string::npos) << shot.faults[0];
}

// A screen still waiting for the server is drawn once the loading veil has lifted; a veil that stays is a fault.
TEST(Tour, ThePictureWaitsForTheLoadingVeilAndAVeilThatStaysIsAFault) {
    for (const bool lifts : {true, false}) {
        const TourEntry waiting{"test.tour.ReconnectLayer", "journeys", {}};
        JourneyPlayer player(tourOptions(waiting, 1136));
        const Scope scope;  // the lifting timer's, gone before the game
        // The player's options come from the entry without an opener; the opener is added to a
        // copy, since it needs the scope, which must be declared after the player.
        TourEntry entry = waiting;
        entry.open = [&scope, lifts](JourneyPlayer&) {
            ReconnectLayer::open();
            the<LoadingService>().show();
            if (lifts)
                the<Director>().addTimer(
                    scope, 3000, 1, [](double) { the<LoadingService>().hide(); }, nullptr);
        };
        // Opening has to succeed in both rounds: a veil that stays is told through the faults, not
        // by a failed open.
        ASSERT_TRUE(openTourEntry(player, entry)) << lifts;
        EXPECT_EQ(player.veilUp(), !lifts);
        const auto faults = player.takeFaults();
        const bool said = std::any_of(faults.begin(), faults.end(), [](const std::string& f) {
            return f.find("veil has stayed up") != std::string::npos;
        });
        // With lifts true, the veil is down and no such fault is told; with lifts false, both are
        // the other way round.
        EXPECT_EQ(said, !lifts) << joined(faults);
    }
}

TEST(Tour, ASoundScreenOpensAtBothWidthsWithoutFaultAndIsDrawn) {
    TempDir pictures;
    const auto entries = tourEntries();
    const auto reconnect = std::find_if(entries.begin(), entries.end(),
                                        [](const TourEntry& e) { return e.path == ReconnectLayer::kPath; });
    // Stops before the end iterator could be dereferenced, should the tour no longer list this
    // screen.
    ASSERT_NE(reconnect, entries.end());
    for (const int width : kTourWidths) {
        const auto shot = tourOne(*reconnect, width, pictures.path());
        EXPECT_TRUE(shot.faults.empty()) << width << ":\n" << joined(shot.faults);
        EXPECT_TRUE(std::filesystem::exists(shot.picture)) << width;
    }
}

}  // namespace
}  // namespace nf::test::tour_faults_test
