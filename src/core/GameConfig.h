// Build configuration for the advertising and analytics side: package and
// product names, ad unit and analytics identifiers, and the store page link.
// A settings asset read as JSON, not a scene behaviour; nothing in the game
// itself reads it.
#pragma once

#include <string>

#include "platform/system/Json.h"

namespace gb {

class GameConfig {
public:
    bool isConfig = false;
    std::string PackageName;
    std::string ProductName;
    std::string Name;
    std::string ID_BANNER;
    std::string ID_FULL;
    std::string ID_REWARD;
    std::string ID_GA;
    /// Application identifier at the second ad network.
    std::string ID_APP_ADS_SECOND;
    /// Application identifier and display name at the social network.
    std::string ID_APP_SOCIAL;
    std::string NAME_APP_SOCIAL;

    /// Prefix of the store page link; the application identifier follows it.
    static inline std::string pathRate;
    static inline std::string pathMore;

    /// The identifier the platform reports for this application.
    static constexpr const char* kApplicationIdentifier = "com.corvid.gatebreak";

    /// Application identifier + " " + application version.
    static std::string LOG_GA();
    /// Store page of this application.
    static std::string UrlRate();
    /// Same page as UrlRate.
    static std::string UrlMore();

    GB_JSON_RECORD(GameConfig, isConfig, PackageName, ProductName, Name, ID_BANNER, ID_FULL, ID_REWARD, ID_GA,
                   ID_APP_ADS_SECOND, ID_APP_SOCIAL, NAME_APP_SOCIAL)
};

}  // namespace gb
