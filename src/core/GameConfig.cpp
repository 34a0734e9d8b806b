/*
 * Builds the version label and the store link by joining the fixed application identifier with
 * GB_VERSION and pathRate.
 */
#include "core/GameConfig.h"

namespace gb {

#ifndef GB_VERSION
#define GB_VERSION "0.0.0"
#endif

std::string GameConfig::LOG_GA() { return std::string(kApplicationIdentifier) + " " + GB_VERSION; }

std::string GameConfig::UrlRate() { return pathRate + kApplicationIdentifier; }

std::string GameConfig::UrlMore() { return UrlRate(); }

}  // namespace gb
