/*
 * Turns an ad impression into named journal arguments and a banner position into its name.
 */
#include "engine/sdk/AdTypes.h"

namespace engine {

SdkArgs AdInfo::ToArgs() const {
  SdkArgs a;
  a["adUnitId"] = adUnitId;
  a["adFormat"] = adFormat;
  a["networkName"] = networkName;
  a["networkPlacement"] = networkPlacement;
  a["placement"] = placement;
  a["creativeId"] = creativeId;
  a["revenue"] = revenue;
  return a;
}

const char* BannerPositionName(BannerPosition p) {
  switch (p) {
    case BannerPosition::TopLeft:
      return "TopLeft";
    case BannerPosition::TopCenter:
      return "TopCenter";
    case BannerPosition::TopRight:
      return "TopRight";
    case BannerPosition::Centered:
      return "Centered";
    case BannerPosition::CenterLeft:
      return "CenterLeft";
    case BannerPosition::CenterRight:
      return "CenterRight";
    case BannerPosition::BottomLeft:
      return "BottomLeft";
    case BannerPosition::BottomCenter:
      return "BottomCenter";
    case BannerPosition::BottomRight:
      return "BottomRight";
  }
  // Reached only by a value outside the enumerators, such as a cast integer. With no default case
  // above, a compiler can still warn when a new enumerator is left without a name.
  return "?";
}

}  // namespace engine
