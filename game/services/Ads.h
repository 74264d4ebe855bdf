#pragma once
// Ads: the cross-promotion box. It asks the backend (through `utilsAds`) for another game's
// promotional video, prepares it in the device's video player, and shows it in the box with
// the game's name once Show() was called and the video is prepared; a tap on the box opens
// the promoted game's store link. The box waits out of view (10000 units to the left) until
// it plays.
//
// A record whose `link` or `video` is not an http or https address is taken as no record:
// nothing of it is opened or played. Without a record the box asks again 5 s later.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/services/BaseManager.h"
#include "game/services/UtilsAds.h"

namespace engine {
class Texture2D;
class VideoPlayer;
}  // namespace engine

namespace Brannoc::Quillkit {

class Ads : public BaseManager {
 public:
  static constexpr float RETRY_SECONDS = 5;
  static constexpr float OUT_OF_VIEW_X = -10000;

  engine::Ref<UtilsAds> utilsAds;
  engine::Ref<engine::RawImage> view;
  engine::Ref<engine::Text> nameGame;
  engine::Ref<engine::Button> button;

  // The device's video player, which plays the promotion.
  static engine::VideoPlayer& videoPlayer();
  // The current promotion record (none until one arrived).
  const std::optional<AdJson>& ad() const { return _ad; }
  bool willShow() const { return _willShow; }
  bool needRequesting() const { return _needRequesting; }

  void Show();
  void Hide();
  void Play();
  void RequestAd();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void OnClick();
  void MoveOutOfView();

  std::optional<AdJson> _ad;
  bool _willShow = false;
  bool _needRequesting = true;
  std::shared_ptr<engine::Texture2D> _frame;
  int64_t _copiedFrame = -2;
};

}  // namespace Brannoc::Quillkit
