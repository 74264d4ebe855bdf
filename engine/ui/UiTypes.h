#pragma once
// Registers the UI module's component types (RectTransform, Canvas, CanvasGroup, Image,
// RawImage, Text, Button, Toggle, InputField), the UiCall record and the UI enums with the
// type registry (also the render and input types they use). Idempotent.
namespace engine {
void RegisterUiTypes();
}
