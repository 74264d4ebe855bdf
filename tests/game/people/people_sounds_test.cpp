// The sound entry points that the people's animation clips call, and their wiring in the clips.
#include <functional>

#include "game/notebook/AnimBookAction.h"
#include "game/people/AnimationBubble.h"
#include "game/people/CharacterInteractionSounds.h"
#include "tests/game/people/people_fixture.h"

using namespace Brannoc;
using GodGame::CharacterInteractionSounds;

namespace {

// Each test builds a small level, sets off sound methods on a person or a bubble, and reads the
// audio journal to see which clips were played, how loud and at what pitch. The rows of kEntries
// drive SoundEntries: a row builds one person, calls one method by name through Call, and compares
// just the shots added by that call. The other tests call the component directly or let an
// animation reach it. A frame has to run before the voice is relied on, because the component
// copies isMan when it starts.
class Sounds : public test::NotebookScene {
 protected:
  CharacterInteractionSounds* SoundsOf(const char* name) {
    CharacterInteraction* p = Person(name);
    return p ? p->GetComponent<CharacterInteractionSounds>() : nullptr;
  }
  // Every journaled one-shot: clip, volume, pitch.
  std::vector<engine::AudioJournalEntry> Shots() {
    // Nothing here clears the journal, so the result also holds earlier shots. A caller that wants
    // one call's sounds takes the size first and indexes from there.
    std::vector<engine::AudioJournalEntry> out;
    for (const auto& e : world.System<engine::AudioSystem>().journal().entries())
      if (e.event == "oneshot" || e.event == "play") out.push_back(e);
    return out;
  }
};

struct EntryCase {
  const char* entry;
  bool man;
  std::vector<std::string> clips;  // clip names in order; a trailing '*' matches any number suffix
  float volume;                    // of the first clip
};

std::ostream& operator<<(std::ostream& os, const EntryCase& c) {
  return os << c.entry << (c.man ? " (man)" : " (woman)");
}

void Call(CharacterInteractionSounds* s, const std::string& entry) {
  using S = CharacterInteractionSounds;
  // The lookup uses at(), so a row naming an entry that is not in this table throws instead of
  // passing without a sound.
  static const std::map<std::string, void (S::*)()> table = {{"WringNeckSound", &S::WringNeckSound},
                                                             {"HeartbeatSound", &S::HeartbeatSound},
                                                             {"ShockSound", &S::ShockSound},
                                                             {"StrangledSound", &S::StrangledSound},
                                                             {"VoiceDeath", &S::VoiceDeath},
                                                             {"VoiceWorried", &S::VoiceWorried},
                                                             {"HitSound", &S::HitSound},
                                                             {"Footstep1", &S::Footstep1},
                                                             {"Footstep2", &S::Footstep2}};
  (s->*table.at(entry))();
}

bool Matches(const std::string& clip, const std::string& pattern, int lo, int hi) {
  if (pattern.back() != '*') return clip == pattern;
  std::string base = pattern.substr(0, pattern.size() - 1);
  // A bare name without a number is rejected here, which also keeps stoi from getting an empty
  // string. For "ManDeath6" against "ManDeath*" the base is "ManDeath" and n is 6, accepted when
  // hi is 6.
  if (clip.rfind(base, 0) != 0 || clip.size() == base.size()) return false;
  int n = std::stoi(clip.substr(base.size()));
  return n >= lo && n <= hi;
}

const EntryCase kEntries[] = {
    {"VoiceDeath", true, {"ManDeath*"}, 1},
    {"VoiceDeath", false, {"WomanDeath*"}, 1},
    {"WringNeckSound", true, {"Crack", "ManDeath*"}, 1},
    {"HeartbeatSound", false, {"Heartbeat", "WomanDeath*"}, 1},
    {"ShockSound", true, {"Hit*", "ManDeath*"}, 1},
    {"StrangledSound", false, {"WomanDeath*"}, 1},
    {"HitSound", true, {"Hit*"}, 1},
    {"VoiceWorried", true, {"ManWorried*"}, 1},
    {"VoiceWorried", false, {"WomanWorried*"}, 1},
    {"Footstep1", true, {"Foot1"}, 0.5f},
    {"Footstep2", true, {"Foot2"}, 0.25f},
};

class SoundEntries : public Sounds, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(SoundEntries, PlayTheirClipsWithNumbersAndPitchesInRange) {
  const EntryCase& c = GetParam();
  std::string flag = c.man ? "true" : "false";
  BuildInline(LevelJson({PersonJson("Kim", 0, 5, {}, ", \"isMan\": " + flag)}));
  world.StepFrames(1);  // the sounds' start step copies isMan
  auto* s = SoundsOf("Kim");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->_isMan, c.man);
  size_t before = Shots().size();
  Call(s, c.entry);
  std::vector<engine::AudioJournalEntry> shots = Shots();
  ASSERT_EQ(shots.size() - before, c.clips.size()) << c;
  for (size_t i = 0; i < c.clips.size(); ++i) {
    const auto& e = shots[before + i];
    // The highest number depends on the clip family: 6 for ManDeath, 4 for WomanDeath, 3 for the
    // other numbered clips. Names without a star, such as "Crack", are compared whole and ignore
    // it.
    int hi = c.clips[i].rfind("ManDeath", 0) == 0 ? 6 : (c.clips[i].rfind("WomanDeath", 0) == 0 ? 4 : 3);
    EXPECT_TRUE(Matches(e.clip, c.clips[i], 1, hi)) << c << ": " << e.clip << " is not " << c.clips[i];
  }
  EXPECT_FLOAT_EQ(shots[before].volume, c.volume) << c;
  for (size_t i = before; i < shots.size(); ++i) {
    const std::string& clip = shots[i].clip;
    bool fixedPitch = clip == "Crack" || clip == "Heartbeat";
    // Equal bounds demand a pitch of exactly 1 for Crack and Heartbeat. Foot2 may drop to 0.3,
    // while the remaining clips stay within 0.8 to 1.2.
    float lo = fixedPitch ? 1.0f : (clip == "Foot2" ? 0.3f : 0.8f);
    float hi = fixedPitch ? 1.0f : 1.2f;
    EXPECT_TRUE(shots[i].pitch >= lo && shots[i].pitch <= hi) << clip << " pitch " << shots[i].pitch;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryEntryPoint, SoundEntries, ::testing::ValuesIn(kEntries));

TEST_F(Sounds, VoiceWorriedSpeaksOnlyOnce) {
  BuildInline(LevelJson({PersonJson("Kim", 0, 5)}));
  world.StepFrames(1);
  auto* s = SoundsOf("Kim");
  ASSERT_TRUE(s);
  s->VoiceWorried();
  // Half a second is far beyond the 0.03 s spacing of a clip, so a missing second play comes from
  // the _isWorried latch and not from the spacing.
  world.StepSeconds(0.5);
  s->VoiceWorried();
  EXPECT_TRUE(s->_isWorried);
  EXPECT_EQ(PlaysStartingWith("ManWorried"), 1);
}

TEST_F(Sounds, NumberedClipsCoverTheirWholeRange) {
  BuildInline(LevelJson({PersonJson("Kim", 0, 5)}));
  world.StepFrames(1);
  auto* s = SoundsOf("Kim");
  std::set<std::string> seen;
  // If the three clips are equally likely, 200 draws make a missed one practically impossible.
  // Comparing whole sets also catches a number outside 1 to 3.
  for (int i = 0; i < 200; ++i) {
    s->HitSound();
    world.StepSeconds(0.05);  // past the 0.03 s spacing of a clip
  }
  for (const auto& e : Shots()) seen.insert(e.clip);
  EXPECT_EQ(seen, (std::set<std::string>{"Hit1", "Hit2", "Hit3"}));
}

TEST_F(Sounds, TheHeartAttackClipCallsTheHeartbeat) {
  // The clip's event reaches the sounds component through the animator.
  BuildMap("Maps/Notebook/Map1");
  CharacterInteraction* max = Person("Max");
  ASSERT_TRUE(max);
  Play();
  world.StepFrames(2);
  ActionOf(max, "Heart")->Action();
  world.StepSeconds(1.0);
  EXPECT_EQ(Plays("Heartbeat"), 1);
  // HeartbeatSound plays the death voice itself, so one clip event accounts for both sounds.
  EXPECT_EQ(PlaysStartingWith("ManDeath"), 1);
}

TEST_F(Sounds, WalkingClipsStepWithBothFeet) {
  BuildInline(LevelJson({PersonJson("Kim", 0, 5)}));
  Person("Kim")->PlayAnim("walk");
  world.StepSeconds(2.1);
  // Two plays of each foot show that the steps recur, without fixing the exact cadence of the
  // walk.
  EXPECT_GE(Plays("Foot1"), 2);
  EXPECT_GE(Plays("Foot2"), 2);
}

TEST_F(Sounds, BubbleFootstep) {
  BuildInline(LevelJson({}, {}, {"{\"name\": \"Bubble\", \"components\": [{\"type\": \"AnimationBubble\"}]}"}));
  auto* bubble = world.FindObjectOfType<AnimationBubble>();
  ASSERT_TRUE(bubble);
  bubble->Footstep2();
  auto shots = Shots();
  ASSERT_EQ(shots.size(), 1u);
  // The bubble's Footstep2 has its own clip and volume: "Foot" at 0.5, where a person's plays
  // "Foot2" at 0.25.
  EXPECT_EQ(shots[0].clip, "Foot");
  EXPECT_FLOAT_EQ(shots[0].volume, 0.5f);
  EXPECT_TRUE(shots[0].pitch >= 0.8f && shots[0].pitch <= 1.2f);
}

}  // namespace
