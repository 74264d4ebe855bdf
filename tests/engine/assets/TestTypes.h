/*
 * Gives the content tests a component whose fields span scalars, an enum, a vector, a colour, a
 * list of records, a map, object and component references and two forms of prefab link.
 * RegisterTestTypes ties the names used in JSON to these members in the shared type registry, so a
 * fixture has to call it before loading content that names them. The counters created and
 * seenFriend stay unregistered, because the creation hook fills them for tests to read.
 */
#pragma once
// Component and record types used by the content tests, registered once.
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Engine.h"

namespace test {

enum class Mood { Calm, Scared, Worried };

struct Action {
  std::string name;
  float delay = 0;
  bool isReward = false;
};

class Person : public engine::Component {
 public:
  std::string _name;
  int age = 0;
  float height = 1.8f;
  bool canBeScared = true;
  Mood mood = Mood::Calm;
  engine::Vector3 offset;
  engine::Color shirt;
  std::vector<Action> actions;
  std::map<std::string, int> tally;
  engine::Ref<engine::GameObject> head;
  engine::Ref<Person> friendRef;
  engine::Ref<engine::Transform> anchor;
  engine::PrefabRef effect;
  std::shared_ptr<engine::PrefabAsset> hat;
  int created = 0;
  std::string seenFriend;

 protected:
  void OnCreate() override {
    ++created;
    // references inside the copied tree are resolved before any creation hook runs
    if (friendRef) seenFriend = friendRef->_name;
  }
};

// Runs from fixture SetUp, so the same names are registered again for each test in a process. A
// member left out here is an unknown field to a file that sets it.
inline void RegisterTestTypes() {
  auto& reg = engine::TypeRegistry::Instance();
  reg.Enum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Scared", Mood::Scared}, {"Worried", Mood::Worried}});
  reg.Record<Action>("Action")
      .Field("name", &Action::name)
      .Field("delay", &Action::delay)
      .Field("isReward", &Action::isReward);
  reg.Component<Person>("Person")
      .Field("_name", &Person::_name)
      .Field("age", &Person::age)
      .Field("height", &Person::height)
      .Field("canBeScared", &Person::canBeScared)
      .Field("mood", &Person::mood)
      .Field("offset", &Person::offset)
      .Field("shirt", &Person::shirt)
      .Field("actions", &Person::actions)
      .Field("tally", &Person::tally)
      .Field("head", &Person::head)
      .Field("friendRef", &Person::friendRef)
      .Field("anchor", &Person::anchor)
      .Field("effect", &Person::effect)
      .Field("hat", &Person::hat);
}

}  // namespace test
