#pragma once
// Options shared by every subcommand of the deadline executable.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace deadline {

struct CommonOptions {
  std::string dataDir;     // preferences, logs, journals ("" = a fresh temporary folder per run, removed at exit)
  std::string contentDir;  // content folder ("" = the one next to the executable's sources)
  uint32_t seed = 1;
  std::string logLevel = "warning";
  std::vector<std::string> sdk;  // key=value overrides of the simulated device services
  int shapeWidth = 0;            // --shape W:H of autoplay and play (0: the default 1242 x 2688)
  int shapeHeight = 0;
  std::string backend;  // --backend URL of play, autoplay and shot: the services' backend ("" = the configured one)
};

// Applies the content folder and the log level; returns false (with a message) when the
// content folder does not exist.
bool ApplyCommon(const CommonOptions& o);
// Why `dir` cannot serve as the data folder ("" when it can): a file or a device, a folder that
// does not exist and cannot be made, one that cannot be written. The command line refuses such
// a --data before anything runs.
std::string DataDirProblem(const std::string& dir);
// A fresh data folder under the system temp dir (for runs that were given none), removed when
// the process ends (tools/deadline/TempData.h); "" when none could be made.
std::string MakeTempDataDir();
// Gives the headless screen the options' --shape (engine::Screen::SetShape), when one was
// given; a shape outside 9:21..3:4 is clamped with a one-line notice on stderr naming `who`.
void ApplyShape(const CommonOptions& o, const char* who);
// Starts the game scene in `world` with the options' service overrides. The first call of a
// run prints one informational line when the services' keys are not set (unless the log
// level is error or none).
bool StartGameIn(engine::World& world, const CommonOptions& o);

int RunValidate(const CommonOptions& o);
// With `narrate`, each level is told line by line (bots/Narrator.h) instead of one result line.
int RunAutoplay(const CommonOptions& o, int levels, double maxSeconds, bool narrate = false);
int RunPlay(const CommonOptions& o, int levels, double maxSeconds);
// afterEnd >= 0: level N is played to its end and the picture is taken afterEnd seconds after
// it (its win or lose menu); otherwise `at` seconds into it. A `pose` (ShotPoses()) shows the
// home menu of level N with a services panel open instead of playing it.
int RunShot(const CommonOptions& o, int level, double at, const std::string& out, int width, int height,
            double afterEnd = -1, const std::string& pose = "");
// The poses of `deadline shot --pose`: "settings", "consent1", "consent2", "consent3", "offline".
const std::vector<std::string>& ShotPoses();
// The per-user data folder ($XDG_DATA_HOME/deadline, else ~/.local/share/deadline).
std::string DefaultDataDir();

// The development backend on 127.0.0.1:`port` (0: a free port) with its database at `dbPath`,
// until SIGTERM or SIGINT (tools/deadline/Backend.cpp). A `seedPath` names a JSON file of
// promotion records that replace the database's before it listens.
int RunBackend(int port, const std::string& dbPath, const std::string& seedPath = "");
// backend.sqlite in the per-user data folder.
std::string DefaultBackendDb();

}  // namespace deadline
