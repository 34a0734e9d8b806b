// A map that can travel through a format that only knows lists: before it is
// written its pairs are copied into `keys` and `values`, and after it is read
// the map is rebuilt from them. The language holders keep their strings in one.
#pragma once

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace gb {

template <typename K, typename V>
class SerializableDictionary : public std::map<K, V> {
public:
    std::vector<K> keys;
    std::vector<V> values;

    /// Copies every pair, in key order, into `keys` and `values`.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [k, v] : *this) {
            keys.push_back(k);
            values.push_back(v);
        }
    }

    /// Rebuilds the map from `keys` and `values`; lists of different lengths
    /// are a broken record and throw.
    void OnAfterDeserialize() {
        this->clear();
        if (keys.size() != values.size()) {
            std::ostringstream message;
            message << "there are " << keys.size() << " keys and " << values.size()
                    << " values after deserialization. Make sure that both key and value types are serializable.";
            throw std::runtime_error(message.str());
        }
        for (size_t i = 0; i < keys.size(); ++i) this->insert_or_assign(keys[i], values[i]);
    }

    /// "key:value" pairs joined by "&", or "Empty!".
    std::string ToString() const {
        if (this->empty()) return "Empty!";
        std::ostringstream out;
        bool first = true;
        for (const auto& [k, v] : *this) {
            if (!first) out << '&';
            first = false;
            out << k << ':' << v;
        }
        return out.str();
    }
};

using DictionaryOfStringAndString = SerializableDictionary<std::string, std::string>;

}  // namespace gb
