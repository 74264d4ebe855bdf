/*
 * Changes a JSON input by parsing it into a tree, altering one randomly picked node and writing
 * the tree back over the caller's buffer. MutateJson drives this: it measures the nesting with
 * JsonDepth, parses, lets a Mutation make its one change, renames a marker key if a member was
 * duplicated, and copies the text out. A step that cannot go on hands the untouched input to
 * byteMutation. A Mutation keeps raw pointers into the document, so it serves one Apply call on
 * one document.
 */
#include "fuzz/JsonMutator.h"

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace fuzz {
namespace {

using Json = nlohmann::json;

// Deeper documents are mutated as bytes: the mutation itself (copying, writing) recurses.
constexpr int kMaxTreeDepth = 2000;
// Nesting added by one mutation; deeper trees come from repeated mutations and byte edits.
constexpr int kMaxWrap = 1500;
// The literal is split because \x takes as many hex digits as follow, and the d of duplicate would
// be read as one. The leading control character sorts before ordinary keys, so the duplicate is
// written ahead of the original.
const char* const kDuplicateMarker =
    "\x01"
    "duplicate";

struct Node {
  Json* value;
  int depth;
};

class Mutation {
 public:
  Mutation(unsigned seed, const std::vector<std::string>& dictionary) : rng_(seed), dictionary_(dictionary) {}

  // Returns false when nothing could be changed.
  bool Apply(Json& doc) {
    collect(doc);
    if (nodes_.empty()) return false;
    // The strings already in the document are planted elsewhere in it.
    for (const auto& n : nodes_)
      if (n.value->is_string() && strings_.size() < 256) strings_.push_back(n.value->get<std::string>());
    // The node pointers hold because nothing has changed the tree since collect; after the chosen
    // change they may dangle. The ten cases below are equally likely.
    Node n = nodes_[pick(nodes_.size())];
    switch (pick(10)) {
      case 0:
        return changeType(*n.value);
      case 1:
        return extremeNumber(*n.value);
      case 2:
        return changeString(*n.value);
      case 3:
        return removeMember(*n.value);
      case 4:
        return duplicateMember(*n.value);
      case 5:
        return deepen(*n.value);
      case 6:
        return copyFromElsewhere(*n.value, n.depth);
      case 7:
        return pathSegment(*n.value);
      case 8:
        return plantKey(*n.value);
      default:
        return swapElements(*n.value);
    }
  }

  // The key a duplicated member was given, to be renamed after writing (JSON objects here hold
  // one value per key, so a duplicate key is made in the text).
  const std::string& DuplicateKey() const { return duplicateKey_; }

 private:
  size_t pick(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
  bool coin() { return pick(2) == 0; }

  // Walks with its own stack and not by recursion, so deep nesting costs heap and not call stack.
  // For [1,[2]] it records the outer array at depth 0, the 1 and the inner array at 1, and the 2
  // at depth 2.
  void collect(Json& doc) {
    std::vector<Node> stack{{&doc, 0}};
    while (!stack.empty()) {
      Node n = stack.back();
      stack.pop_back();
      nodes_.push_back(n);
      if (n.value->is_structured())
        for (auto& child : *n.value) stack.push_back({&child, n.depth + 1});
    }
  }

  // With both lists filled, half the picks come from the dictionary, a quarter from the document's
  // own strings and a quarter from the samples.
  std::string plantedString() {
    static const std::string kSamples[] = {
        "",     " ",   "Default", "Untagged", "UI", "Root", "..", "/", "#", "\xc3\xa9t\xc3\xa9", std::string("a\0b", 3),
        "null", "true"};
    if (!dictionary_.empty() && coin()) return dictionary_[pick(dictionary_.size())];
    if (!strings_.empty() && coin()) return strings_[pick(strings_.size())];
    return kSamples[pick(sizeof kSamples / sizeof kSamples[0])];
  }

  // Mostly values at the edges of number types: 2147483648 is one past the 32-bit signed maximum,
  // 1e39 lies beyond a float and 5e-324 is the smallest double above zero. NaN and inf are
  // strings, since JSON has no such numbers. The default gives -8 to 55.
  Json number() {
    switch (pick(16)) {
      case 0:
        return 1099511627776LL;  // 2^40
      case 1:
        return 4294967296LL;  // 2^32
      case 2:
        return 2147483648LL;  // 2^31
      case 3:
        return -2147483649LL;
      case 4:
        return -1;
      case 5:
        return 0;
      case 6:
        return 1e39;
      case 7:
        return -1e39;
      case 8:
        return 1.7976931348623157e308;
      case 9:
        return 5e-324;
      case 10:
        return UINT64_MAX;
      case 11:
        return "NaN";
      case 12:
        return coin() ? "inf" : "-inf";
      case 13:
        return 0.5;
      case 14:
        return coin() ? 256 : 65536;
      default:
        return static_cast<int>(pick(64)) - 8;
    }
  }

  bool changeType(Json& v) {
    switch (pick(7)) {
      case 0:
        v = nullptr;
        break;
      case 1:
        v = coin();
        break;
      case 2:
        v = number();
        break;
      case 3:
        v = plantedString();
        break;
      case 4:
        v = Json::array();
        break;
      case 5:
        v = Json::object();
        break;
      default:
        v = Json::array({std::move(v)});
        break;
    }
    return true;
  }

  // A non-empty array keeps its shape and has one element replaced; anything else, an object
  // included, is replaced whole.
  bool extremeNumber(Json& v) {
    if (v.is_array() && !v.empty()) {  // a vector's component, an index
      v[pick(v.size())] = number();
      return true;
    }
    v = number();
    return true;
  }

  bool changeString(Json& v) {
    switch (pick(4)) {
      case 0:
        v = "";
        break;
      case 1:
        v = std::string(1 + pick(coin() ? 16 : 70000), static_cast<char>('A' + pick(26)));
        break;
      default:
        v = plantedString();
        break;
    }
    return true;
  }

  bool removeMember(Json& v) {
    if (v.is_object() && !v.empty()) {
      auto it = v.begin();
      std::advance(it, static_cast<long>(pick(v.size())));
      v.erase(it);
      return true;
    }
    if (v.is_array() && !v.empty()) {
      v.erase(v.begin() + static_cast<long>(pick(v.size())));
      return true;
    }
    return false;
  }

  // The new member gets a marker key, since an object cannot hold two equal ones: {"a":1} gains a
  // marker member beside a, and MutateJson later writes the marker as a. Half the time its value
  // is a fresh number, so the two can differ. An array just gains a copy of one element.
  bool duplicateMember(Json& v) {
    if (v.is_object() && !v.empty() && duplicateKey_.empty() && !v.contains(kDuplicateMarker)) {
      auto it = v.begin();
      std::advance(it, static_cast<long>(pick(v.size())));
      duplicateKey_ = it.key();
      Json copy = coin() ? it.value() : Json(number());
      v[kDuplicateMarker] = std::move(copy);
      return true;
    }
    if (v.is_array() && !v.empty()) {
      Json copy = v[pick(v.size())];
      v.insert(v.begin() + static_cast<long>(pick(v.size() + 1)), std::move(copy));
      return true;
    }
    return false;
  }

  bool deepen(Json& v) {
    static const int kCounts[] = {1, 2, 8, 64, 512, kMaxWrap};
    int count = kCounts[pick(sizeof kCounts / sizeof kCounts[0])];
    bool asChildren = coin();  // an object tree, or plain arrays
    for (int i = 0; i < count; ++i) {
      // The old value is moved, not copied, so a wrap has a small fixed cost. The object form adds
      // two bracket levels per wrap, the object and its children array: 8 wraps add 16.
      Json outer = asChildren ? Json{{"name", "Nested"}, {"children", Json::array()}} : Json::array();
      (asChildren ? outer["children"] : outer).push_back(std::move(v));
      v = std::move(outer);
    }
    return true;
  }

  bool copyFromElsewhere(Json& v, int depth) {
    // Only shallow subtrees are copied (the copy recurses); a copy onto itself or an ancestor
    // is avoided by copying first.
    std::vector<Node> shallow;
    // Requiring at least v's depth keeps out its ancestors, which lie nearer the root. When that
    // leaves nothing, small containers are allowed, ancestors included, which works because the
    // value is copied before v is written.
    for (const auto& n : nodes_)
      if (n.depth >= depth && n.value != &v && n.depth < 64) shallow.push_back(n);
    if (shallow.empty()) {
      for (const auto& n : nodes_)
        if (n.value->is_structured() && n.value->size() < 64) shallow.push_back(n);
    }
    if (shallow.empty()) return false;
    Json copy = *shallow[pick(shallow.size())].value;
    if (v.is_array() && coin()) {
      v.push_back(std::move(copy));
    } else if (v.is_object() && coin()) {
      v[plantedString()] = std::move(copy);
    } else {
      v = std::move(copy);
    }
    return true;
  }

  // "Root" may become "Root#1", or {"ref":"Root#1"} half the time. A node that is not a string is
  // replaced too, using a planted string as the base.
  bool pathSegment(Json& v) {
    static const char* const kSuffixes[] = {"#0", "#1", "#2",       "#-1", "#99999999999", "#2147483648",
                                            "#",  "#x", "/Missing", "/",   "#1#2"};
    std::string base = v.is_string() ? v.get<std::string>() : plantedString();
    std::string s = base + kSuffixes[pick(sizeof kSuffixes / sizeof kSuffixes[0])];
    if (coin())
      v = Json{{"ref", s}};
    else
      v = s;
    return true;
  }

  bool plantKey(Json& v) {
    if (!v.is_object()) return changeType(v);
    Json value;
    switch (pick(4)) {
      case 0:
        value = number();
        break;
      case 1:
        value = plantedString();
        break;
      case 2:
        value = Json{{"ref", plantedString()}};
        break;
      default:
        value = Json::array({number(), number(), number()});
        break;
    }
    v[plantedString()] = std::move(value);
    return true;
  }

  bool swapElements(Json& v) {
    if (!v.is_array() || v.size() < 2) return changeString(v);
    std::swap(v[pick(v.size())], v[pick(v.size())]);
    return true;
  }

  std::minstd_rand rng_;
  const std::vector<std::string>& dictionary_;
  std::vector<Node> nodes_;
  std::vector<std::string> strings_;
  std::string duplicateKey_;
};

size_t byteMutation(uint8_t* data, size_t size, size_t maxSize) { return LLVMFuzzerMutate(data, size, maxSize); }

}  // namespace

// A backslash skips the byte after it, so an escaped quote does not end the string. {"a":[1,[2]]}
// gives 3.
int JsonDepth(const uint8_t* data, size_t size) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < size; ++i) {
    char c = static_cast<char>(data[i]);
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

size_t MutateJson(uint8_t* data, size_t size, size_t maxSize, unsigned seed,
                  const std::vector<std::string>& dictionary) {
  if (seed % 8 == 0 || JsonDepth(data, size) > kMaxTreeDepth) return byteMutation(data, size, maxSize);
  Json doc = Json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return byteMutation(data, size, maxSize);
  Mutation m(seed, dictionary);
  if (!m.Apply(doc)) return byteMutation(data, size, maxSize);
  // The replace handler turns invalid UTF-8 from a planted string into U+FFFD, where dump would
  // otherwise throw.
  std::string text = doc.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (!m.DuplicateKey().empty()) {
    std::string marker = Json(kDuplicateMarker).dump();
    auto at = text.find(marker);
    if (at != std::string::npos) text.replace(at, marker.size(), Json(m.DuplicateKey()).dump());
  }
  // Checked after the rename, which changes the length: the quoted marker takes 17 characters and
  // "a" takes 3. Until the memcpy, data still holds the original input, so falling back to bytes
  // works even here.
  if (text.size() > maxSize) return byteMutation(data, size, maxSize);
  std::memcpy(data, text.data(), text.size());
  return text.size();
}

}  // namespace fuzz
