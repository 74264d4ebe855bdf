#pragma once
// Registers the tween module's content types: the Ease enumeration ("Linear", "OutQuad",
// "InOutSine", ...) and LoopType ("Restart", "Yoyo", "Incremental"). Idempotent.
namespace engine {
void RegisterTweenTypes();
}
