/*
 * Tells the type registry which names content may use for the render module's enums, plain records
 * and components, and binds each name to a C++ enumerator, member pointer or accessor pair.
 * RegisterRenderTypes is the one entry point: it fetches the shared registry, passes it through
 * one helper per area, then adds the asset loaders. The quoted names are what content is matched
 * against, so changing one breaks content that uses it, while renaming a C++ member only needs its
 * pointer changed here. A member that is not listed stays unknown to the registry.
 */
#include "engine/render/RenderTypes.h"

#include "engine/assets/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/Highlighter.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/VirtualCamera.h"

namespace engine {
namespace {

// Each enum is given as pairs of name and enumerator. The lists are written by hand, so a new
// enumerator compiles without an entry here but then has no name in the registry; add the pair
// together with the enumerator.
void RegisterEnums(TypeRegistry& reg) {
  reg.Enum<CameraClearFlags>("CameraClearFlags", {{"Skybox", CameraClearFlags::Skybox},
                                                  {"SolidColor", CameraClearFlags::SolidColor},
                                                  {"Depth", CameraClearFlags::Depth},
                                                  {"Nothing", CameraClearFlags::Nothing}});
  reg.Enum<LightType>(
      "LightType", {{"Directional", LightType::Directional}, {"Point", LightType::Point}, {"Spot", LightType::Spot}});
  reg.Enum<AmbientMode>(
      "AmbientMode",
      {{"Skybox", AmbientMode::Skybox}, {"Trilight", AmbientMode::Trilight}, {"Flat", AmbientMode::Flat}});
  // Linear uses the two fog distances and the exponential modes use fogDensity, so the name chosen
  // here decides which of the registered fog fields have an effect.
  reg.Enum<FogMode>("FogMode", {{"Linear", FogMode::Linear},
                                {"Exponential", FogMode::Exponential},
                                {"ExponentialSquared", FogMode::ExponentialSquared}});
  reg.Enum<PrimitiveType>("PrimitiveType", {{"None", PrimitiveType::None},
                                            {"Cube", PrimitiveType::Cube},
                                            {"Sphere", PrimitiveType::Sphere},
                                            {"Capsule", PrimitiveType::Capsule},
                                            {"Cylinder", PrimitiveType::Cylinder},
                                            {"Plane", PrimitiveType::Plane},
                                            {"Quad", PrimitiveType::Quad},
                                            {"Cone", PrimitiveType::Cone},
                                            {"Hemisphere", PrimitiveType::Hemisphere},
                                            {"Torus", PrimitiveType::Torus},
                                            {"RoundedCube", PrimitiveType::RoundedCube},
                                            {"Wedge", PrimitiveType::Wedge},
                                            {"Disc", PrimitiveType::Disc}});
  reg.Enum<ParticleSimulationSpace>("ParticleSimulationSpace", {{"Local", ParticleSimulationSpace::Local},
                                                                {"World", ParticleSimulationSpace::World}});
  // "World" also appears in ParticleSimulationSpace. The two do not clash, because each list is
  // registered for its own enum type and maps the name to that type's enumerator.
  reg.Enum<FollowOffsetSpace>("FollowOffsetSpace", {{"World", FollowOffsetSpace::World},
                                                    {"Target", FollowOffsetSpace::Target},
                                                    {"TargetYaw", FollowOffsetSpace::TargetYaw}});
}

// Registers the camera side: the view rectangle, real and virtual cameras, and highlighting.
// Record describes a plain value type made of named fields, Component a type that is attached to
// an object; both take their fields as member pointers, so a misspelt C++ member fails to compile,
// but a misspelt string does not.
void RegisterCameras(TypeRegistry& reg) {
  reg.Record<Rect>("Rect")
      .Field("x", &Rect::x)
      .Field("y", &Rect::y)
      .Field("width", &Rect::width)
      .Field("height", &Rect::height);
  reg.Component<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("rect", &Camera::rect);
  reg.Record<NoiseChannel>("NoiseChannel")
      .Field("amplitudeGain", &NoiseChannel::amplitudeGain)
      .Field("frequencyGain", &NoiseChannel::frequencyGain)
      .Field("positionAmplitude", &NoiseChannel::positionAmplitude)
      .Field("rotationAmplitude", &NoiseChannel::rotationAmplitude)
      .Field("frequency", &NoiseChannel::frequency)
      .Field("seed", &NoiseChannel::seed);
  reg.Component<VirtualCamera>("VirtualCamera")
      .Field("priority", &VirtualCamera::priority)
      .Field("fieldOfView", &VirtualCamera::fieldOfView)
      .Field("noise", &VirtualCamera::noise)
      .Field("follow", &VirtualCamera::follow)
      .Field("followOffset", &VirtualCamera::followOffset)
      .Field("followOffsetSpace", &VirtualCamera::followOffsetSpace)
      .Field("followDamping", &VirtualCamera::followDamping)
      .Field("lookAt", &VirtualCamera::lookAt)
      .Field("lookAtOffset", &VirtualCamera::lookAtOffset);
  // "on" is a Property and not a Field: reading goes through isOn and writing through Set, so a
  // change made by name runs the same code as one made from C++. On and Off are registered as
  // methods as well, so they can be reached by name.
  reg.Component<Highlighter>("Highlighter")
      .Field("color", &Highlighter::color)
      .Property("on", &Highlighter::isOn, &Highlighter::Set)
      .Method("On", &Highlighter::On)
      .Method("Off", &Highlighter::Off);
  reg.Component<HighlightingRenderer>("HighlightingRenderer")
      .Field("blurIterations", &HighlightingRenderer::blurIterations)
      .Field("blurMinSpread", &HighlightingRenderer::blurMinSpread)
      .Field("blurSpread", &HighlightingRenderer::blurSpread)
      .Field("downsampleFactor", &HighlightingRenderer::downsampleFactor);
}

// Registers lights and the authored lighting environment. RenderSettings itself is not registered
// here; authored values reach it through SceneRenderSettings, which copies them into the world's
// settings when it is created.
void RegisterLighting(TypeRegistry& reg) {
  reg.Component<Light>("Light")
      .Field("lightType", &Light::type)  // "type" names the component in content
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Field("shadows", &Light::shadows);
  // The fields are described once on the shared struct. ambientLight has no entry because it is
  // only an accessor pair over ambientSkyColor; a second name would let one piece of content give
  // the same value twice.
  reg.Record<RenderEnvironment>("RenderEnvironment")
      .Field("skybox", &RenderEnvironment::skybox)
      .Field("ambientMode", &RenderEnvironment::ambientMode)
      .Field("ambientSkyColor", &RenderEnvironment::ambientSkyColor)
      .Field("ambientEquatorColor", &RenderEnvironment::ambientEquatorColor)
      .Field("ambientGroundColor", &RenderEnvironment::ambientGroundColor)
      .Field("ambientIntensity", &RenderEnvironment::ambientIntensity)
      .Field("fog", &RenderEnvironment::fog)
      .Field("fogColor", &RenderEnvironment::fogColor)
      .Field("fogMode", &RenderEnvironment::fogMode)
      .Field("fogStartDistance", &RenderEnvironment::fogStartDistance)
      .Field("fogEndDistance", &RenderEnvironment::fogEndDistance)
      .Field("fogDensity", &RenderEnvironment::fogDensity)
      .Field("sun", &RenderEnvironment::sun);
  // Base takes over the fields registered for RenderEnvironment, so a field added to that record
  // needs no second entry here. The priority of -1000 makes this component come first in its
  // creation batch; without it, other components could read the default lighting while they are
  // being created.
  reg.Component<SceneRenderSettings>("SceneRenderSettings")
      .Base<RenderEnvironment>()
      .Priority(SceneRenderSettings::kCreationPriority);
}

// The primitive is set through set_primitive and not through a member pointer, so assigning it by
// name cannot bypass whatever the setter does. The renderer's members are plain fields.
void RegisterGeometry(TypeRegistry& reg) {
  reg.Component<MeshFilter>("MeshFilter").Property("primitive", &MeshFilter::primitive, &MeshFilter::set_primitive);
  reg.Component<MeshRenderer>("MeshRenderer")
      .Field("materials", &MeshRenderer::materials)
      .Field("castShadows", &MeshRenderer::castShadows)
      .Field("receiveShadows", &MeshRenderer::receiveShadows);
}

// Registers the particle system from the inside out: first the records for its modules, then the
// component that holds them as main, emission and shape. Content therefore nests the values, for
// example startSize inside main, and does not place them on the component itself.
void RegisterParticles(TypeRegistry& reg) {
  reg.Record<ParticleMainModule>("ParticleMainModule")
      .Field("duration", &ParticleMainModule::duration)
      .Field("loop", &ParticleMainModule::loop)
      .Field("playOnAwake", &ParticleMainModule::playOnAwake)
      .Field("startColor", &ParticleMainModule::startColor)
      .Field("startSize", &ParticleMainModule::startSize)
      .Field("startLifetime", &ParticleMainModule::startLifetime)
      .Field("startSpeed", &ParticleMainModule::startSpeed)
      .Field("gravityModifier", &ParticleMainModule::gravityModifier)
      .Field("maxParticles", &ParticleMainModule::maxParticles)
      .Field("simulationSpace", &ParticleMainModule::simulationSpace)
      .Field("randomSeed", &ParticleMainModule::randomSeed);
  // One burst is a pair of time and count; the bursts field of the emission module is registered
  // just after it.
  reg.Record<ParticleBurst>("ParticleBurst").Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
  reg.Record<ParticleEmissionModule>("ParticleEmissionModule")
      .Field("enabled", &ParticleEmissionModule::enabled)
      .Field("rateOverTime", &ParticleEmissionModule::rateOverTime)
      .Field("bursts", &ParticleEmissionModule::bursts);
  reg.Record<ParticleShapeModule>("ParticleShapeModule")
      .Field("angle", &ParticleShapeModule::angle)
      .Field("radius", &ParticleShapeModule::radius);
  reg.Component<ParticleSystem>("ParticleSystem")
      .Field("main", &ParticleSystem::main)
      .Field("emission", &ParticleSystem::emission)
      .Field("shape", &ParticleSystem::shape);
}

}  // namespace

// Runs the helpers with enums first, then records and components, and the loaders last. A new
// render type belongs in the helper for its area; a new helper has to be called from here, or its
// types stay unregistered.
void RegisterRenderTypes() {
  // The reference matters: with plain auto the variable would be a separate object, and the
  // registrations would not reach the shared registry.
  auto& reg = TypeRegistry::Instance();
  RegisterEnums(reg);
  RegisterCameras(reg);
  RegisterLighting(reg);
  RegisterGeometry(reg);
  RegisterParticles(reg);
  // The loaders take no registry argument. The texture one adds its entries to Resources, which
  // picks a loader by asset type and file extension.
  RegisterMaterialLoader();
  RegisterTextureLoaders();
}

}  // namespace engine
