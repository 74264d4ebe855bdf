#pragma once
// Reading and validating animator controllers (format in AnimatorController.h).
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimatorController.h"

namespace engine {

// Builds a controller from its JSON; reports every content error against `file` and returns
// nullptr when there was any.
std::shared_ptr<AnimatorController> ParseAnimatorController(const nlohmann::json& json, const std::string& file,
                                                            const std::string& path);

// Lets Resources load controllers (files of kind "controller"). Idempotent.
void RegisterControllerLoader();

}  // namespace engine
