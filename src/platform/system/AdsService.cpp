/*
 * Destroying the live service clears the pointer; destroying another leaves it.
 */
#include "platform/system/AdsService.h"

namespace gb {

AdsService::~AdsService() {
    if (current_ == this) current_ = nullptr;
}

}  // namespace gb
