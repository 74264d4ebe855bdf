/*
 * Borrows the sun's rotation and the world's fog for the life of a map. OnCreate saves each before
 * changing it, and OnDestroy puts back only what was saved.
 */
#include "game/frame/MapSky.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/frame/MapLighting.h"

namespace Brannoc {

void MapSky::OnCreate() {
  BNBehaviour::OnCreate();
  MainLight* main = MainLight::Instance();
  if (main && main->_light) {
    engine::Transform* t = main->_light->transform();
    defaultSun_ = t->rotation();
    // Without this flag, a light that appears after creation would be turned to the default value
    // of defaultSun_ on destruction.
    sunCaptured_ = true;
    t->set_eulerAngles(_sunRotation);
  }
  if (engine::RenderSettings* rs = engine::RenderSettings::Current()) {
    defaultFogOn_ = rs->fog;
    defaultFogColor_ = rs->fogColor;
    defaultFogStart_ = rs->fogStartDistance;
    defaultFogEnd_ = rs->fogEndDistance;
    defaultFogMode_ = rs->fogMode;
    captured_ = true;
    rs->fog = _fog.enabled;
    // With fog off, its mode, colour and distances stay untouched, but all five values were saved,
    // so the restore is the same in both cases.
    if (_fog.enabled) {
      rs->fogMode = engine::FogMode::Linear;
      rs->fogColor = _fog.color;
      rs->fogStartDistance = _fog.start;
      rs->fogEndDistance = _fog.end;
    }
  }
}

void MapSky::OnDestroy() {
  MainLight* main = MainLight::Instance();
  if (sunCaptured_ && main && main->_light) main->_light->transform()->set_rotation(defaultSun_);
  if (engine::RenderSettings* rs = engine::RenderSettings::Current(); rs && captured_) {
    rs->fog = defaultFogOn_;
    rs->fogColor = defaultFogColor_;
    rs->fogStartDistance = defaultFogStart_;
    rs->fogEndDistance = defaultFogEnd_;
    rs->fogMode = defaultFogMode_;
  }
  BNBehaviour::OnDestroy();
}

}  // namespace Brannoc
