/*
 * Swaps the scene's ambient colours and main light for the map's own and back again, with
 * SetLighting serving both directions. Render settings and light are handled separately, so one
 * may be absent.
 */
#include "game/frame/MapLighting.h"

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace Brannoc {

void MapLighting::OnCreate() {
  BNBehaviour::OnCreate();
  if (engine::RenderSettings* rs = engine::RenderSettings::Current()) {
    _defaultLighting.skyColor = rs->ambientSkyColor;
    _defaultLighting.equatorColor = rs->ambientEquatorColor;
    _defaultLighting.groundColor = rs->ambientGroundColor;
  }
  MainLight* main = MainLight::Instance();
  if (main && main->_light) {
    _defaultLighting.lightColor = main->_light->color;
    _defaultLighting.lightIntensity = main->_light->intensity;
  }
  // Must follow the capture above; otherwise _defaultLighting would hold the map's own values and
  // OnDestroy would restore nothing.
  SetLighting(_lighting);
}

void MapLighting::OnDestroy() {
  SetLighting(_defaultLighting);
  BNBehaviour::OnDestroy();
}

void MapLighting::SetLighting(const Lighting& l) {
  if (engine::RenderSettings* rs = engine::RenderSettings::Current()) {
    rs->ambientSkyColor = l.skyColor;
    rs->ambientEquatorColor = l.equatorColor;
    rs->ambientGroundColor = l.groundColor;
  }
  MainLight* main = MainLight::Instance();
  if (main && main->_light) {
    main->_light->color = l.lightColor;
    main->_light->intensity = l.lightIntensity;
  }
}

}  // namespace Brannoc
