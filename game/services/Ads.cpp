/*
 * Runs one promotion at a time through request, preparation, display and the next request. A
 * usable reply is prepared in the video player, Show only records the wish, and OnUpdate starts
 * playback once both are there. While the button is active, OnUpdate also copies video frames into
 * the view's texture. Hiding moves the box away instead of deactivating it, so updates and retries
 * go on.
 */
#include "game/services/Ads.h"

#include <utility>

#include "engine/render/Texture.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/BNManager.h"

namespace Brannoc::Quillkit {

engine::VideoPlayer& Ads::videoPlayer() { return engine::Sdk::Get().video; }

void Ads::OnCreate() {
  BaseManager::OnCreate();
  if (BNManager* root = bnManager()) root->RegisterCrossPromo(this);
  MoveOutOfView();
}

void Ads::OnStart() {
  if (button) button->onClick.Add([this] { OnClick(); }, this);
  RequestAd();
}

void Ads::OnClick() {
  if (utilsAds) utilsAds->ClickAd();
  // The record was checked when it arrived; the opener refuses anything but a web address too.
  if (_ad) engine::Sdk::Get().url.Open(_ad->link);
}

void Ads::RequestAd() {
  // The flag keeps requests from overlapping: it is cleared here and set again by a failed reply
  // or by Play.
  if (!_needRequesting) return;
  _needRequesting = false;
  if (!utilsAds) return;
  // The reply can arrive after the box is destroyed, so the callback holds a Ref and tests it
  // before touching any member.
  engine::Ref<Ads> self(this);
  utilsAds->RequestAd([self](const std::optional<AdJson>& reply) {
    if (!self) return;
    Ads& box = *self;
    if (reply && (!engine::UrlOpener::IsWebAddress(reply->link) || !engine::UrlOpener::IsWebAddress(reply->video))) {
      engine::Log::Warning("[Ads] a promotion whose link or video is not a web address was ignored");
    } else if (reply) {
      box._ad = reply;
      videoPlayer().SetUrl(reply->video);
      // Going back to the starting value forces a copy for the new video even if its frame index
      // equals the last one copied.
      box._copiedFrame = -2;
      if (box.nameGame) box.nameGame->text = reply->name;
      videoPlayer().Prepare();
      return;
    }
    // This must be set before the retry fires, since RequestAd returns at once while it is false.
    box._needRequesting = true;
    box.Invoke(RETRY_SECONDS, [self] {
      if (self) self->RequestAd();
    });
  });
}

void Ads::Show() { _willShow = true; }

void Ads::OnUpdate() {
  if (_willShow && videoPlayer().IsPrepared()) Play();
  if (button && button->gameObject()->activeInHierarchy() && view) {
    engine::VideoPlayer& video = videoPlayer();
    int64_t index = video.frameIndex();
    if (!_frame) _frame = engine::Texture2D::Create(engine::VideoPlayer::kWidth, engine::VideoPlayer::kHeight);
    // Pixels are copied only when the video has moved to another frame, not on every update.
    if (index != _copiedFrame) {
      _copiedFrame = index;
      _frame->SetPixels32(video.FrameRGBA());
    }
    if (view->texture != _frame) view->texture = _frame;
  }
}

void Ads::Play() {
  transform()->set_localPosition(engine::Vector3::Zero());
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) rect->set_anchoredPosition(engine::Vector2(0, 0));
  if (utilsAds) utilsAds->DisplayAd();
  videoPlayer().Play();
  // Clearing the wish stops OnUpdate from calling Play again on the next frame.
  _willShow = false;
  _needRequesting = true;
}

void Ads::Hide() {
  // After a showing, this fetches the next promotion; if Play has not run since the last accepted
  // reply, RequestAd does nothing.
  if (button && button->gameObject()->activeInHierarchy()) RequestAd();
  _willShow = false;
  MoveOutOfView();
}

void Ads::MoveOutOfView() {
  transform()->set_localPosition(engine::Vector3(OUT_OF_VIEW_X, 0, 0));
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
    rect->set_anchoredPosition(engine::Vector2(OUT_OF_VIEW_X, 0));
}

}  // namespace Brannoc::Quillkit
