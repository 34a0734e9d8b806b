// An attribute that keeps a list of other attributes it is related to. The
// list is bookkeeping only: the other attributes do not enter the value.
#pragma once

#include <vector>

#include "combat/Attribute.h"

namespace gb {

class DependantAttribute : public Attribute {
public:
    DependantAttribute(float baseValue, float multiplier) : Attribute(baseValue, multiplier) {}

    /// Appends; duplicates are kept. Not owned.
    void AddAttribute(Attribute* attr);
    /// Removes the first occurrence, if any.
    void RemoveAttribute(Attribute* attr);

    const std::vector<Attribute*>& otherAttributes() const { return _otherAttributes; }

protected:
    std::vector<Attribute*> _otherAttributes;
};

}  // namespace gb
