/*
 * Turns controller JSON into an AnimatorController and registers that as a loader with Resources.
 * The loader reads the text, parses it and hands the JSON to a ControllerReader, which works top
 * down: parameters, then each layer's states, then its default state and transitions. That order
 * matters, because conditions refer to parameters and transitions to states by name, and both are
 * stored as indices. Mistakes are reported and counted while reading goes on, and a single one
 * makes the result null.
 */
#include "engine/anim/ControllerLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <typeinfo>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Builds the position labels used in error messages, such as events[2] for the third event.
std::string Indexed(const char* list, size_t i) { return Str(list, "[", i, "]"); }

// Reads one controller. The Read methods fill their target in place and may leave it incomplete
// after a mistake, which is acceptable only because Read discards the whole controller once
// `errors_` is above 0.
class ControllerReader {
 public:
  explicit ControllerReader(std::string file) : file_(std::move(file)) {}

  std::shared_ptr<AnimatorController> Read(const Json& root, const std::string& path) {
    auto c = std::make_shared<AnimatorController>();
    c->path = path;
    c->file = file_;
    if (!root.is_object()) {
      Error("", "", "a controller is a JSON object");
      return nullptr;
    }
    Keys(root, {"kind", "parameters", "layers"}, "", "");
    if (root.contains("parameters")) ReadParameters(root["parameters"], *c);
    // Must come before the layers are read: ReadCondition finds its parameter through this index.
    c->IndexParameters();
    if (!root.contains("layers") || !root["layers"].is_array() || root["layers"].empty()) {
      Error("", "layers", "a controller needs a non-empty array of layers");
    } else {
      const Json& layers = root["layers"];
      // Sized once up front, so each layer is filled in place and keeps the index it has in the
      // file.
      c->layers.resize(layers.size());
      for (size_t i = 0; i < layers.size(); ++i) ReadLayer(layers[i], i, *c, c->layers[i]);
    }
    // Checked only at the end, so one load reports the mistakes of all sections instead of
    // stopping at the first.
    if (errors_ > 0) return nullptr;
    return c;
  }

 private:
  void Error(const std::string& object, const std::string& field, const std::string& message) {
    ++errors_;
    ContentErrors::Report(file_, object, field, message);
  }

  // Unknown keys are mistakes (a misspelt "hasExitTime" would silently change behaviour).
  void Keys(const Json& o, std::initializer_list<const char*> allowed, const std::string& object,
            const std::string& prefix) {
    for (auto it = o.begin(); it != o.end(); ++it) {
      bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
      // The prefix places a nested key: "events[0]." and a misspelt "tme" are reported as the
      // field events[0].tme.
      if (!known) Error(object, prefix + it.key(), "unknown key");
    }
  }

  // Returns true only when `out` was written. A missing optional number gives false without an
  // error, so the caller's default stays; a present but unusable value gives false and an error in
  // either case.
  bool Number(const Json& o, const char* key, double& out, const std::string& object, const std::string& field,
              bool required) {
    if (!o.contains(key)) {
      if (required) Error(object, field, "missing number");
      return false;
    }
    const Json& v = o[key];
    if (!FloatSized(v)) {
      Error(object, field, "expected a finite number within the range of a float, found " + v.dump());
      return false;
    }
    out = v.get<double>();
    return true;
  }

  // Every number of a controller ends up in a float.
  static bool FloatSized(const Json& v) {
    // The type test comes first because get<double>() throws on a non-number. The range test
    // matters because 1e39 is finite as a double but does not fit the float it is later cast to.
    return v.is_number() && std::isfinite(v.get<double>()) &&
           std::fabs(v.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
  }

  // An absent key is no mistake and leaves `out` as it was, so callers can ignore the result and
  // rely on the member's default.
  bool Bool(const Json& o, const char* key, bool& out, const std::string& object, const std::string& field) {
    if (!o.contains(key)) return false;
    if (!o[key].is_boolean()) {
      Error(object, field, "expected true or false, found " + o[key].dump());
      return false;
    }
    out = o[key].get<bool>();
    return true;
  }

  // Unlike Number and Bool, this has no optional form: a missing key, another type and an empty
  // string are all errors.
  bool String(const Json& o, const char* key, std::string& out, const std::string& object, const std::string& field) {
    if (!o.contains(key) || !o[key].is_string() || o[key].get<std::string>().empty()) {
      Error(object, field,
            o.contains(key) ? "expected a non-empty string, found " + o[key].dump() : Str("missing \"", key, "\""));
      return false;
    }
    out = o[key].get<std::string>();
    return true;
  }

  void ReadParameters(const Json& list, AnimatorController& c) {
    if (!list.is_array()) {
      Error("", "parameters", "expected an array of parameters");
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& p = list[i];
      std::string object = Indexed("parameters", i);
      if (!p.is_object()) {
        Error(object, "", "a parameter is an object {name, type, default}");
        continue;
      }
      Keys(p, {"name", "type", "default"}, object, "");
      AnimatorParameter param;
      // A parameter skipped here or for its type never reaches the list, so conditions that name
      // it are reported as well. Such follow-up errors disappear with the first mistake.
      if (!String(p, "name", param.name, object, "name")) continue;
      object = "parameter " + param.name;
      // A duplicate is reported but still appended; the counted error already keeps the controller
      // from loading.
      for (const auto& other : c.parameters)
        if (other.name == param.name) Error(object, "name", "a parameter of this name already exists");
      // A missing type or one that is not a string becomes text that matches no branch below, so
      // it ends in the same error as an unknown type.
      std::string type = p.contains("type") && p["type"].is_string() ? p["type"].get<std::string>() : "";
      if (type == "trigger")
        param.type = AnimatorParameterType::Trigger;
      else if (type == "bool")
        param.type = AnimatorParameterType::Bool;
      else if (type == "int")
        param.type = AnimatorParameterType::Int;
      else if (type == "float")
        param.type = AnimatorParameterType::Float;
      else {
        Error(object, "type",
              "expected trigger, bool, int or float, found " + (p.contains("type") ? p["type"].dump() : "nothing"));
        continue;
      }
      if (p.contains("default")) {
        const Json& d = p["default"];
        // Defaults must match the JSON type exactly: bools and triggers take true or false, not 0
        // or 1, and an int takes 2 but not 2.0, which JSON parsing yields as a floating-point
        // number. A float accepts both forms.
        bool boolean = param.type == AnimatorParameterType::Trigger || param.type == AnimatorParameterType::Bool;
        if (boolean && d.is_boolean())
          param.defaultValue = d.get<bool>() ? 1 : 0;
        else if (param.type == AnimatorParameterType::Int && d.is_number_integer() && FloatSized(d))
          param.defaultValue = d.get<double>();
        else if (param.type == AnimatorParameterType::Float && FloatSized(d))
          param.defaultValue = d.get<double>();
        else
          Error(object, "default", Str("expected a default of type ", type, ", found ", d.dump()));
      }
      c.parameters.push_back(param);
    }
  }

  // Reads the states before the default state and the transitions, since both look states up by
  // name in `layer.states`.
  void ReadLayer(const Json& l, size_t index, const AnimatorController& c, AnimatorLayer& layer) {
    std::string object = Indexed("layers", index);
    if (!l.is_object()) {
      Error(object, "", "a layer is an object {name, weight, defaultState, states, transitions}");
      return;
    }
    Keys(l, {"name", "weight", "defaultState", "states", "transitions"}, object, "");
    // Errors from here on carry the layer's name; until it is known they carry its position, such
    // as layers[0].
    if (String(l, "name", layer.name, object, "name")) object = layer.name;
    double w = 1;
    if (Number(l, "weight", w, object, "weight", false)) {
      if (w < 0 || w > 1) Error(object, "weight", "a layer weight lies in [0, 1]");
      // Clamped even after the error above, so the stored weight stays within [0, 1] while the
      // rest of the layer is read.
      layer.weight = static_cast<float>(std::clamp(w, 0.0, 1.0));
    }
    if (!l.contains("states") || !l["states"].is_array() || l["states"].empty()) {
      Error(object, "states", "a layer needs a non-empty array of states");
      return;
    }
    const Json& states = l["states"];
    // States are filled in place, so a state's index equals its position in the file even when an
    // earlier one is faulty. Transitions store these indices.
    layer.states.resize(states.size());
    for (size_t i = 0; i < states.size(); ++i) {
      ReadState(states[i], object, i, layer.states[i]);
      // Compares with earlier states only, so each clashing pair is reported once. Names that
      // could not be read are left out, as their own error is already counted.
      for (size_t j = 0; j < i; ++j)
        if (!layer.states[i].name.empty() && layer.states[j].name == layer.states[i].name)
          Error(object + "/" + layer.states[i].name, "name", "a state of this name already exists in the layer");
    }
    std::string def;
    if (String(l, "defaultState", def, object, "defaultState")) {
      layer.defaultState = layer.FindState(def);
      if (layer.defaultState < 0) {
        Error(object, "defaultState", "no state named \"" + def + "\"");
        // Replaces the -1 from FindState with a valid index, which is safe to keep because the
        // list of states is not empty here.
        layer.defaultState = 0;
      }
    }
    if (l.contains("transitions")) {
      const Json& list = l["transitions"];
      if (!list.is_array()) {
        Error(object, "transitions", "expected an array of transitions");
        return;
      }
      // Each transition appends its index to a state or to the any-state list in reading order,
      // which is the order in which Choose tries them.
      for (size_t i = 0; i < list.size(); ++i) ReadTransition(list[i], object, i, c, layer);
    }
  }

  // Fills one state. The name is read first so that later messages can use it, and the length
  // before the events, whose times are checked against it.
  void ReadState(const Json& s, const std::string& layerName, size_t index, AnimatorState& state) {
    std::string object = layerName + "/" + Indexed("states", index);
    if (!s.is_object()) {
      Error(object, "", "a state is an object {name, length, loop, speed, events, curves}");
      return;
    }
    if (String(s, "name", state.name, object, "name")) object = layerName + "/" + state.name;
    Keys(s, {"name", "length", "loop", "speed", "events", "curves"}, object, "");
    double v = 0;
    // Without a usable length the state keeps its default of 1 second, and that is then the limit
    // for its events.
    if (Number(s, "length", v, object, "length", false)) {
      if (v < 0)
        Error(object, "length", "a state length is >= 0 seconds");
      else
        state.length = static_cast<float>(v);
    }
    if (Number(s, "speed", v, object, "speed", false)) {
      if (v < 0)
        Error(object, "speed", "a state speed is >= 0");
      else
        state.speed = static_cast<float>(v);
    }
    Bool(s, "loop", state.loop, object, "loop");
    // Playing a looping state divides by its length to count loops, so a zero length is refused
    // here rather than handled during playback.
    if (state.loop && !(state.length > 0)) Error(object, "loop", "a looping state needs a length > 0");
    if (s.contains("events")) {
      const Json& list = s["events"];
      if (!list.is_array())
        Error(object, "events", "expected an array of events");
      else
        for (size_t i = 0; i < list.size(); ++i) ReadEvent(list[i], object, Indexed("events", i), state);
      // Events fire in list order within a loop, so they need ascending times. The stable sort
      // keeps the authored order of events that share a time.
      std::stable_sort(state.events.begin(), state.events.end(),
                       [](const AnimationEventDesc& a, const AnimationEventDesc& b) { return a.time < b.time; });
    }
    if (s.contains("curves")) {
      const Json& list = s["curves"];
      if (!list.is_array())
        Error(object, "curves", "expected an array of curves");
      else
        for (size_t i = 0; i < list.size(); ++i) ReadCurve(list[i], object, Indexed("curves", i), state);
    }
  }

  void ReadEvent(const Json& e, const std::string& object, const std::string& field, AnimatorState& state) {
    if (!e.is_object()) {
      Error(object, field, "an event is an object {time, method}");
      return;
    }
    Keys(e, {"time", "method"}, object, field + ".");
    AnimationEventDesc ev;
    double t = 0;
    bool ok = Number(e, "time", t, object, field + ".time", true);
    // The length was rounded to a float, so an event at the very end can lie just beyond it: 0.7
    // becomes about 0.69999999. The small tolerance accepts an event at 0.7 there.
    if (ok && (t < 0 || t > state.length + 1e-6)) {
      Error(object, field + ".time", Str("the time ", t, " lies outside the state [0, ", state.length, "]"));
      ok = false;
    }
    // String stands before `ok` so that it runs even after a bad time, and both mistakes of one
    // event are reported together.
    ok = String(e, "method", ev.method, object, field + ".method") && ok;
    // Pulls an event accepted by the tolerance back onto the length. A non-looping state fires
    // nothing later than its length, so the event would otherwise never fire.
    ev.time = static_cast<float>(std::min(t, static_cast<double>(state.length)));
    if (ok) state.events.push_back(ev);
  }

  void ReadCurve(const Json& cv, const std::string& object, const std::string& field, AnimatorState& state) {
    if (!cv.is_object()) {
      Error(object, field, "a curve is an object {path, property, keys}");
      return;
    }
    Keys(cv, {"path", "property", "keys"}, object, field + ".");
    TransformCurve curve;
    // The path is optional: leaving it out is no mistake, while a path that is not a string is.
    if (cv.contains("path") && cv["path"].is_string())
      curve.path = cv["path"].get<std::string>();
    else if (cv.contains("path"))
      Error(object, field + ".path", "expected a relative object path");
    std::string prop = cv.contains("property") && cv["property"].is_string() ? cv["property"].get<std::string>() : "";
    if (prop == "position")
      curve.property = CurveProperty::Position;
    else if (prop == "euler")
      curve.property = CurveProperty::Euler;
    else if (prop == "scale")
      curve.property = CurveProperty::Scale;
    else
      Error(object, field + ".property", "expected position, euler or scale");
    // After this error the curve is dropped, whereas a wrong path or property is only reported and
    // the keys are still checked.
    if (!cv.contains("keys") || !cv["keys"].is_array() || cv["keys"].empty()) {
      Error(object, field + ".keys", "a curve needs a non-empty array of keys");
      return;
    }
    const Json& keys = cv["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
      std::string kf = field + "." + Indexed("keys", i);
      const Json& k = keys[i];
      double t = 0;
      // The object test must come first, because Number looks up a key in `k`. Number reports its
      // own failure, so only the other case needs a message here.
      if (!k.is_object() || !Number(k, "time", t, object, kf + ".time", true)) {
        if (!k.is_object()) Error(object, kf, "a key is an object {time, value}");
        continue;
      }
      Keys(k, {"time", "value"}, object, kf + ".");
      // A missing value becomes JSON null, which fails the array test below and so shares its
      // error message.
      const Json& v = k.contains("value") ? k["value"] : Json();
      // The size is checked before the elements, so [1, 2] fails at once and v[0] to v[2] exist
      // when the key is built.
      bool vec = v.is_array() && v.size() == 3 && std::all_of(v.begin(), v.end(), FloatSized);
      if (!vec) {
        Error(object, kf + ".value", "expected [x, y, z] of numbers within the range of a float");
        continue;
      }
      curve.keys.push_back({static_cast<float>(t),
                            {static_cast<float>(v[0].get<double>()), static_cast<float>(v[1].get<double>()),
                             static_cast<float>(v[2].get<double>())}});
    }
    // Sample walks the keys in ascending order and interpolates between neighbours, so keys may be
    // authored in any order but must be stored sorted. Keys with equal times keep their authored
    // order.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
    state.curves.push_back(std::move(curve));
  }

  // Resolves one transition against the states and parameters already read and stores it only when
  // every reference in it was found. `ok` tracks that, while `errors_` also counts faults such as
  // a negative duration.
  void ReadTransition(const Json& t, const std::string& layerName, size_t index, const AnimatorController& c,
                      AnimatorLayer& layer) {
    std::string object = layerName + "/" + Indexed("transitions", index);
    if (!t.is_object()) {
      Error(object, "", "a transition is an object {from, to, conditions, hasExitTime, exitTime, duration}");
      return;
    }
    std::string from, to;
    // Looks at both ends before they are validated, so that every message about this transition
    // can say, for example, "Base/Idle -> Walk" instead of giving its position.
    bool named = t.contains("from") && t["from"].is_string() && t.contains("to") && t["to"].is_string();
    if (named) object = layerName + "/" + t["from"].get<std::string>() + " -> " + t["to"].get<std::string>();
    Keys(t, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf"}, object, "");
    AnimatorTransition tr;
    bool ok = true;
    if (String(t, "from", from, object, "from")) {
      tr.from = from == "Any" ? -1 : layer.FindState(from);
      // -1 stands both for any state and for a name that was not found, so the text itself has to
      // be compared. "Any" is therefore reserved: a state of that name cannot be given as a source
      // by name.
      if (from != "Any" && tr.from < 0) {
        Error(object, "from", "no state named \"" + from + "\" in the layer");
        ok = false;
      }
    } else {
      ok = false;
    }
    if (String(t, "to", to, object, "to")) {
      tr.to = layer.FindState(to);
      if (tr.to < 0) {
        Error(object, "to", "no state named \"" + to + "\" in the layer");
        ok = false;
      }
    } else {
      ok = false;
    }
    Bool(t, "hasExitTime", tr.hasExitTime, object, "hasExitTime");
    Bool(t, "canTransitionToSelf", tr.canTransitionToSelf, object, "canTransitionToSelf");
    double v = 0;
    if (Number(t, "exitTime", v, object, "exitTime", false)) {
      if (v < 0) Error(object, "exitTime", "an exit time is a normalized time >= 0");
      tr.exitTime = static_cast<float>(v);
    }
    if (Number(t, "duration", v, object, "duration", false)) {
      if (v < 0) Error(object, "duration", "a transition duration is >= 0 seconds");
      // A negative duration is reported and stored as 0, which Enter treats as a switch without a
      // cross-fade.
      tr.duration = static_cast<float>(std::max(0.0, v));
    }
    if (t.contains("conditions")) {
      const Json& list = t["conditions"];
      if (!list.is_array()) {
        Error(object, "conditions", "expected an array of conditions");
      } else {
        for (size_t i = 0; i < list.size(); ++i) {
          AnimatorCondition cond;
          if (ReadCondition(list[i], object, Indexed("conditions", i), c, cond))
            tr.conditions.push_back(cond);
          else
            ok = false;
        }
      }
    }
    // Without this rule the transition would fire on the first step that tries it, as an empty
    // condition list holds. Testing `ok` avoids a second, misleading message when a condition was
    // present but faulty.
    if (!tr.hasExitTime && tr.conditions.empty() && ok)
      Error(object, "conditions", "a transition without an exit time needs at least one condition");
    // Leaves the transition out because its state indices may be -1 or a condition may be missing;
    // the code below uses `from` as an index.
    if (!ok) return;
    // Taken from the stored list and not from `index`, which runs ahead once a faulty transition
    // has been left out.
    int i = static_cast<int>(layer.transitions.size());
    layer.transitions.push_back(tr);
    if (tr.from < 0)
      layer.anyStateTransitions.push_back(i);
    else
      layer.states[static_cast<size_t>(tr.from)].transitions.push_back(i);
  }

  // Fills `cond` and returns true only when parameter, mode and threshold fit together; every
  // false return has reported an error, so the caller adds none.
  bool ReadCondition(const Json& j, const std::string& object, const std::string& field, const AnimatorController& c,
                     AnimatorCondition& cond) {
    if (!j.is_object()) {
      Error(object, field, "a condition is an object {param, mode, threshold}");
      return false;
    }
    Keys(j, {"param", "mode", "threshold"}, object, field + ".");
    std::string name;
    if (!String(j, "param", name, object, field + ".param")) return false;
    cond.parameter = c.FindParameter(name);
    if (cond.parameter < 0) {
      Error(object, field + ".param", "no parameter named \"" + name + "\"");
      return false;
    }
    // The parameter's type decides which modes are allowed and whether a threshold is required, so
    // it is needed before either is checked.
    const AnimatorParameter& p = c.parameters[static_cast<size_t>(cond.parameter)];
    std::string mode = j.contains("mode") && j["mode"].is_string() ? j["mode"].get<std::string>() : "";
    static const std::pair<const char*, AnimatorConditionMode> kModes[] = {
        {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
    bool found = false;
    for (const auto& [n, m] : kModes)
      if (mode == n) {
        cond.mode = m;
        found = true;
      }
    // A missing mode ends here too; there is no default mode, although the struct starts out with
    // If.
    if (!found) {
      Error(object, field + ".mode", "expected If, IfNot, Greater, Less, Equals or NotEqual");
      return false;
    }
    bool boolean = p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger;
    bool fits = false;
    switch (cond.mode) {
      case AnimatorConditionMode::If:
        fits = boolean;
        break;
      case AnimatorConditionMode::IfNot:
        fits = p.type == AnimatorParameterType::Bool;
        break;
      case AnimatorConditionMode::Greater:
      case AnimatorConditionMode::Less:
        fits = !boolean;
        break;
      case AnimatorConditionMode::Equals:
      case AnimatorConditionMode::NotEqual:
        fits = p.type == AnimatorParameterType::Int;
        break;
    }
    if (!fits) {
      Error(object, field + ".mode",
            Str("mode ", mode, " does not apply to the ", ParameterTypeName(p.type), " parameter \"", name, "\""));
      return false;
    }
    if (!boolean) {
      if (!Number(j, "threshold", cond.threshold, object, field + ".threshold", true)) return false;
      // Checks the value and not its JSON form: 2.0 is accepted and 2.5 is refused. This is looser
      // than an int parameter's default, which has to be written as an integer.
      if (p.type == AnimatorParameterType::Int && cond.threshold != std::floor(cond.threshold)) {
        Error(object, field + ".threshold", "the int parameter \"" + name + "\" needs a whole threshold");
        return false;
      }
    } else if (j.contains("threshold")) {
      // If and IfNot test against zero and never read a threshold, so one given here is refused
      // instead of being silently ignored.
      Error(object, field + ".threshold",
            "a " + std::string(ParameterTypeName(p.type)) + " condition takes no threshold");
      return false;
    }
    return true;
  }

  std::string file_;
  // Counts for the lifetime of the reader and is not reset by Read, so a reader serves one
  // controller.
  int errors_ = 0;
};

}  // namespace

std::shared_ptr<AnimatorController> ParseAnimatorController(const Json& json, const std::string& file,
                                                            const std::string& path) {
  // A new reader for each call starts the error count at 0, so mistakes in one controller cannot
  // make the next one fail.
  ControllerReader reader(file);
  return reader.Read(json, path);
}

void RegisterControllerLoader() {
  Resources::RegisterLoader(typeid(AnimatorController), "controller", {".json"}, "controller",
                            [](const std::string& absoluteFile, const std::string& path) -> std::shared_ptr<Asset> {
                              // With an error_code, relative() reports failure through `ec`
                              // instead of throwing. The relative name is what content errors
                              // show; if it cannot be formed, the path the asset was requested by
                              // takes its place.
                              std::error_code ec;
                              std::string rel =
                                  std::filesystem::relative(absoluteFile, Resources::ContentDir(), ec).generic_string();
                              if (ec) rel = path;
                              bool ok = false;
                              std::string text = Resources::ReadTextFile(absoluteFile, &ok);
                              if (!ok) {
                                ContentErrors::Report(rel, "", "", "cannot read the file");
                                return nullptr;
                              }
                              Json j;
                              if (!ParseContentJson(text, rel, j)) return nullptr;
                              // Passes on null when the reader counted an error, the same answer
                              // as for an unreadable file or text that does not parse.
                              return ParseAnimatorController(j, rel, path);
                            });
}

}  // namespace engine
