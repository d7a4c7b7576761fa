// FinishArea: the end of the course. Its own camera takes over at once and the run is
// cleared two seconds later, whatever happens in between; the character runs on until then.
#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "game/zones/CourseZone.h"

namespace Ostrel::HyperCasualGame {

class FinishArea : public CourseZone {
public:
    static constexpr float ClearDelaySeconds = 2.0f;

    engine::Ref<engine::VirtualCamera> virtualCamera;  // the finish shot; set on the object

    ZoneKind Kind() const override { return {}; }

protected:
    bool IsSpent() const override { return isTouched; }
    void OnActorEntered(GameActor& actor) override;

private:
    bool isTouched = false;
};

}  // namespace Ostrel::HyperCasualGame
