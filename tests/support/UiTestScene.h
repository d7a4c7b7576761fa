// UiTestScene: an engine with an overlay canvas on a given screen, elements placed in
// screen pixels, and pointer input fed through the real input system frame by frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/EventTrigger.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/UiRect.h"
#include "engine/uikit/UiSystem.h"

namespace testing_support {

class UiTestScene {
public:
    static constexpr float Frame = 1.0f / 60.0f;

    explicit UiTestScene(int width = 1080, int height = 1920, bool multiTouch = true) {
        engine::DeviceInfo& device = engine::DeviceInfo::Current();
        device.screenWidth = width;
        device.screenHeight = height;
        device.multiTouchEnabled = multiTouch;
        canvasObject = &engine.GetScene().CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
        Step();
    }

    engine::Engine engine;
    engine::SceneObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;

    engine::InputSystem& Input() { return engine.Service<engine::InputSystem>(); }
    engine::UiSystem& Ui() { return engine.Service<engine::UiSystem>(); }
    engine::EventSystem& Events() { return Ui().Events(); }

    // An object with a rectangle centred on `center` (canvas units from the canvas's
    // bottom left, which are pixels on a 1080 x 1920 screen).
    engine::SceneObject& AddRect(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                                 engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object =
            engine.GetScene().CreateObject(name, &(parent ? *parent : *canvasObject).GetTransform());
        auto& rect = object.AddComponent<engine::UiRect>();
        rect.SetAnchors(engine::Vec2(0.0f), engine::Vec2(0.0f));
        rect.SetSizeDelta(size);
        if (parent) {
            // Centred in canvas space whatever the parent: place through the world.
            const engine::Vec3 world = canvasObject->GetTransform().TransformPoint(
                engine::Vec3(center - canvas->Rect().Size() * 0.5f, 0.0f));
            object.GetTransform().SetPosition(world);
        } else {
            rect.SetAnchoredPosition(center);
        }
        return object;
    }
    // The same with an image, the usual raycast target.
    engine::SceneObject& AddImage(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                                  engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = AddRect(name, center, size, parent);
        object.AddComponent<engine::Image>();
        return object;
    }

    // An event trigger on `object` that writes "name:Kind" into `log` for every kind.
    engine::EventTrigger& Record(engine::SceneObject& object, std::vector<std::string>& log) {
        static constexpr const char* Names[] = {
            "BeginDrag", "Cancel", "Deselect", "Drag", "Drop", "EndDrag", "InitializePotentialDrag",
            "Move", "PointerClick", "PointerDown", "PointerEnter", "PointerExit", "PointerUp",
            "Scroll", "Select", "Submit", "UpdateSelected"};
        auto& trigger = object.AddComponent<engine::EventTrigger>();
        for (int kind = 0; kind < engine::UiEventKindCount; ++kind) {
            auto& entry = trigger.triggers.emplace_back(engine::EventTrigger::Entry{static_cast<engine::UiEventKind>(kind), {}});
            entry.callback.AddListener([&log, name = object.Name(), kind](engine::BaseEventData&) {
                log.push_back(name + ":" + Names[kind]);
            });
        }
        return trigger;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(Frame);
    }
    // Each report is delivered in a frame of its own.
    void Down(float x, float y, int id = 0) { Input().PointerDown(id, x, y); Step(); }
    void Move(float x, float y, int id = 0) { Input().PointerMove(id, x, y); Step(); }
    void Up(float x, float y, int id = 0) { Input().PointerUp(id, x, y); Step(); }
    void Tap(float x, float y, int id = 0) { Down(x, y, id); Up(x, y, id); }
};

}  // namespace testing_support
