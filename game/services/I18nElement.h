#pragma once
// I18nElement: shows a translated text on its object's Text. The text authored on the Text is
// the key; at creation the element takes it, shows GetString(key) of the I18nManager and
// registers, so the text follows every NextLanguages(). An object without a Text logs "Text
// component not found for translation" and the element does nothing. The engine has one text
// component for plain and marked-up text: `usingTMPro` tells that the Text's markup is on.
#include <string>

#include "game/services/BaseManager.h"

namespace engine {
class Text;
}

namespace Brannoc::Quillkit {

class I18nElement : public BaseManager {
 public:
  bool usingTMPro = false;

  const std::string& key() const { return _key; }
  void UpdateText();

 protected:
  void OnCreate() override;
  void OnDestroyNotQuitting() override;

 private:
  std::string _key;
  engine::Ref<engine::Text> _text;
};

}  // namespace Brannoc::Quillkit
