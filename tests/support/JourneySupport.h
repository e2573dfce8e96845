#pragma once
// What several journeys need besides the player: prepared accounts on the stand-in, the way into the town and the
// toasts on screen.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace s2c {
struct HeroRecord;
}

namespace nf {
class QKWidget;
}
namespace nf::engine {
class Node;
struct Vec2;
}  // namespace nf::engine

namespace nf::editor {
class EditorSession;
}  // namespace nf::editor

namespace nf::server {
class Server;
}

namespace nf::test {

class JourneyPlayer;

/// An account whose character stands at that level, with 20000 coins, 300 ingots and 100 stamina.
void addCharacter(server::Server& server, const std::string& account, int level, const std::string& name = "林清风");

/// Plays the login road as the account (JourneyPlayer::loginAs) and waits in the town until the login has completed,
/// then settles. False when a step timed out.
bool enterTownAs(JourneyPlayer& player, std::string_view account);
/// Waits (within the frames given) until the top screen has that class name, then lets it settle; false when it never
/// came.
bool settleOn(JourneyPlayer& player, std::string_view screen, int budget = 3000);
/// The text of a label on the top screen by name path; "" when there is none.
std::string shownText(JourneyPlayer& player, std::string_view path);
/// Whether a time left reads in days and hours ("13天23时"), as one of a day or more does.
bool inDaysAndHours(std::string_view text);
/// Whether a widget on the top screen by name path is there and visible.
bool shownOnTop(JourneyPlayer& player, std::string_view path);
/// Confirms the desktop's test payment sheet that a top-up opens before its bill; false when none comes.
bool confirmTestPayment(JourneyPlayer& player);

/// An account some way into the game, made of the stand-in's own data as its handlers keep it: a character at level
/// 40 with plenty of coins, ingots and true qi, a score of heroes raised some levels and stars, five of them on the
/// main line-up, a bag of goods and loose pieces of equipment, the first three chapters cleared with three stars, the
/// tower's first floors climbed and a VIP level.
void addAdvancedCharacter(server::Server& server, const std::string& account);

/// A new player of `level` as the road leaves him: the main hero, the three starters and the heroes `recruited` after
/// them, the first `standing` of those, the main hero first, on the main line-up's places in the order they open.
void addRoadCharacter(server::Server& server, const std::string& account, int level, const std::vector<int>& recruited,
                      int standing);

/// The stand-in's id of the account of that user name; 0 when there is none.
std::int64_t accountOf(server::Server& server, const std::string& account);
/// The account's normal stages 1 to the last given won once, each with three stars.
void winStagesThrough(server::Server& server, const std::string& account, int lastStage);

/// Puts goods into an account's bag on the stand-in: {item id, count} each.
void giveBagItems(server::Server& server, const std::string& account, const std::vector<std::pair<int, int>>& goods);

/// Plays the fight that a request started: skipped through on the fight scene (or, where the client has none, over a
/// plain scene standing in for it) until the result screen (of that class) shows with its buttons. False when any
/// step timed out.
bool skipFightToResult(JourneyPlayer& player, std::string_view resultScreen = "FightResultLayer");

/// Fills both travel line-ups from the main line-up's heroes, alternately, as the line-up editor's double tab
/// stores them, one change at a time; false when the server's confirmation did not come.
bool setTravelLineups(JourneyPlayer& player);

/// Gives the player of a tour or journey a dozen heroes of every quality (instance ids from 9001) and puts four of
/// them on the main line-up, as the server's lists would.
void grantTourHeroes();

/// A hero record as the server lists one: that template, instance id and level, one star, no experience.
s2c::HeroRecord tourHero(int templateId, long long gmId, int level);
/// The player record of a tour's own player (林清风) at a level with coins, as the server pushes it; the login counts
/// as complete, so hero totals are worked out.
void tourPlayer(long long playerId, int level, long long coins = 0);

/// The point of the window at a widget's centre, where a player's tap or drag on it lands.
engine::Vec2 centreOf(const QKWidget& widget);

/// One touch along a path: a press at the first point, eight moves to each next one in turn, and the release at the
/// last, a frame after each. Quick: a fast hand's, each leg's moves within one frame and the finger resting ten
/// frames after each leg.
void dragAlong(JourneyPlayer& player, const std::vector<engine::Vec2>& points, bool quick = false);

/// Drags a vertical list, a step at a time, until the widget inside it can be tapped, as a player scrolls to what is
/// below (or above) the fold. False when it never comes into reach.
bool scrollToTappable(JourneyPlayer& player, QKWidget& list, QKWidget& widget);

/// Whether a toast with that text shows on the current scene.
bool toastSays(const JourneyPlayer& player, std::string_view text);
/// Waits for the rewards' list that a claim opens over the screen, closes it and settles on the screen again.
bool closeRewardsBackTo(JourneyPlayer& player, std::string_view screen, int budget = 3000);
/// How many toasts with that text show at once.
int toastsSaying(const JourneyPlayer& player, std::string_view text);

/// The coin dialog's count chooser, which opens over the screen even for one coin bag held: the player takes count
/// of his bags, from the whole stack it offers, and the server opens them. False when no chooser opened, it did not
/// offer the stack or the bags were not used.
bool takeCoinBags(JourneyPlayer& player, int count);

/// How many requests of that message name the client sent among the messages the player remembers.
int sentCount(const JourneyPlayer& player, std::string_view name);
/// Every visible widget of that name below a node, depth first.
void visibleNamed(engine::Node& node, std::string_view name, std::vector<QKWidget*>& out);

/// The town's buttons that a tap at their centre still reaches: none may while a screen stands over the town.
std::vector<std::string> townButtonsInReach(JourneyPlayer& player);

/// The client turned into the editor shell's canvas, as the editing mode starts it: the edit scene replaces the
/// player's scene.
editor::EditorSession& startEditing(JourneyPlayer& player);

}  // namespace nf::test
