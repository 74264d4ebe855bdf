/*
 * Connects the buttons of the screens to state changes of Game and animates what the screens show.
 * Most buttons pass through AfterInterstitial, while skip goes through a rewarded ad and settings
 * opens its own panel. Services and references are tested before use, so a scene without them
 * still runs. Callbacks that run later hold a Ref to their target and test it, since the target
 * may be gone by then.
 */
#include "game/frame/Menus.h"

#include "engine/tween/Tweens.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/Player.h"
#include "game/services/AdsManager.h"
#include "game/services/BNManager.h"
#include "game/services/I18nManager.h"
#include "game/services/NoInternetManager.h"
#include "game/services/SettingManager.h"

namespace Brannoc {

using engine::Log;

namespace {
Quillkit::AdsManager* ads() {
  auto* root = Quillkit::BNManager::instance.get();
  return root ? root->adsManager() : nullptr;
}

// The interface text of `key` in the player's language (the key itself without the services).
std::string Tr(const std::string& key) {
  auto* root = Quillkit::BNManager::instance.get();
  Quillkit::I18nManager* i18n = root ? root->i18nManager() : nullptr;
  return i18n ? i18n->GetString(key) : key;
}

// The interstitial step, then the state change (at once when no ad manager exists).
void AfterInterstitial(Game::States next) {
  // GAME is read when the callback runs, not when it is made, because the ad can end much later.
  auto go = [next] {
    if (BNBehaviour::GAME) BNBehaviour::GAME->set_state(next);
  };
  if (Quillkit::AdsManager* a = ads())
    a->ShowInterstitial(go, -1, false);
  else
    go();
}

// A missing button is logged and left unwired, so the menu's other buttons still get their
// handlers.
void Wire(engine::Ref<engine::Button>& b, const char* name, std::function<void()> fn, const engine::Object* owner) {
  if (!b) {
    Log::Error(std::string("Menus: button ") + name + " is not set");
    return;
  }
  b->onClick.Add(std::move(fn), owner);
}
}  // namespace

void AMenu::Display() { gameObject()->SetActive(true); }
void AMenu::Hide() { gameObject()->SetActive(false); }

void MenuHome::OnStart() {
  Wire(
      bPlay, "bPlay", [] { AfterInterstitial(Game::States::Playing); }, this);
  Wire(
      bSetting, "bSetting",
      [] {
        auto* root = Quillkit::BNManager::instance.get();
        if (root && root->settingManager()) root->settingManager()->Show();
      },
      this);
}

void MenuHome::OnLateUpdate() {
  // Asked again on every late update of this menu, not just once when it opens.
  auto* root = Quillkit::BNManager::instance.get();
  if (root && root->noInternetManager()) root->noInternetManager()->CheckInternet();
}

void MenuGame::OnStart() {
  Wire(
      bBack, "bBack", [] { AfterInterstitial(Game::States::Home); }, this);
  Wire(
      bSkip, "bSkip",
      [] {
        auto done = [](bool watched) {
          if (watched && BNBehaviour::GAME) BNBehaviour::GAME->set_state(Game::States::Win);
        };
        // Without an ad manager done(false) changes nothing: the level is skipped only for a
        // watched ad.
        if (Quillkit::AdsManager* a = ads())
          a->ShowRewarded(done, Tr("REWARD_SKIP_LEVEL"));
        else
          done(false);
      },
      this);
}

void MenuGame::OnUpdate() {
  if (!bSkip) return;
  Quillkit::AdsManager* a = ads();
  // Refreshed every frame, so the button follows the ad's availability while the level is played.
  bSkip->set_interactable(a && a->IsRewardBasedVideo());
}

void MenuGame::Display() {
  AMenu::Display();
  if (!bSkip) return;
  engine::Transform* t = bSkip->transform();
  // The pulse below loops forever, so the one left from an earlier showing must be stopped before
  // the scale restarts at 0.
  engine::Tweens::Kill(t);
  t->set_localScale({0, 0, 0});
  engine::Ref<engine::Transform> ref(t);
  // Waits 0.2 s, grows from 0 to 1 in 0.3 s, then swings between 1 and 1.1 without end.
  engine::Tweens::Scale(t, 1.0f, 0.3f).SetDelay(0.2f).OnComplete([ref] {
    if (ref)
      engine::Tweens::Scale(ref.get(), 1.1f, 0.3f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
  });
}

void MenuLose::OnStart() {
  Wire(
      bRetry, "bRetry", [] { AfterInterstitial(Game::States::Home); }, this);
}

void MenuWin::OnStart() {
  Wire(
      bNext, "bNext", [] { AfterInterstitial(Game::States::Home); }, this);
}

void MenuWin::Display() {
  AMenu::Display();
  const int kills = Player::killCount;
  if (goKills) goKills->SetActive(kills > 0);
  if (!tKills) return;
  engine::Text* text = tKills.get();
  // Stops a count still running from an earlier showing, which would overwrite the "0" set next.
  engine::Tweens::Kill(text);
  text->text = "0";
  if (kills <= 0) return;
  engine::Ref<engine::Text> ref(text);
  engine::Tweens::Counter(text, 0, kills, KILLS_COUNT_TIME,
                          [ref](int v) {
                            if (ref) ref->text = std::to_string(v);
                          })
      .SetEase(engine::Ease::Linear)
      .SetDelay(KILLS_COUNT_DELAY);
}

void UI_Killcount::OnCreate() {
  AMenu::OnCreate();
  _tCount.Reset(gameObject()->GetComponentInChildren<engine::Text>());
  _iDeath.Reset(gameObject()->GetComponentInChildren<engine::Image>());
}

void UI_Killcount::Display(int kill) {
  // Comes first because activating an object not yet created runs OnCreate, which fills the two
  // references tested below.
  Display();
  if (!DATAMANAGER) return;
  int total = DATAMANAGER->GetKillCount();
  if (!_tCount || !_iDeath) {
    Log::Error("UI_Killcount: needs a text and an image below it");
    // With nothing to animate the kills are stored at once, so a badly set up scene does not lose
    // them.
    DATAMANAGER->AddKillCount(kill);
    return;
  }
  _tCount->text = std::to_string(total);
  engine::Text* text = _tCount.get();
  engine::Image* icon = _iDeath.get();
  auto fade = [](engine::Graphic* g, float to, float d) {
    return engine::Tweens::To<float>(
        g, [g] { return g->alpha(); }, [g](const float& a) { g->set_alpha(a); }, to, d);
  };
  engine::Ref<engine::Text> textRef(text);
  auto seq = engine::Tweens::CreateSequence(this);
  // Fades of zero length make both graphics transparent before the visible fade-in starts.
  seq.Append(fade(text, 0, 0)).Join(fade(icon, 0, 0));
  seq.Append(fade(text, 1, 1)).Join(fade(icon, 1, 1));
  // With 40 stored and kill = 3 the text runs from 40 to 43. The whole sequence lasts 1 + 0.5 +
  // 0.25 + 0.75 = 2.5 s.
  seq.Append(engine::Tweens::Counter(text, total, total + kill, 0.5f, [textRef](int v) {
               if (textRef) textRef->text = std::to_string(v);
             }).SetEase(engine::Ease::Linear));
  seq.AppendInterval(0.25f);
  seq.Append(fade(text, 0, 0.75f)).Join(fade(icon, 0, 0.75f));
  // The stored total stays at its old value until the sequence completes; only then are the kills
  // added.
  seq.OnComplete([kill] {
    if (DATAMANAGER) DATAMANAGER->AddKillCount(kill);
  });
}

void UI_WinMinigames::Display() {
  AMenu::Display();
  // Hidden again on each showing, as an earlier one left it active.
  if (bNext) bNext->SetActive(false);
  engine::Ref<engine::GameObject> next = bNext;
  InvokeCallback(ANIMATION_TIME + 0.5f, [next] {
    if (next) next->SetActive(true);
  });
}

}  // namespace Brannoc
