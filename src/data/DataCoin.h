// "DataCoin.json": the coin and gem balances.
#pragma once

#include "platform/system/Json.h"
#include "platform/system/RecordCheck.h"

namespace gb {

struct DataCoin {
    int coin = 0;
    int gem = 0;

    DataCoin() = default;
    explicit DataCoin(int coin, int gem = 0) : coin(coin), gem(gem) {}

    GB_JSON_RECORD(DataCoin, coin, gem)
};

/// The checks every load of the file runs (see RecordCheck).
void CheckRecord(const Json& j, DataCoin& v, RecordCheck& check);

}  // namespace gb
