#pragma once
// The game's screens. AMenu: Display() activates the panel's own object, Hide() deactivates it.
// Game shows exactly one of the four menus at a time. Every button that leaves a screen goes
// through the ads manager's interstitial step first; the in-level skip button trades a fully
// watched rewarded ad for a win.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class AMenu : public BNBehaviour {
 public:
  virtual void Display();
  virtual void Hide();
};

class MenuHome : public AMenu {
 public:
  engine::Ref<engine::Button> bPlay;
  engine::Ref<engine::Button> bSetting;

 protected:
  void OnStart() override;
  void OnLateUpdate() override;
};

class UI_Killcount;

class MenuGame : public AMenu {
 public:
  engine::Ref<engine::Button> bBack;
  engine::Ref<engine::Button> bSkip;
  engine::Ref<UI_Killcount> uiKillcount;

  void Display() override;

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

class MenuLose : public AMenu {
 public:
  engine::Ref<engine::Button> bRetry;

 protected:
  void OnStart() override;
};

// The win menu. Besides its next button it may show the level's result (both optional, set
// in the scene): `tKills` counts up from 0 to the level's kills (Player::killCount) over
// KILLS_COUNT_TIME, starting KILLS_COUNT_DELAY after the menu shows; `goKills`, the object
// holding that count (an icon and the number), is shown only when the level had kills (a level
// won without a kill, by the skip button or in another mode, shows the rest of the panel only).
// Nothing of this touches the stored kills: the in-level counter stores them (UI_Killcount).
class MenuWin : public AMenu {
 public:
  static constexpr float KILLS_COUNT_DELAY = 0.15f;
  static constexpr float KILLS_COUNT_TIME = 0.6f;
  engine::Ref<engine::Button> bNext;
  engine::Ref<engine::Text> tKills;
  engine::Ref<engine::GameObject> goKills;

  void Display() override;

 protected:
  void OnStart() override;
};

// The kill counter of the in-level menu: counts the lifetime kills up by the kills of the level.
// The scene authors its object inactive, so nothing of it shows until the notebook first closes
// (Display(kill) activates it, which runs its creation); after each count it stays active but
// transparent, so the next levels show it only while it counts.
class UI_Killcount : public AMenu {
 public:
  engine::Ref<engine::Text> _tCount;
  engine::Ref<engine::Image> _iDeath;

  // Fades in, counts from the stored total to total + kill, fades out, then stores the kills.
  void Display(int kill);
  using AMenu::Display;

 protected:
  void OnCreate() override;
};

// Win screen of a mini-game: its next button appears 2.5 s after it is shown.
class UI_WinMinigames : public AMenu {
 public:
  static constexpr float ANIMATION_TIME = 2;
  engine::Ref<engine::GameObject> bNext;

  void Display() override;
};

}  // namespace Brannoc
