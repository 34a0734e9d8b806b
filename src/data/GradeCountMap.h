// Counts per item grade that remember the order in which grades first
// appeared: the bag shows its rows in that order.
#pragma once

#include <utility>
#include <vector>

#include "core/EnumControl.h"

namespace gb {

class GradeCountMap {
public:
    using Entry = std::pair<TypeItemDetail, int>;

    /// Adds one to `grade`, which starts at 1 the first time it is seen.
    void Add(TypeItemDetail grade) {
        for (Entry& e : entries_)
            if (e.first == grade) {
                ++e.second;
                return;
            }
        entries_.emplace_back(grade, 1);
    }
    /// The count of `grade`, 0 if it was never added.
    int Count(TypeItemDetail grade) const {
        for (const Entry& e : entries_)
            if (e.first == grade) return e.second;
        return 0;
    }
    /// Number of distinct grades.
    int size() const { return static_cast<int>(entries_.size()); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace gb
