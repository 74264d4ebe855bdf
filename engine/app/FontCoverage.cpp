/*
 * Answers the font questions by passing them to a font library built for one folder; an empty
 * folder argument selects the library's default.
 */
#include "engine/app/FontCoverage.h"

#include "engine/app/gl/FontLibrary.h"

namespace engine::app {

FontCoverage::FontCoverage(const std::string& fontDir)
    : dir_(fontDir.empty() ? gl::FontLibrary::DefaultFontDir() : fontDir),
      fonts_(std::make_unique<gl::FontLibrary>(dir_)) {}
FontCoverage::~FontCoverage() = default;

bool FontCoverage::HasFonts() const { return fonts_->hasRegularFace(); }

bool FontCoverage::CanDraw(uint32_t codepoint) { return fonts_->CanDraw(codepoint); }

}  // namespace engine::app
