/*
 * Uses the text authored on the object as a lookup key and replaces it with the translation, at
 * creation and whenever the language manager calls UpdateText.
 */
#include "game/services/I18nElement.h"

#include "engine/ui/Text.h"
#include "game/services/BNManager.h"
#include "game/services/I18nManager.h"

namespace Brannoc::Quillkit {

namespace {
I18nManager* Languages() { return BaseManager::IsInit() ? BaseManager::bnManager()->i18nManager() : nullptr; }
}  // namespace

void I18nElement::OnCreate() {
  BaseManager::OnCreate();
  engine::Text* text = GetComponent<engine::Text>();
  if (!text) {
    engine::Log::Error("Text component not found for translation");
    return;
  }
  _text.Reset(text);
  usingTMPro = text->richText;
  // The key must be taken before UpdateText overwrites the Text, since later updates look up this
  // copy.
  _key = text->text;
  UpdateText();
  if (I18nManager* m = Languages()) m->AddElement(this);
}

void I18nElement::OnDestroyNotQuitting() {
  if (I18nManager* m = Languages()) m->DelElement(this);
}

void I18nElement::UpdateText() {
  I18nManager* m = Languages();
  if (_text && m) _text->text = m->GetString(_key);
}

}  // namespace Brannoc::Quillkit
