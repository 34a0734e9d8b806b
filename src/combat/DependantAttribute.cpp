/*
 * Edits the list of related attributes without recalculating; removing one that is not listed does
 * nothing.
 */
#include "combat/DependantAttribute.h"

#include <algorithm>

namespace gb {

void DependantAttribute::AddAttribute(Attribute* attr) { _otherAttributes.push_back(attr); }

void DependantAttribute::RemoveAttribute(Attribute* attr) {
    auto it = std::find(_otherAttributes.begin(), _otherAttributes.end(), attr);
    if (it != _otherAttributes.end()) _otherAttributes.erase(it);
}

}  // namespace gb
