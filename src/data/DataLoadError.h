// Thrown when a save file has no usable packed default: the game cannot
// start that file from anything, so the caller at start-up reports it.
#pragma once

#include <stdexcept>
#include <string>

namespace gb {

class DataLoadError : public std::runtime_error {
public:
    explicit DataLoadError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace gb
