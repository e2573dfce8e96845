#pragma once
// The figures that `./check bench` prints, one "name value unit" line each. A bench file registers a function that
// measures and returns its figures; the bench main runs those whose names match the filter, each in a process of
// its own.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nf::test {
class JourneyPlayer;
}
namespace nf::server {
class Server;
}

namespace nf::bench {

struct Figure {
    std::string name;
    double value = 0;
    std::string unit;
    /// The most the figure may be; the bench fails when it is over.
    std::optional<double> limit{};
};

using FigureSource = std::function<std::vector<Figure>()>;

/// Registers a source under the names of the figures it gives (the filter is matched against them); returns true
/// so that it can initialise a static in the bench file.
bool registerFigures(std::vector<std::string> names, FigureSource source);

/// Plays the client to the town in this process (the bench's --play ROUNDS) and prints its resident memory there
/// ("town N KB", the stand-in let go) or after some of the rounds ("round20 N KB"); 0 when every round was played.
int playRounds(int rounds);

/// Plays the client to the town in this process (the bench's --all-screens), opens every tour screen that can open
/// in a game already under way from there, going back to the town after each, and prints the resident memory of the
/// client then ("screens N KB", the stand-in let go); 0 when it came back each time.
int openEveryScreen();

/// Leaves the main town alone in the game's frame loop on the real clock for this many seconds, then as long again
/// with the window minimised (the bench's --idle-town SECONDS), and prints the processor share of each ("idle 0.12",
/// "minimised 0.01": processor seconds of all the process's threads over the seconds passed), and of the first the
/// frames run and drawn a second ("idle_frames 60", "idle_drawn 24"), at the frame rate the client's game
/// initialisation sets. With window, the same in a window on the display (the bench's --idle-town-window SECONDS).
int idleTown(double seconds, bool window = false);

/// Opens every tour screen twice, each in a child process, and prints the opening figures (the bench's
/// --open-screens); 0 when they could be measured.
int openScreens();

/// On the stand-in, a guild the account founds, with three of the server's cast as members.
void foundGuildWithCast(server::Server& server, const std::string& account);

/// This thread's processor seconds.
double threadSeconds();

/// Runs the work in a child process, so that it finds nothing another run left behind, and returns what it wrote
/// back (the work runs here when no child can be started).
std::string inChildProcess(const std::function<std::string()>& work);

/// Whether this is a quick run (the bench's --quick, passed on to its children): each figure is measured once, to
/// check that the whole bench runs and keeps its limits, rather than as the median of several runs.
bool quick();
/// The repetitions of a measure: these in a full run, one in a quick run.
int runs(int full);

/// Median of the run times in seconds of `runs` calls of fn, after `warmup` calls that are not counted; in a quick
/// run one call, after at most one warm-up.
double medianSeconds(const std::function<void()>& fn, int runs, int warmup = 3);

/// The two sides of a ratio timed in turns: each round times every side once, first to last and then last to first,
/// after one untimed call of each; each side's fastest time is kept. A burst of other work on the machine falls on
/// a round of every side alike, and only ever adds time, so the fastest are what the work itself takes. A side
/// returns the seconds it measured (its own clock, its own median of frames). A quick run takes as many rounds:
/// one round alone is as slow as the machine is at that moment.
std::vector<double> fastestInTurns(const std::vector<std::function<double()>>& sides, int rounds, bool warmUp = true);
/// The wall-clock seconds of one call.
double secondsOf(const std::function<void()>& fn);
/// The median of n samples, in a quick run too.
double medianOf(const std::function<double()>& sample, int n);

}  // namespace nf::bench
