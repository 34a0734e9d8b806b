// Drives several ParaModel strips (its children): each frame it applies the
// end-of-strip tile move to every one of them, so a strip whose own update
// has not run yet this frame is already covered. The strips keep their own
// indices; this driver never writes them.
#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace gb {

class ParaModel;

class ScrollBG : public Behaviour {
public:
    /// The ParaModel of each child, in child order, found before the first frame.
    std::vector<ParaModel*> para;

protected:
    void OnStart() override;
    void OnLateUpdate() override;
};

}  // namespace gb
