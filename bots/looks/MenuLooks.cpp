/*
 * Takes the game in one language through home, settings, play, win and lose, and judges the layout
 * of each. RunMenuLooks starts the world and moves it from screen to screen with Autoplay and
 * direct calls, while MenuRun waits for the picture to settle and files the findings under the
 * language. The order matters, as the win menu needs the first level played out and the lose menu
 * needs a second one under way. Failed steps are noted as problems and the walk goes on.
 */
#include "bots/looks/MenuLooks.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "bots/Autoplay.h"
#include "bots/looks/LayoutCheck.h"
#include "bots/looks/SceneBoxes.h"
#include "engine/app/TextMetrics.h"
#include "engine/assets/Resources.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Languages.h"
#include "game/Bootstrap.h"
#include "game/frame/Game.h"
#include "game/services/BNManager.h"
#include "game/services/I18nManager.h"
#include "game/services/SettingManager.h"

namespace fs = std::filesystem;

namespace bots::looks {

namespace {

using Brannoc::BNBehaviour;
using Brannoc::Game;

// A device language that gives `code` (the first of the device table that maps to it).
std::string DeviceLanguageFor(const std::string& code) {
  for (const engine::DeviceLanguage& l : engine::DeviceLanguages())
    if (Brannoc::Quillkit::I18nManager::LanguageCode(l.name) == code) return l.name;
  // Empty when no device language maps to the code; RunMenuLooks reports that as a problem.
  return "";
}

// Serves only to tell whether two frames look alike. Texts carry their size too, so a line that
// grows in place counts as movement.
std::string Picture(const UiPicture& pic) {
  std::string s;
  for (const ShownText& t : pic.texts)
    s += engine::Str("|", t.path, "=", t.text, " ", std::lround(t.bounds.x), ",", std::lround(t.bounds.y), ",",
                     std::lround(t.bounds.width), ",", std::lround(t.bounds.height));
  for (const ShownBox& b : pic.opaque) s += engine::Str("#", std::lround(b.rect.x), ",", std::lround(b.rect.y));
  return s;
}

class MenuRun {
 public:
  MenuRun(engine::World& world, const Shape& shape, const std::string& language, MenuLookResult& result)
      : world_(world), shape_(shape), language_(language), result_(result) {}

  // Steps until the picture is the same on two frames in a row (at most two seconds), then judges it.
  void Judge(const std::string& state) {
    std::string last;
    // If the picture never settles, the loop runs out and the last frame is judged as it stands.
    // An empty picture equals the initial empty string and ends the wait after one step.
    for (int i = 0; i < 120; ++i) {
      world_.StepFrames(1);
      std::string now = Picture(Look(world_, metrics_));
      if (now == last) break;
      last = now;
    }
    result_.states.insert(state);
    Finding where{"layout", shape_.name, "menus in " + language_, state, ""};
    // The loop keeps only the string, so the picture is gathered again; the world has not been
    // stepped since.
    Findings f = CheckPicture(Look(world_, metrics_), BannerBand(world_), where);
    result_.findings.insert(result_.findings.end(), f.begin(), f.end());
  }

 private:
  engine::World& world_;
  const Shape& shape_;
  std::string language_;
  MenuLookResult& result_;
  engine::app::TextMetrics metrics_;
};

}  // namespace

std::vector<std::string> ShippedLanguages(const std::string& contentDir) {
  std::vector<std::string> codes;
  std::error_code ec;
  // With the error code passed, a folder that cannot be opened gives an empty list and no
  // exception.
  for (const auto& e : fs::directory_iterator(fs::path(contentDir) / "Resources/I18n", ec))
    if (e.path().extension() == ".json") codes.push_back(e.path().stem().string());
  // Directory order is unspecified; sorting gives the same list on each run.
  std::sort(codes.begin(), codes.end());
  return codes;
}

MenuLookResult RunMenuLooks(const std::string& contentDir, const Shape& shape, const std::string& language) {
  MenuLookResult result;
  engine::Resources::SetContentDir(contentDir);
  engine::Screen::SetSize(shape.width(), shape.height());
  {
    engine::World world;
    const std::string device = DeviceLanguageFor(language);
    if (device.empty()) result.problems.push_back("no device language gives " + language);
    if (!Brannoc::StartGame(world, {"device_language=" + device})) result.problems.push_back("the game did not start");
    auto* root = Brannoc::Quillkit::BNManager::instance.get();
    auto* i18n = root ? root->i18nManager() : nullptr;
    // Confirms that the requested language took effect, since otherwise the findings would be
    // filed under a language that was not on screen.
    if (!i18n || i18n->GetLanguage() != language)
      result.problems.push_back("the game does not speak " + language + " (it speaks " +
                                (i18n ? i18n->GetLanguage() : std::string("no language")) + ")");
    MenuRun run(world, shape, language, result);
    run.Judge("Home");
    if (auto* settings = root ? root->settingManager() : nullptr) {
      settings->Show();
      run.Judge("Home, settings");
      // The panel is closed again so that it does not cover the screens judged after it.
      settings->gameObject()->SetActive(false);
    }
    Autoplay play(world, 120);
    bool lookedInPlay = false;
    double playingSince = -1;
    play.onFrame = [&] {
      Game* game = BNBehaviour::GAME.get();
      if (lookedInPlay || !game || game->state() != Game::States::Playing) return;
      // The clock starts at the first playing frame, and the look waits until one second of world
      // time has passed.
      if (playingSince < 0) playingSince = world.time();
      if (world.time() - playingSince < 1.0) return;
      // Set before Judge, which steps the world itself, so that a nested call of this callback
      // would return at once.
      lookedInPlay = true;
      run.Judge("Playing");
    };
    LevelResult won = play.PlayLevel();
    if (won.result != "WIN") result.problems.push_back("the first level did not end in a win: " + won.Line());
    run.Judge("Win");
    // Cleared so that the second level gets no look in play, even if the first one never had its
    // own.
    play.onFrame = nullptr;
    LevelResult next = play.PlayLevel(1.0);
    // RUNNING is the wanted result here: the level has to be still undecided when the state is set
    // to Lose.
    if (next.result != "RUNNING") result.problems.push_back("the second level did not start: " + next.Line());
    if (Game* game = BNBehaviour::GAME.get()) game->set_state(Game::States::Lose);
    run.Judge("Lose");
    world.Quit();
  }
  engine::Screen::ResetSize();
  return result;
}

}  // namespace bots::looks
