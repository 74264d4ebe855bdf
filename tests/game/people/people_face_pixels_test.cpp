// The people kit's face as a player sees it: the content's person drawn offscreen on a phone's
// frame from six units away, in each expression, and read back. Idle shows two eyes (whites
// round dark pupils) and a mouth; scared eyes open wider; a dying face has no eye whites but a
// dark cross on each side.
#include <algorithm>
#include <cmath>

#include "game/people/PersonLook.h"
#include "tests/engine/rendergl/GlTestSupport.h"
#include "tests/game/people/people_fixture.h"

namespace {

using Brannoc::CharacterInteraction;
using Brannoc::PersonLook;
using Expression = PersonLook::Expression;
using gltest::Rgba;

constexpr int kWidth = 621, kHeight = 1344;

bool IsEyeWhite(Rgba p) { return p.r > 215 && p.g > 215 && p.b > 215; }
bool IsInk(Rgba p) { return gltest::Brightness(p) < 200; }
// The mouth's red (also the tongue's): red well above green and blue.
bool IsMouthRed(Rgba p) { return p.r > 120 && p.r > p.g + 60 && p.r > p.b + 50; }

// What one expression puts on the face, counted in the left and right halves of the eye band
// and in the mouth band of the head's screen box.
struct FaceCount {
  int whitesL = 0, whitesR = 0, inkL = 0, inkR = 0, mouth = 0;
};

class FacePixels : public test::NotebookScene {
 protected:
  void SetUp() override {
    std::string why;
    target_ = gltest::SharedTarget(kWidth, kHeight, &why);
    if (!target_) GTEST_SKIP() << "no EGL device, offscreen drawing is not possible here: " << why;
    test::NotebookScene::SetUp();
    engine::Screen::SetSize(kWidth, kHeight);
  }
  void TearDown() override { engine::Screen::ResetSize(); }

  FaceCount Count(engine::Camera& cam, engine::GameObject* skull) {
    // The skull's screen box from its centre and radius (the figure stands upright, facing us).
    engine::Vector3 c = skull->transform()->position();
    float r = skull->transform()->lossyScale().y / 2;
    engine::Vector3 mid = cam.WorldToScreenPoint(c);
    float px = cam.WorldToScreenPoint(c + engine::Vector3{0, r, 0}).y - mid.y;
    EXPECT_GT(px, 12.0f) << "a head this small cannot show a face";
    FaceCount n;
    for (int y = static_cast<int>(mid.y - px); y <= static_cast<int>(mid.y + px); ++y)
      for (int x = static_cast<int>(mid.x - px); x <= static_cast<int>(mid.x + px); ++x) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
        Rgba p = target_->PixelAt(x, y);
        float dy = (static_cast<float>(y) - mid.y) / px, dx = (static_cast<float>(x) - mid.x) / px;
        if (dy > -0.1f && dy < 0.45f && std::abs(dx) > 0.12f && std::abs(dx) < 0.7f) {
          bool left = dx < 0;
          if (IsEyeWhite(p)) ++(left ? n.whitesL : n.whitesR);
          if (IsInk(p)) ++(left ? n.inkL : n.inkR);
        }
        if (dy < -0.2f && dy > -0.75f && std::abs(dx) < 0.45f && IsMouthRed(p)) ++n.mouth;
      }
    return n;
  }

  engine::app::OffscreenTarget* target_ = nullptr;
};

TEST_F(FacePixels, EachExpressionReadsFromSixUnitsOnAPhoneFrame) {
  // A light skin and light hair, so that the eyes' ink is the face's own; a sun behind the camera.
  BuildInline(
      LevelJson({PersonJson("Kim", 0, 6, {},
                            "}, {\"path\": \"\", \"type\": \"PersonLook\", \"skinColor\": \"#F5D0A9\", \"hairColor\": "
                            "\"#E8C872\", \"hairStyle\": \"Bald\", \"isWoman\": false")},
                {}, {"{\"name\": \"Sun\", \"rotation\": [20, 10, 0], \"components\": [{\"type\": \"Light\"}]}"}));
  CharacterInteraction* kim = Person("Kim");
  ASSERT_TRUE(kim);
  PersonLook* look = kim->GetComponent<PersonLook>();
  ASSERT_TRUE(look);
  engine::GameObject* skull = kim->gameObject()->Find("Head/Skull");
  ASSERT_TRUE(skull);
  engine::Camera* cam = engine::Camera::mainIn(world);
  ASSERT_TRUE(cam);
  cam->transform()->set_position({0, skull->transform()->position().y, 0});
  cam->transform()->set_rotation(engine::Quaternion::Identity());
  world.StepFrames(1);

  FaceCount counts[3];
  const Expression expressions[] = {Expression::Idle, Expression::Scared, Expression::Dying};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(PersonLook::ExpressionName(expressions[i]));
    look->set_expression(expressions[i]);
    ASSERT_TRUE(target_->Render(world));
    counts[i] = Count(*cam, skull);
    const FaceCount& n = counts[i];
    EXPECT_GT(n.inkL, 6) << "a pupil, a cross or a brow on the left";
    EXPECT_GT(n.inkR, 6) << "and on the right";
    EXPECT_GT(n.mouth, 3) << "a mouth";
  }
  const FaceCount &idle = counts[0], &scared = counts[1], &dying = counts[2];
  EXPECT_GT(idle.whitesL, 6) << "the left eye's white";
  EXPECT_GT(idle.whitesR, 6) << "the right eye's white";
  EXPECT_GT(scared.whitesL + scared.whitesR, idle.whitesL + idle.whitesR) << "scared eyes open wider";
  EXPECT_LT(dying.whitesL + dying.whitesR, (idle.whitesL + idle.whitesR) / 4) << "a dying face has crosses for eyes";
  EXPECT_NEAR(idle.whitesL, idle.whitesR, std::max(idle.whitesL, idle.whitesR) / 2) << "two eyes alike";
}

}  // namespace
