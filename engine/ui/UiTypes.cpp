#include "engine/ui/UiTypes.h"

#include "engine/assets/Reflection.h"
#include "engine/input/InputTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

void RegisterEnums(TypeRegistry& reg) {
  reg.Enum<RenderMode>("RenderMode",
                       {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"WorldSpace", RenderMode::WorldSpace}});
  reg.Enum<ScreenMatch>("ScreenMatch", {{"Height", ScreenMatch::Height}, {"Width", ScreenMatch::Width}});
  reg.Enum<ImageType>("ImageType", {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
  reg.Enum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                      {"Vertical", FillMethod::Vertical},
                                      {"Radial360", FillMethod::Radial360}});
  reg.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                      {"UpperCenter", TextAnchor::UpperCenter},
                                      {"UpperRight", TextAnchor::UpperRight},
                                      {"MiddleLeft", TextAnchor::MiddleLeft},
                                      {"MiddleCenter", TextAnchor::MiddleCenter},
                                      {"MiddleRight", TextAnchor::MiddleRight},
                                      {"LowerLeft", TextAnchor::LowerLeft},
                                      {"LowerCenter", TextAnchor::LowerCenter},
                                      {"LowerRight", TextAnchor::LowerRight}});
}

void RegisterLayout(TypeRegistry& reg) {
  using R = RectTransform;
  reg.Component<R>("RectTransform")
      .Property<Vector2>("anchorMin", [](const R& r) { return r.anchorMin(); }, [](R& r, const Vector2& v) { r.set_anchorMin(v); })
      .Property<Vector2>("anchorMax", [](const R& r) { return r.anchorMax(); }, [](R& r, const Vector2& v) { r.set_anchorMax(v); })
      .Property<Vector2>("pivot", [](const R& r) { return r.pivot(); }, [](R& r, const Vector2& v) { r.set_pivot(v); })
      .Property<Vector2>("anchoredPosition", [](const R& r) { return r.anchoredPosition(); },
                         [](R& r, const Vector2& v) { r.set_anchoredPosition(v); })
      .Property<Vector2>("sizeDelta", [](const R& r) { return r.sizeDelta(); }, [](R& r, const Vector2& v) { r.set_sizeDelta(v); });
  reg.Component<Canvas>("Canvas")
      .Field("renderMode", &Canvas::renderMode)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("screenMatch", &Canvas::screenMatch)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("worldCamera", &Canvas::worldCamera);
  reg.Component<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

void RegisterGraphics(TypeRegistry& reg) {
  reg.Component<Graphic>("Graphic").Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  reg.Component<Image>("Image")
      .Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("imageType", &Image::type)  // "type" names the component in content
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Property<float>("fillAmount", [](const Image& i) { return i.fillAmount(); },
                       [](Image& i, const float& v) { i.set_fillAmount(v); });
  reg.Component<RawImage>("RawImage").Base<Graphic>().Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
  reg.Component<Text>("Text")
      .Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("bold", &Text::bold)
      .Field("richText", &Text::richText);
}

void RegisterWidgets(TypeRegistry& reg) {
  reg.Record<UiCall>("UiCall").Field("target", &UiCall::target).Field("method", &UiCall::method).Field("argument", &UiCall::argument);
  reg.Component<Selectable>("Selectable")
      .Property<bool>("interactable", [](const Selectable& s) { return s.interactable(); },
                      [](Selectable& s, const bool& v) { s.set_interactable(v); })
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Method("Select", &Selectable::Select);
  reg.Component<Button>("Button").Base<Selectable>().Field("onClick", &Button::onClickCalls);
  reg.Component<Toggle>("Toggle")
      .Base<Selectable>()
      .Property<bool>("isOn", [](const Toggle& t) { return t.isOn(); }, [](Toggle& t, const bool& v) { t.SetIsOnWithoutNotify(v); })
      .Field("graphic", &Toggle::graphic);
  reg.Component<InputField>("InputField")
      .Base<Selectable>()
      .Property<std::string>("text", [](const InputField& f) { return f.text(); },
                             [](InputField& f, const std::string& v) { f.SetTextWithoutNotify(v); })
      .Property<int>("characterLimit", [](const InputField& f) { return f.characterLimit(); },
                     [](InputField& f, const int& v) { f.set_characterLimit(v); })
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("caretColor", &InputField::caretColor)
      .Field("keepPlaceholderWhileFocused", &InputField::keepPlaceholderWhileFocused)
      .Method("ActivateInputField", &InputField::ActivateInputField)
      .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

}  // namespace

void RegisterUiTypes() {
  RegisterRenderTypes();
  RegisterInputTypes();
  TypeRegistry& reg = TypeRegistry::Instance();
  RegisterEnums(reg);
  RegisterLayout(reg);
  RegisterGraphics(reg);
  RegisterWidgets(reg);
}

}  // namespace engine
