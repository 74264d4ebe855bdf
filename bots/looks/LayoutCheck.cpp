/*
 * Reduces the interface to flat lists of screen rectangles, then compares those rectangles. Look
 * lays out the canvases, numbers their elements with one running counter, and files texts, opaque
 * images and selectables under those numbers, so that a higher number means drawn later.
 * CheckPicture needs only the resulting UiPicture and no world: it drops what a later opaque image
 * covers, then tests the rest for overlap, overflow and the banner band.
 */
#include "bots/looks/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "bots/looks/ScreenGeometry.h"
#include "engine/app/ServiceOverlays.h"
#include "engine/app/TextMetrics.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiQuery.h"

namespace bots::looks {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {
// The least alpha at which an image counts as hiding what lies under it; fainter images never
// enter the opaque list.
constexpr float kCoverAlpha = 0.9f;

// A local rectangle of an element on the screen: through its matrix (screen pixels on an
// overlay), then for a world-space canvas through the camera.
std::optional<Rect> OnScreen(const engine::Matrix4x4& toWorld, const Rect& r, bool world, const engine::Camera* cam) {
  std::vector<Vector3> corners;
  // Bit 0 of i picks the x side and bit 1 the y side: i = 2 gives xMin, yMax.
  for (int i = 0; i < 4; ++i)
    corners.push_back(toWorld.MultiplyPoint3x4({(i & 1) ? r.xMax() : r.xMin(), (i & 2) ? r.yMax() : r.yMin(), 0}));
  if (!world) {
    std::vector<Vector2> flat;
    for (const Vector3& c : corners) flat.push_back({c.x, c.y});
    // The corners of a rotated element are not axis-aligned, so the box around them stands for it.
    return BoundingRect(flat);
  }
  if (!cam) return std::nullopt;
  for (const Vector3& c : corners)
    if (cam->WorldToScreenPoint(c).z <= 0) return std::nullopt;  // partly behind the camera: not seen whole
  return ProjectedRect(*cam, corners);
}

bool HiddenUnder(const Rect& r, int order, const std::vector<ShownBox>& opaque) {
  // One image must cover the rectangle alone; two that cover half each do not hide it. The factor
  // 0.999 absorbs rounding. The strict order test keeps a button from being hidden by its own
  // opaque graphic, which shares its number.
  for (const ShownBox& o : opaque)
    if (o.order > order && Area(Intersection(o.rect, r)) >= Area(r) * 0.999f) return true;
  return false;
}

std::string Quote(const std::string& s) {
  // 37 characters plus the dots keep the quote at 40; line breaks become spaces so that a finding
  // stays on one line.
  std::string t = s.size() > 40 ? s.substr(0, 37) + "..." : s;
  for (char& c : t)
    if (c == '\n') c = ' ';
  return "\"" + t + "\"";
}

bool Blank(const std::string& s) {
  // An empty string is blank too, as all_of holds for an empty range.
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}
}  // namespace

UiPicture Look(engine::World& world, engine::app::TextMetrics& metrics) {
  UiPicture pic;
  engine::UiLayout::LayoutAll(world);
  const engine::Camera* cam = engine::Camera::main();
  std::vector<engine::Canvas*> worldCanvases, overlays;
  for (engine::Canvas* c : engine::UiLayout::CanvasesInDrawOrder(world))
    (c->renderMode == engine::RenderMode::WorldSpace ? worldCanvases : overlays).push_back(c);
  if (cam) {
    Vector3 eye = cam->position();
    // Far canvases come first so that nearer ones get higher numbers. The stable sort keeps the
    // existing draw order between canvases at equal distance.
    std::stable_sort(worldCanvases.begin(), worldCanvases.end(), [&](engine::Canvas* a, engine::Canvas* b) {
      return Vector3::Distance(a->transform()->position(), eye) > Vector3::Distance(b->transform()->position(), eye);
    });
  }
  std::vector<engine::Canvas*> order = worldCanvases;
  order.insert(order.end(), overlays.begin(), overlays.end());
  std::map<const engine::Graphic*, int> graphicOrder;
  int n = 0;
  for (engine::Canvas* canvas : order) {
    bool world3d = canvas->renderMode == engine::RenderMode::WorldSpace;
    for (const engine::UiElement& e : engine::UiLayout::ElementsInDrawOrder(canvas)) {
      int at = n++;
      // Recorded before the filters below, so a graphic too faint to be listed can still give its
      // selectable a place in the order.
      graphicOrder[e.graphic] = at;
      if (e.alpha <= 0.05f) continue;
      if (auto* text = dynamic_cast<engine::Text*>(e.graphic)) {
        if (Blank(text->text)) continue;
        engine::app::MeasuredText m = metrics.Measure(*text, e.rect);
        auto bounds = OnScreen(e.localToWorld, m.bounds, world3d, cam);
        if (!bounds) continue;
        // Both rectangles are in the element's own space, so the canvas scale does not affect the
        // share. With a rectangle ending at x = 100, lines reaching 112 and a font size of 40,
        // over is 12 and the share 0.3, above kOverflowShare. The 0.0f keeps lines that fit from
        // giving a negative value.
        float over = std::max({e.rect.xMin() - m.bounds.xMin(), m.bounds.xMax() - e.rect.xMax(),
                               e.rect.yMin() - m.bounds.yMin(), m.bounds.yMax() - e.rect.yMax(), 0.0f});
        // The floor of 1 prevents a division by zero.
        float size = std::max(1, text->fontSize);
        pic.texts.push_back({text->gameObject()->Path(), text->text, *bounds, over / size, at});
      } else if ((dynamic_cast<engine::Image*>(e.graphic) || dynamic_cast<engine::RawImage*>(e.graphic)) &&
                 e.alpha >= kCoverAlpha) {
        if (auto r = OnScreen(e.localToWorld, e.rect, world3d, cam))
          pic.opaque.push_back({e.graphic->gameObject()->Path(), *r, at});
      }
    }
  }
  // The device services' overlays draw over every canvas: a full-screen ad hides the game,
  // and its own parts are checked like the game's.
  engine::app::OverlayState overlay = engine::app::OverlayState::Of(world);
  if (overlay.ad) {
    auto l = engine::app::AdOverlayLayout::For(engine::Screen::width(), engine::Screen::height());
    // Far above every number given to the game's elements. With n = 300 the panel gets 1000300 and
    // hides them all, while the ad's own parts at 1000301 stay in front of it.
    const int top = n + 1000000;
    pic.opaque.push_back({"full-screen ad", l.panel, top});
    pic.texts.push_back({"full-screen ad/title", "Advertisement", l.title, 0, top + 1});
    pic.texts.push_back({"full-screen ad/advert", "advert", l.advert, 0, top + 1});
    if (overlay.rewarded) pic.texts.push_back({"full-screen ad/reward", overlay.rewardText, l.rewardLine, 0, top + 1});
    pic.interactive.push_back({"full-screen ad/close", l.badge, top + 1});
  }
  for (engine::Selectable* s : world.FindObjectsOfType<engine::Selectable>()) {
    if (!s->isActiveAndEnabled() || !s->IsInteractable()) continue;
    auto* rt = s->gameObject()->GetComponent<engine::RectTransform>();
    if (!rt) continue;
    bool ok = false;
    Rect r = engine::UiQuery::ScreenRect(rt, &ok);
    if (!ok || Area(r) <= 0) continue;
    // Without a target graphic the element is placed after every canvas element: no canvas image
    // can hide it, but the ad's panel can.
    int at = n;
    if (auto* g = s->targetGraphic.get()) {
      auto it = graphicOrder.find(g);
      if (it == graphicOrder.end()) continue;  // its graphic is not drawn
      at = it->second;
    }
    pic.interactive.push_back({s->gameObject()->Path(), r, at});
  }
  return pic;
}

Findings CheckPicture(const UiPicture& picture, const Rect& band, const Finding& where) {
  Findings out;
  auto add = [&](const std::string& detail) {
    // The copy carries the check, shape, map and state; only the detail differs between findings.
    Finding f = where;
    f.detail = detail;
    out.push_back(f);
  };
  // Hidden texts are dropped before any comparison, so a menu under an opaque panel does not clash
  // with the panel's own texts. The pointers refer into picture and are used only within this
  // call.
  std::vector<const ShownText*> texts;
  for (const ShownText& t : picture.texts)
    if (!HiddenUnder(t.bounds, t.order, picture.opaque)) texts.push_back(&t);
  for (size_t i = 0; i < texts.size(); ++i) {
    const ShownText& a = *texts[i];
    // Starting at i + 1 reports each pair once and never compares a text with itself.
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const ShownText& b = *texts[j];
      if (Overlaps(a.bounds, b.bounds, kOverlapMargin)) {
        Rect k = Intersection(a.bounds, b.bounds);
        add(engine::Str("texts overlap: ", Quote(a.text), " (", a.path, ") and ", Quote(b.text), " (", b.path, "), ",
                        engine::Fixed(k.width, 0), " x ", engine::Fixed(k.height, 0), " px"));
      }
    }
    if (a.overflow > kOverflowShare)
      add(engine::Str("text overflows its rectangle: ", Quote(a.text), " (", a.path, ") by ",
                      engine::Fixed(a.overflow, 2), " of its font size"));
    if (Overlaps(a.bounds, band, kOverlapMargin))
      add(engine::Str("text in the banner band: ", Quote(a.text), " (", a.path, "), ",
                      engine::Fixed(Intersection(a.bounds, band).height, 0), " px deep"));
  }
  // Interactive elements are tested against the band only, not against texts or one another.
  for (const ShownBox& b : picture.interactive) {
    if (HiddenUnder(b.rect, b.order, picture.opaque)) continue;
    if (Overlaps(b.rect, band, kOverlapMargin))
      add(engine::Str("interactive element in the banner band: ", b.path, ", ",
                      engine::Fixed(Intersection(b.rect, band).height, 0), " px deep"));
  }
  return out;
}

}  // namespace bots::looks
