#include "data/Extension.h"

#include "data/Utils.h"
#include "platform/scene/Component.h"
#include "platform/system/Log.h"

namespace gb {

RoutineId Extension::StartDelayMethod(Behaviour* mono, float time, std::function<void()> callback) {
    if (!mono) {
        Log::Warning("StartDelayMethod without a behaviour to run it; the call is dropped");
        return 0;
    }
    return mono->StartRoutine(Utils::WaitForSecondsThenExecute(std::move(callback), time));
}

}  // namespace gb
