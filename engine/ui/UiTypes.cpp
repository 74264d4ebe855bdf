/*
 * Enters the UI module's enums, components and one record in the shared type registry, pairing a
 * text name with each enumerator, data member, accessor pair or method that other code may reach
 * by name. RegisterUiTypes is the sole entry point: it runs the render and input registrations,
 * then hands one registry reference to four helpers, enums first and widgets last. The strings are
 * the names used in content, so a C++ member can be renamed freely, while changing its string
 * changes what content must say.
 */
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
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// Each enumerator is paired with its own text, so the numeric values can be reordered without
// touching the names. A new enumerator needs a pair here before it can be named through the
// registry.
void RegisterEnums(TypeRegistry& reg) {
  reg.Enum<RenderMode>(
      "RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"WorldSpace", RenderMode::WorldSpace}});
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
  // Property is given a getter and a setter, where Field is given a pointer to the data member. A
  // RectTransform value set through the registry therefore goes through set_anchorMin and its
  // like, not straight into storage.
  reg.Component<R>("RectTransform")
      .Property("anchorMin", &R::anchorMin, &R::set_anchorMin)
      .Property("anchorMax", &R::anchorMax, &R::set_anchorMax)
      .Property("pivot", &R::pivot, &R::set_pivot)
      .Property("anchoredPosition", &R::anchoredPosition, &R::set_anchoredPosition)
      .Property("sizeDelta", &R::sizeDelta, &R::set_sizeDelta);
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
  // Graphic is entered ahead of Image, RawImage and Text, which name it as their base, so color
  // and raycastTarget stand here once and are not repeated for them.
  reg.Component<Graphic>("Graphic").Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  reg.Component<Image>("Image")
      .Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("imageType", &Image::type)  // "type" names the component in content
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Property("fillAmount", &Image::fillAmount, &Image::set_fillAmount);
  reg.Component<RawImage>("RawImage")
      .Base<Graphic>()
      .Field("texture", &RawImage::texture)
      .Field("uvRect", &RawImage::uvRect);
  reg.Component<Text>("Text")
      .Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("bold", &Text::bold)
      .Field("richText", &Text::richText)
      .Field("bestFitMinSize", &Text::bestFitMinSize);
  // Outline names no base, so its entry holds just these three fields.
  reg.Component<Outline>("Outline")
      .Field("effectColor", &Outline::effectColor)
      .Field("effectDistance", &Outline::effectDistance)
      .Field("useGraphicAlpha", &Outline::useGraphicAlpha);
}

void RegisterWidgets(TypeRegistry& reg) {
  // A Record and not a Component: UiCall is plain data that says which method to call on which
  // target and with what argument.
  reg.Record<UiCall>("UiCall")
      .Field("target", &UiCall::target)
      .Field("method", &UiCall::method)
      .Field("argument", &UiCall::argument);
  // interactable is bound to a getter and setter here, unlike the member of the same name in
  // CanvasGroup, which is a plain field.
  reg.Component<Selectable>("Selectable")
      .Property("interactable", &Selectable::interactable, &Selectable::set_interactable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Method("Select", &Selectable::Select);
  // The name onClick maps to the member onClickCalls; interactable, targetGraphic and Select come
  // from the Selectable entry.
  reg.Component<Button>("Button").Base<Selectable>().Field("onClick", &Button::onClickCalls);
  // isOn is written through SetIsOnWithoutNotify, so setting it by name takes that path and not a
  // notifying setter. The text of InputField is bound the same way below.
  reg.Component<Toggle>("Toggle")
      .Base<Selectable>()
      .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
      .Field("graphic", &Toggle::graphic);
  reg.Component<InputField>("InputField")
      .Base<Selectable>()
      .Property("text", &InputField::text, &InputField::SetTextWithoutNotify)
      .Property("characterLimit", &InputField::characterLimit, &InputField::set_characterLimit)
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
