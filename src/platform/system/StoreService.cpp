/*
 * Unhooks a dying store from the live pointer and gives purchase failures their log wording.
 */
#include "platform/system/StoreService.h"

namespace gb {

StoreService::~StoreService() {
    // A store already replaced leaves its successor live.
    if (current_ == this) current_ = nullptr;
}

const char* StoreService::Describe(StoreFailure failure) {
    switch (failure) {
        case StoreFailure::cancelled: return "cancelled by the player";
        case StoreFailure::error: return "store error";
        case StoreFailure::unknownProduct: return "unknown product";
        case StoreFailure::busy: return "another purchase is open";
    }
    return "failed";
}

}  // namespace gb
