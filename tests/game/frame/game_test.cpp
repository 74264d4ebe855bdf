/*
 * Drives the game's state machine through set_state and checks what each transition causes: menus
 * shown, map loaded, level advanced, sounds played and finishes counted. Tests on the plain
 * fixture look at maps, menus and listeners; those on GameWithServices first put a services root
 * into the world, so sounds can be counted from the audio journal and finishes from the stored
 * counters. Transitions take effect inside the set_state call, so many checks follow it without a
 * frame step, while sound counts need one more frame.
 */
#include "engine/audio/AudioSystem.h"
#include "game/services/BNConfig.h"
#include "game/services/BNDataManager.h"
#include "tests/game/frame/GameFixture.h"

using namespace Brannoc;
using States = Game::States;

using GameStates = test::GameFixture;

namespace {

// The game scene with a services root holding the stored counters and the sound manager, whose
// effects are the shipped ones: the state machine's sounds and finish reports can be counted.
class GameWithServices : public test::GameFixture {
 protected:
  // Order matters here. The services root is assembled and attached while the content directory
  // points at the shipped sounds, then the directory switches to the test fixtures before
  // BuildScene loads its maps from there. The closing frame lets the game start, so callers begin
  // in Home with the first map loaded.
  void BuildWithServices(const std::vector<std::string>& order) {
    engine::Resources::SetContentDir(DEADLINE_SOURCE_CONTENT_DIR);  // the shipped sounds
    // Children are added before the root is attached, so the whole tree enters the world together
    // with its configuration already set.
    auto root = std::make_unique<engine::GameObject>("BNManager");
    auto* bn = root->AddComponent<Quillkit::BNManager>();
    bn->bnConfig = std::make_shared<Quillkit::BNConfig>();
    bn->bnConfig->SoundEffect = true;
    auto data = std::make_unique<engine::GameObject>("BNDataManager");
    counters = data->AddComponent<Quillkit::BNDataManager>();
    root->AddChild(std::move(data));
    auto sound = std::make_unique<engine::GameObject>("SoundManager");
    sound->AddComponent<Quillkit::SoundManager>();
    root->AddChild(std::move(sound));
    world.Attach(std::move(root));
    engine::Resources::SetContentDir(std::string(DEADLINE_TEST_FIXTURES) + "/content");
    BuildScene(order);
    world.StepFrames(1);
  }
  // Returns the total since the journal began, not since the last call, so a repeated check
  // expects the same number when nothing new played. Each call also advances the world by one
  // frame.
  int Plays(const std::string& clip) {
    world.StepFrames(1);  // the audio phase journals this frame's requests
    int n = 0;
    for (const auto& e : world.System<engine::AudioSystem>().journal().entries())
      if (e.clip == clip && (e.event == "oneshot" || e.event == "play")) ++n;
    return n;
  }
  // Not owned: the component belongs to the object moved into the root, and so to the world once
  // that is attached.
  Quillkit::BNDataManager* counters = nullptr;
};

}  // namespace

TEST_F(GameStates, StartEntersHomeShowsTheHomeMenuAndLoadsTheMap) {
  BuildScene({"A", "B", "C"});
  world.StepFrames(1);
  EXPECT_EQ(gameComp->state(), States::Home);
  EXPECT_TRUE(gameComp->menuHome->gameObject()->activeSelf());
  EXPECT_FALSE(gameComp->menuGame->gameObject()->activeSelf());
  // The map name joins the first mode of the order, "A", with "Map" and the index 0.
  EXPECT_EQ(MapName(), "AMap0");
  EXPECT_EQ(gameComp->map->gameObject()->parent(), gameComp->gameObject());
}

TEST_F(GameStates, TransitionToTheCurrentStateDoesNothing) {
  BuildScene({"A"});
  world.StepFrames(1);
  int changes = 0, loads = 0;
  gameComp->onStateChange.Add([&](States) { ++changes; });
  gameComp->OnMapLoaded.Add([&] { ++loads; });
  // A Ref turns false once its object is destroyed, so a Ref that still holds proves this very map
  // survived.
  engine::Ref<Map> before = gameComp->map;
  gameComp->set_state(States::Home);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(loads, 0);
  EXPECT_TRUE(before);  // the map was not reloaded
}

TEST_F(GameStates, ListenersRunBeforeTheStatesOwnWork) {
  BuildScene({"A", "B"});
  world.StepFrames(1);
  auto* dm = BNBehaviour::DATAMANAGER.get();
  // Both start values are ones the checks reject, so the test also fails if the listener never
  // runs.
  int levelDuringWin = -1;
  bool winMenuShownDuringEvent = true;
  gameComp->onStateChange.Add([&](States s) {
    if (s != States::Win) return;
    levelDuringWin = dm->GetLevel();
    winMenuShownDuringEvent = gameComp->menuWin->gameObject()->activeSelf();
  });
  gameComp->set_state(States::Playing);
  gameComp->set_state(States::Win);
  EXPECT_EQ(levelDuringWin, 1);
  EXPECT_FALSE(winMenuShownDuringEvent);
  EXPECT_EQ(dm->GetLevel(), 2);
  EXPECT_TRUE(gameComp->menuWin->gameObject()->activeSelf());
}

// Entering Win while already in Win must have no effect at all: no event, sound, level step,
// counted finish or menu.
TEST_F(GameWithServices, WinTwiceIncrementsOnce) {
  BuildWithServices({"A"});
  // Makes sure the game reports to the services root built here; otherwise the counters below
  // would prove nothing.
  ASSERT_EQ(BNBehaviour::BNMANAGER.get(), Quillkit::BNManager::instance.get());
  gameComp->set_state(States::Playing);
  gameComp->set_state(States::Win);
  ASSERT_EQ(Plays("Win"), 1);
  ASSERT_EQ(counters->GetLevelPlayed(), 1);
  ASSERT_TRUE(gameComp->menuWin->gameObject()->activeSelf());
  // Re-arm what a second Win would show through: a level start reported again (the root counts
  // one finish per start) and the win menu hidden (a second show would bring it back).
  BNBehaviour::BNMANAGER->OnGameStarted(2);
  gameComp->menuWin->Hide();
  int changes = 0;
  gameComp->onStateChange.Add([&](States) { ++changes; });
  gameComp->set_state(States::Win);
  EXPECT_EQ(changes, 0);
  // Plays steps a frame first, so a sound requested by the second Win would already be in the
  // journal.
  EXPECT_EQ(Plays("Win"), 1);
  EXPECT_EQ(BNBehaviour::DATAMANAGER->GetLevel(), 2);
  EXPECT_EQ(counters->GetLevelPlayed(), 1);
  EXPECT_EQ(counters->GetLevelWon(), 1);
  EXPECT_FALSE(gameComp->menuWin->gameObject()->activeSelf());
}

// Once Win or Lose is set, the other outcome is ignored until the next Home, whoever asks and
// in whatever state the game is by then.
struct OutcomeCase {
  const char* what;
  std::vector<States> steps;
  // These differ when a request was ignored after leaving the end state: Playing, Lose, Playing,
  // Win ends in Playing with the outcome still Lose.
  States state, outcome;
  int level;
  int wins, losses;  // "Win" and "Lose" sounds
};

class OutcomeRule : public GameWithServices, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(OutcomeRule, TheOtherOutcomeWaitsForTheNextHome) {
  const OutcomeCase& c = GetParam();
  BuildWithServices({"A", "B"});
  std::vector<States> raised;
  // Added after the opening Home has been entered, so only the case's own steps are recorded.
  gameComp->onStateChange.Add([&](States s) { raised.push_back(s); });
  for (States s : c.steps) {
    gameComp->set_state(s);
    world.StepFrames(3);  // past the sounds' 0.03 s repeat limit
  }
  EXPECT_EQ(gameComp->state(), c.state);
  EXPECT_EQ(gameComp->outcome(), c.outcome);
  EXPECT_EQ(BNBehaviour::DATAMANAGER->GetLevel(), c.level);
  EXPECT_EQ(Plays("Win"), c.wins);
  EXPECT_EQ(Plays("Lose"), c.losses);
  // Must stop the test here, since back() on an empty vector is undefined.
  ASSERT_FALSE(raised.empty());
  EXPECT_EQ(raised.back(), c.state);  // an ignored request raises nothing
  EXPECT_EQ(gameComp->menuWin->gameObject()->activeSelf(), c.state == States::Win);
  EXPECT_EQ(gameComp->menuLose->gameObject()->activeSelf(), c.state == States::Lose);
}

// The expected level is 1 plus the accepted wins. In WinHomeLose the win raises it to 2, Home
// clears the outcome, and the later Lose is accepted without touching the level, leaving one sound
// of each kind. Repeating the same outcome is allowed: LoseAgainAfterPlaying hears two "Lose"
// sounds. The names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Sequences, OutcomeRule,
    ::testing::Values(
        OutcomeCase{"LoseThenWin", {States::Playing, States::Lose, States::Win}, States::Lose, States::Lose, 1, 0, 1},
        OutcomeCase{"WinThenLose", {States::Playing, States::Win, States::Lose}, States::Win, States::Win, 2, 1, 0},
        OutcomeCase{"LosePlayingAgainWin",
                    {States::Playing, States::Lose, States::Playing, States::Win},
                    States::Playing,
                    States::Lose,
                    1,
                    0,
                    1},
        OutcomeCase{"LoseAtHomeThenWin", {States::Lose, States::Win}, States::Lose, States::Lose, 1, 0, 1},
        OutcomeCase{"LoseHomeWin",
                    {States::Playing, States::Lose, States::Home, States::Playing, States::Win},
                    States::Win,
                    States::Win,
                    2,
                    1,
                    1},
        OutcomeCase{"WinHomeLose",
                    {States::Playing, States::Win, States::Home, States::Playing, States::Lose},
                    States::Lose,
                    States::Lose,
                    2,
                    1,
                    1},
        OutcomeCase{
            "HomeClearsTheOutcome", {States::Playing, States::Lose, States::Home}, States::Home, States::None, 1, 0, 1},
        OutcomeCase{"LoseAgainAfterPlaying",
                    {States::Playing, States::Lose, States::Playing, States::Lose},
                    States::Lose,
                    States::Lose,
                    1,
                    0,
                    2}),
    [](const ::testing::TestParamInfo<OutcomeCase>& param) { return std::string(param.param.what); });
TEST_F(GameStates, LoseThenRetryReloadsTheSameMapAndResetsTheKillCount) {
  BuildScene({"A", "B"});
  world.StepFrames(1);
  int loads = 0;
  // The first map was loaded before this listener was added, so only the reload on the return to
  // Home counts.
  gameComp->OnMapLoaded.Add([&] { ++loads; });
  gameComp->set_state(States::Playing);
  // The count is static and outlives a map, so something has to reset it; the test sets it by hand
  // to see that happen.
  Player::killCount = 3;
  gameComp->set_state(States::Lose);
  EXPECT_TRUE(gameComp->menuLose->gameObject()->activeSelf());
  gameComp->set_state(States::Home);
  EXPECT_EQ(MapName(), "AMap0");
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(Player::killCount, 0);
  // a win then moves on to the next mode of the rotation
  gameComp->set_state(States::Playing);
  // The win raises the level to 2, which selects the second mode, "B"; the loss before it left the
  // level at 1 and so gave the same map.
  gameComp->set_state(States::Win);
  gameComp->set_state(States::Home);
  EXPECT_EQ(MapName(), "BMap0");
}

TEST_F(GameStates, OldMapIsGoneBeforeTheNewOneIsCreated) {
  BuildScene({"A", "B"});
  world.StepFrames(1);
  engine::Ref<Map> old = gameComp->map;
  gameComp->set_state(States::Playing);
  gameComp->set_state(States::Win);
  gameComp->set_state(States::Home);
  // No frame runs between set_state and these checks, so the old map must be destroyed within the
  // call, not at the end of a frame. A deferred destroy would leave two children under the game
  // object.
  EXPECT_FALSE(old);
  EXPECT_EQ(gameComp->gameObject()->childCount(), 1);
}
