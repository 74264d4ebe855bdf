/*
 * Checks that registered getter and setter pairs are used whenever a component is read from JSON,
 * written to JSON or copied live. The test components have setters with visible side effects
 * (clamping, added brackets, call counters), so a value that bypassed its setter would show. Each
 * test registers the types first, then passes the type's description and a component to ReadFields
 * or WriteFields, or lets Instantiate make the copy. Content errors are kept in a list shared by
 * the process, so the test that inspects them clears it before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Accessors of a base class, registered on the derived type.
class Dial : public Component {
 public:
  int notch() const { return notch_; }
  // Negative values become 0, so reading -4 leaves the notch at 0.
  void set_notch(int v) { notch_ = v < 0 ? 0 : v; }

 private:
  int notch_ = 0;
};

// One accessor pair of each shape: getter by value or by const reference, setter by value or
// by const reference. Each setter does work a plain field could not (clamping, counting).
class Gauge : public Dial {
 public:
  float level() const { return level_; }
  void set_level(float v) {
    // Limits the level to the range 0 to 1: 7 becomes 1, -3 becomes 0 and 0.25 is kept.
    level_ = v < 0 ? 0 : v > 1 ? 1 : v;
    ++levelWrites;
  }
  const std::string& label() const { return label_; }
  void set_label(const std::string& v) {
    // The brackets tell an empty label that was set ("[]") from one never set (""). They are added
    // on every call, so reading back "[on]" would give "[[on]]".
    label_ = "[" + v + "]";
    ++labelWrites;
  }
  Vector3 offset() const { return offset_; }
  void set_offset(const Vector3& v) { offset_ = v; }
  const std::vector<int>& marks() const { return marks_; }
  void set_marks(std::vector<int> v) { marks_ = std::move(v); }

  int levelWrites = 0;
  int labelWrites = 0;

 private:
  // A default inside the range and different from both limits, so an untouched level cannot be
  // mistaken for a clamped one.
  float level_ = 0.5f;
  std::string label_;
  Vector3 offset_;
  std::vector<int> marks_;
};

// Dial is registered before Gauge, which then names it through Base. Every test calls this
// function, so the same registration may be repeated within one process.
const TypeInfo& RegisterGauge() {
  auto& reg = TypeRegistry::Instance();
  reg.Component<Dial>("PropertyTestDial").Property("notch", &Dial::notch, &Dial::set_notch);
  reg.Component<Gauge>("PropertyTestGauge")
      .Base<Dial>()
      .Property("level", &Gauge::level, &Gauge::set_level)
      .Property("label", &Gauge::label, &Gauge::set_label)
      .Property("offset", &Gauge::offset, &Gauge::set_offset)
      .Property("marks", &Gauge::marks, &Gauge::set_marks)
      // a base-class accessor pair taken directly, not through Base<>
      .Property("baseNotch", &Dial::notch, &Dial::set_notch);
  return *reg.Find("PropertyTestGauge");
}

// The file and object names are set here so that errors raised while reading can be traced to
// them; the wrong-value test compares both.
bool Read(const TypeInfo& info, Gauge& g, const Json& object, ReadContext& ctx) {
  ctx.file = "gauge.json";
  ctx.object = "G";
  return ReadFields(info, &g, object, ctx);
}

// Holds the full expected state after a read, so a case that sets one property also checks that
// the others kept their defaults.
struct ReadCase {
  const char* name;
  const char* json;
  float level;
  std::string label;
  int notch;
};

}  // namespace

TEST(Property, ReadingGoesThroughTheSetter) {
  const TypeInfo& info = RegisterGauge();
  const ReadCase cases[] = {
      {"in range", R"({"level": 0.25, "label": "a"})", 0.25f, "[a]", 0},
      {"clamped high", R"({"level": 7})", 1.0f, "", 0},
      {"clamped low", R"({"level": -3, "label": ""})", 0.0f, "[]", 0},
      {"inherited by Base", R"({"notch": -4})", 0.5f, "", 0},
      {"inherited by Base, kept", R"({"notch": 6})", 0.5f, "", 6},
      {"base accessors taken directly", R"({"baseNotch": 3})", 0.5f, "", 3},
  };
  for (const auto& c : cases) {
    // A new component for each case, otherwise values from the previous case would hide an unset
    // property.
    Gauge g;
    ReadContext ctx;
    EXPECT_TRUE(Read(info, g, Json::parse(c.json), ctx)) << c.name;
    EXPECT_EQ(ctx.errors, 0) << c.name;
    EXPECT_FLOAT_EQ(g.level(), c.level) << c.name;
    EXPECT_EQ(g.label(), c.label) << c.name;
    EXPECT_EQ(g.notch(), c.notch) << c.name;
  }
}

TEST(Property, SetterRunsOncePerReadAndNotForAbsentKeys) {
  const TypeInfo& info = RegisterGauge();
  Gauge g;
  ReadContext ctx;
  ASSERT_TRUE(Read(info, g, Json::parse(R"({"label": "x", "offset": [1, 2, 3], "marks": [4, 5]})"), ctx));
  EXPECT_EQ(g.labelWrites, 1);
  // The JSON has no "level" key, so its setter must not run at all, not even to store the default
  // again.
  EXPECT_EQ(g.levelWrites, 0);
  EXPECT_EQ(g.offset(), Vector3(1, 2, 3));
  EXPECT_EQ(g.marks(), (std::vector<int>{4, 5}));
}

TEST(Property, WritingGoesThroughTheGetter) {
  const TypeInfo& info = RegisterGauge();
  Gauge g;
  g.set_level(0.75f);
  g.set_label("on");
  g.set_notch(2);
  g.set_offset({0, -1, 2});
  g.set_marks({9});
  WriteContext wctx;
  Json out = WriteFields(info, &g, wctx);
  EXPECT_FLOAT_EQ(out.at("level").get<float>(), 0.75f);
  EXPECT_EQ(out.at("label").get<std::string>(), "[on]");
  EXPECT_EQ(out.at("notch").get<int>(), 2);
  // "notch" and "baseNotch" go through the same accessors of the base class, so one stored value
  // is written under both names.
  EXPECT_EQ(out.at("baseNotch").get<int>(), 2);
  EXPECT_EQ(out.at("marks"), Json::parse("[9]"));

  // What was written reads back to the same state (all but the label, whose setter decorates).
  out.erase("label");
  Gauge copy;
  ReadContext ctx;
  ASSERT_TRUE(Read(info, copy, out, ctx));
  EXPECT_FLOAT_EQ(copy.level(), g.level());
  EXPECT_EQ(copy.notch(), g.notch());
  EXPECT_EQ(copy.offset(), g.offset());
  EXPECT_EQ(copy.marks(), g.marks());
}

TEST(Property, AWrongValueIsAContentErrorAndTheSetterIsNotCalled) {
  const TypeInfo& info = RegisterGauge();
  // Errors left by other tests would spoil the exact count expected below.
  ContentErrors::Clear();
  Gauge g;
  ReadContext ctx;
  EXPECT_FALSE(Read(info, g, Json::parse(R"({"level": "high", "label": 3})"), ctx));
  EXPECT_EQ(g.levelWrites, 0);
  EXPECT_EQ(g.labelWrites, 0);
  // The default is still there: a value of the wrong type is neither converted nor replaced by
  // zero.
  EXPECT_FLOAT_EQ(g.level(), 0.5f);
  auto errors = ContentErrors::All();
  ASSERT_EQ(errors.size(), 2u);
  std::vector<std::string> fields;
  for (const auto& e : errors) {
    EXPECT_EQ(e.file, "gauge.json");
    EXPECT_EQ(e.object, "G");
    fields.push_back(e.field);
  }
  // The label comes first although both the JSON text and the registration list the level first.
  // The expected order is that of the sorted keys.
  EXPECT_EQ(fields, (std::vector<std::string>{"PropertyTestGauge.label", "PropertyTestGauge.level"}));
  ContentErrors::Clear();
}

TEST(Property, ALiveCopyCarriesValuesThroughTheAccessors) {
  RegisterGauge();
  World world;
  GameObject* g = world.CreateGameObject("G");
  auto* gauge = g->AddComponent<Gauge>();
  gauge->set_level(0.125f);
  gauge->set_notch(5);
  gauge->set_marks({1, 2, 3});
  GameObject* copy = Instantiate(g);
  ASSERT_NE(copy, nullptr);
  auto* c = copy->GetComponent<Gauge>();
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->level(), 0.125f);
  EXPECT_EQ(c->notch(), 5);
  EXPECT_EQ(c->marks(), (std::vector<int>{1, 2, 3}));
  // Asks for at least one call, not exactly one, so the number of times a copy may set a value is
  // left open.
  EXPECT_GE(c->levelWrites, 1) << "the copy's value came through the setter";
}
