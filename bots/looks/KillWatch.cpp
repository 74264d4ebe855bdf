/*
 * Follows people of the current level through their deaths and measures in each frame how much of
 * them shows. Observe gathers candidates from the map, opens a Track for each newly started one,
 * then updates the open tracks in the same call, so measuring begins in the frame the start is
 * noticed. Tracks end through Close, which keeps a kill only if a death was recorded.
 */
#include "bots/looks/KillWatch.h"

#include <algorithm>

#include "bots/looks/SceneBoxes.h"
#include "bots/looks/ScreenGeometry.h"
#include "engine/render/Camera.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/minigames/god/Guy.h"
#include "game/minigames/judge/Criminal.h"
#include "game/minigames/judge/JudgeCharacter.h"
#include "game/minigames/word/Person.h"
#include "game/people/CharacterInteraction.h"
#include "game/people/CharacterRagdoll.h"

namespace bots::looks {

namespace {
constexpr double kAfterDeath = 1.0;  // seconds watched after the victim is dead

// started opens a track and dead begins its closing countdown. Where both come from the same test,
// the track opens and gets its death time in one Observe call.
struct Candidate {
  engine::GameObject* object;
  std::string name;
  bool started;
  bool dead;
};

std::vector<Candidate> Candidates(engine::GameObject* map) {
  std::vector<Candidate> out;
  for (auto* p : map->GetComponentsInChildren<Brannoc::CharacterInteraction>(true))
    out.push_back({p->gameObject(), p->Name(), p->IsDying() || p->IsDead(), p->IsDead()});
  // One judge that has ended marks all criminals as started, so a survivor is tracked too and
  // later dropped by Close.
  bool pressed = false;
  for (auto* j : map->GetComponentsInChildren<Brannoc::JudgeGame::Character>(true)) pressed = pressed || j->ended();
  for (auto* c : map->GetComponentsInChildren<Brannoc::JudgeGame::Criminal>(true))
    out.push_back({c->gameObject(), c->Name(), pressed || c->DeadBool(), c->DeadBool()});
  // The god game's walkers die at the kill; the word wheel's people when their ragdoll goes limp.
  for (auto* g : map->GetComponentsInChildren<Brannoc::GodGame::Guy>(true))
    out.push_back({g->gameObject(), g->Name(), g->IsDead(), g->IsDead()});
  for (auto* w : map->GetComponentsInChildren<Brannoc::TvKiller::Person>(true)) {
    auto* ragdoll = w->gameObject()->GetComponent<Brannoc::CharacterRagdoll>();
    bool limp = ragdoll && ragdoll->Enabled();
    out.push_back({w->gameObject(), w->gameObject()->name, limp, limp});
  }
  return out;
}
}  // namespace

void KillWatch::Close(Track& t) {
  if (t.kill.dead < 0) return;  // never died: not a kill
  // On a tie the cause recorded first wins, since max_element returns the first largest entry.
  // With no bad frames the list is empty and coveredBy stays empty.
  auto most = std::max_element(t.blame.begin(), t.blame.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; });
  if (most != t.blame.end()) t.kill.coveredBy = most->first;
  done_.push_back(t.kill);
}

void KillWatch::Observe(engine::World& world, const std::string& map) {
  double now = world.time();
  Brannoc::Game* game = Brannoc::BNBehaviour::GAME.get();
  engine::GameObject* root = game && game->map ? game->map->gameObject() : nullptr;
  if (root != root_) {  // a new level: its people are new
    seen_.clear();
    root_ = root;
  }
  if (root)
    for (const Candidate& c : Candidates(root)) {
      // A person stays in seen_ after the track has closed; otherwise someone still dead on the
      // map would open a new track in the next frame.
      if (!c.started || std::find(seen_.begin(), seen_.end(), c.object) != seen_.end()) continue;
      seen_.push_back(c.object);
      Track t;
      t.person = engine::Ref<engine::GameObject>(c.object);
      t.kill.map = map;
      t.kill.victim = c.name;
      t.kill.start = now;
      open_.push_back(std::move(t));
    }
  engine::Camera* camera = engine::Camera::main();
  std::vector<Cover> covers;
  if (camera) covers = Covers(world, *camera);
  const engine::Rect screen = ScreenRectOfScreen();
  const bool playing = game && game->state() == Brannoc::Game::States::Playing;
  for (Track& t : open_) {
    engine::GameObject* person = t.person.get();
    if (!person || !playing) {
      Close(t);
      // Set after Close has copied the kill, so done_ keeps the real frame count and -1 serves
      // only as the mark for the erase below.
      t.kill.frames = -1;  // closed
      continue;
    }
    // The death time is written once and then kept, so the countdown runs from the first frame in
    // which the death was noticed.
    if (t.kill.dead < 0 && root)
      for (const Candidate& c : Candidates(root))
        if (c.object == person && c.dead) t.kill.dead = now;
    // With a death at 12.0 the frame at 13.0 is still measured, and the first later one closes the
    // track.
    if (t.kill.dead >= 0 && now > t.kill.dead + kAfterDeath) {
      Close(t);
      t.kill.frames = -1;
      continue;
    }
    // Without a camera or a screen box the share stays 0, so the frame counts as bad and is blamed
    // on the default text.
    float share = 0;
    std::string by = "the screen's edge or the camera";
    if (camera)
      if (auto box = ScreenBox(person, *camera)) {
        share = UncoveredFraction(*box, screen, Rects(covers));
        // the cover that hides most of the box, for the message
        float best = 0;
        for (const Cover& c : covers) {
          float hidden = Area(Intersection(c.rect, *box));
          if (hidden > best) {
            best = hidden;
            by = c.what;
          }
        }
      }
    ++t.kill.frames;
    t.kill.worst = std::min(t.kill.worst, share);
    if (share >= kBoxShare) {
      ++t.kill.good;
    } else {
      auto it = std::find_if(t.blame.begin(), t.blame.end(), [&](const auto& b) { return b.first == by; });
      if (it == t.blame.end())
        t.blame.push_back({by, 1});
      else
        ++it->second;
    }
  }
  // Closed tracks are removed only after the loop, because erasing inside it would invalidate the
  // iteration over open_.
  open_.erase(std::remove_if(open_.begin(), open_.end(), [](const Track& t) { return t.kill.frames < 0; }),
              open_.end());
}

}  // namespace bots::looks
