#pragma once
// SRDemon: the watcher of the red-light race. It owns the light cycle: a green phase with a
// timer (WAIT_STOP) and an on-screen count ("1", "2", "3", one every TIMER_COUNT seconds), then
// a 0.5 s turn of its head and view cone towards the runners, a red phase (WAIT_GO) in which a
// player holding the screen is caught, and a 0.5 s turn back to green. Every phase change is
// raised on onUpdate (StartCount, CountFinished, Stop, Go), which the computer runners follow.
//
// With the defaults, from the moment the game enters Playing: StartCount at 2 s (count "1",
// then "2" at 3 and "3" at 4), CountFinished and Stop at 4.25 (head and cone turning), red at
// 4.75, StartCount and CountFinished at 6.25 (green at once, head turning back), Go at 6.75, the
// next count at 8.75; from then on every cycle lasts 6.75 s.
//
// The cycle advances only while the game is Playing and stops for good once the player's race
// is over (the finish, a catch or a fall). The catch: a 0.1 s look at the player; when it ends,
// every other tween of the head is killed, the watcher triggers "Happy" and calls the player's
// Die() once.
//
// Missing pieces never crash: without a head (_neck) the turns and the look-at are skipped (the
// phases keep their timing through delayed calls) and the catch follows at once; without a
// count text the count is kept but not shown; without a player in the map the watcher logs one
// line and stays idle. A wait that is not a positive number of seconds is logged at start and
// replaced by its default.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/frame/BNBehaviour.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace Brannoc {

class LineOfSight;
class SRPlayer;

class SRDemon : public BNBehaviour {
 public:
  enum class e_onUpdate { StartCount = 0, CountFinished = 1, Go = 2, Stop = 3 };
  // The event type of onUpdate. The per-frame hook OnUpdate() hides this name inside the class:
  // write it as `class SRDemon::OnUpdate`.
  class OnUpdate : public engine::Event<e_onUpdate> {};

  // Map-template settings.
  float WAIT_STOP = 2;
  float WAIT_GO = 1.5f;
  float TIMER_COUNT = 1;
  engine::Ref<engine::GameObject> _go;
  engine::Ref<engine::GameObject> _stop;
  engine::Ref<engine::Text> _tCount;
  engine::Ref<engine::Transform> _neck;
  engine::Ref<LineOfSight> _lineOfSight;

  class OnUpdate onUpdate;

  // Run-time state.
  engine::Ref<SRPlayer> _player;
  engine::Ref<engine::Animator> _animator;
  float timer = 0;
  bool _count = false;
  int _counter = 0;
  bool canMove = true;

  void StartCount();
  void Count();
  void StateUpdated();
  void Sad();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool Running() const;
  void Catch();
  void SetCountText(const std::string& text);
  void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
  void Turn(const engine::Vector3& angles, std::function<void()> onTurned);
  void PlaySound(const std::string& name, bool randomPitch);
  void Sanitize(float& seconds, const char* name, float fallback);
  bool _idle = false;  // no player in the map: the watcher does nothing
};

}  // namespace Brannoc
