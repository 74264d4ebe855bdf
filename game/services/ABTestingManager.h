#pragma once
// ABTestingManager: assigns the player once per install to one sample of the configured A/B
// test ("<ABVersion>-control" or "<ABVersion>-<sample>", drawn with the world's random source
// and kept under "BN_PLAYER_SAMPLE") and answers which sample the player is in.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class ABTestingManager : public BaseManager {
 public:
  static inline const std::string PLAYER_SAMPLE = "BN_PLAYER_SAMPLE";

  // The player's sample (drawn on first use; in a development build a forced sample wins).
  std::string GetPlayerSample();
  // Whether the player's sample is ConvertSample(a, false) (cached per a).
  bool IsPlayerSample(const std::string& a);
  // Whether the player's sample belongs to the current ABVersion and contains `a`.
  bool IsPlayerSampleContains(const std::string& a);
  // "<v>-control" then "<v>-<s>" per configured sample; empty without configured samples.
  std::vector<std::string> GetABSamples();
  float GetABPercent();
  // Draws r uniformly in [0, 1) from the world's random source and calls GenerateSample(r).
  void GenerateSample();
  // When no sample is stored yet: stores the first sample i with r < GetABPercent() * (i + 1),
  // or "" when no samples are configured.
  void GenerateSample(float r);
  static std::string ConvertSample(const std::string& sample, bool allVersion);
  static bool ABSamplesContain(const std::vector<std::string>& abSamples, const std::string& test);
  static void SetSample(const std::optional<std::string>& sample);
  static std::string GetSample();
  static bool IsSample();

 protected:
  void OnCreate() override;

 private:
  std::map<std::string, bool> _results;
  std::optional<std::string> _sample;
};

}  // namespace Brannoc::Quillkit
