/*
 * Numbers objects from 1 and manages their life tokens.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t g_nextId = 1;
}
Object::Object() : token_(std::make_shared<LifeToken>()), id_(g_nextId++) {}
// Refs that outlive the object still read this.
Object::~Object() { token_->alive = false; }
}  // namespace engine
