#pragma once
// The week of the timed events: one content table (world/tables/EventTimetable.csv) says from which moment of the
// week, in UTC+8, each event is in which stage. The stand-in answers every event's stage from it, pushes each change
// to the logged-in sessions as its clock passes it, and lets a test or an operator force a stage (a row of the
// event_stages table) until the force is lifted. An event may be for players from a level on: those below it are
// told that it is not running, until they reach it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nf::server {

class Call;
class Server;
class Session;

namespace world {

/// One row: from week second `at` (Monday 00:00 UTC+8 is 0) on, the event is in `stage`, until its next row.
struct TimetableRow {
    int id = 0;
    std::string event;
    int stage = 0;
    std::int64_t at = 0;
    /// The stage puts the event's button in the town's row of event entries.
    bool inRow = false;
};

/// The whole week, every event's rows by ascending week second.
class Timetable {
public:
    /// Reads the built table; throws DataError naming the row of a bad day or time.
    static Timetable read(const std::filesystem::path& content);
    explicit Timetable(std::vector<TimetableRow> rows);

    /// The event's stage at a week second: its last row at or before it, else its last row of the week before
    /// (the week wraps); 0 for an event without rows.
    int stageAt(std::string_view event, std::int64_t weekSecond) const;
    /// Whether the event is in the town's row at a week second.
    bool inRowAt(std::string_view event, std::int64_t weekSecond) const;
    /// The week seconds at which some stage changes, ascending, once each.
    std::vector<std::int64_t> changes() const;
    /// The events, in the order of their first row.
    std::vector<std::string> events() const;
    const std::vector<TimetableRow>& rows() const { return rows_; }

private:
    const TimetableRow* rowAt(std::string_view event, std::int64_t weekSecond) const;
    std::vector<TimetableRow> rows_;
};

/// The server's timetable, read once from its content.
const Timetable& timetable(Server& server);

/// The event's stage now: the forced one when a row of event_stages names it, else the timetable's.
int stageOf(Server& server, std::string_view event);
/// Forces the event into a stage (tests; an operator writes the same row); the next poll pushes the change.
void forceStage(Server& server, std::string_view event, int stage);
/// Lifts the force: the timetable decides again.
void unforceStage(Server& server, std::string_view event);
/// When, after t on the server's clock, the timetable next changes the event's stage; nothing when it never does.
std::optional<double> nextChange(Server& server, std::string_view event, double t);

/// The week a moment of the server's clock belongs to, as what lasts a week keys it: the server time of that week's
/// Monday 00:00 (UTC+8), in seconds.
std::int64_t weekOf(double t);

/// What an event's feature tells a session of its stage: after every login, and whenever the stage changes.
using StagePush = std::function<void(Call& call, int stage)>;
/// The team level from which a player takes part in an event, as the content has it; below it he is told that the
/// event is not running (stage 0), and the stage once his level reaches it. None: every player hears the stage.
using StageGate = std::function<int(Server& server)>;
/// Registers the event's push at start-up (`const bool pushes = world::onStage("escort", ...);`).
bool onStage(std::string event, StagePush push, StageGate gate = {});
/// The stage last told to the session of the event: 0 before any, and while its level holds the player back.
int toldStage(const Session& session, std::string_view event);

}  // namespace world
}  // namespace nf::server
