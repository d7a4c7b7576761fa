// A contact notification that throws is logged once under its component and counted; the
// other components and the other side of the contact still hear of it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/Rigidbody.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// Drops a box onto the ground twice, once with the ground as a trigger and once as a solid box.
// The faller carries a listener that throws and one that takes notes, while the ground has a
// note-taker alone. Both note-takers write to one list, so its order is the order of delivery.
// After the steps, the log, the fault count and the notes are compared with the case's row.
class FailingContact : public Component, public ContactListener {
public:
    void OnTriggerEntered(Collider&) override { throw std::runtime_error("trigger"); }
    void OnCollisionEntered(const Collision&) override { throw std::runtime_error("collision"); }
};

class ContactNotes : public Component, public ContactListener {
public:
    explicit ContactNotes(Lines& notes) : notes_(notes) {}
    void OnTriggerEntered(Collider& other) override { Note("trigger", other); }
    // The record's collider is that of the other object, as seen from this listener.
    void OnCollisionEntered(const Collision& collision) override { Note("collision", *collision.collider); }

private:
    void Note(const char* what, const Collider& other) {
        notes_.push_back(GetSceneObject().Name() + " " + what + " " + other.GetSceneObject().Name());
    }
    Lines& notes_;
};

TEST(ContactFault, AThrowIsLoggedOnceAndTheOtherListenersStillHear) {
    struct Case {
        std::string name;
        bool trigger;  // the ground is a trigger: the faller enters it; otherwise it lands
        std::string failure;
        Lines notes;
    };
    const std::vector<Case> cases = {
        {"trigger", true,
         "OnTriggerEntered of faller (engine::(anonymous namespace)::FailingContact) threw std::runtime_error: trigger",
         {"ground trigger faller", "faller trigger ground"}},
        {"collision", false,
         "OnCollisionEntered of faller (engine::(anonymous namespace)::FailingContact) threw std::runtime_error: "
         "collision",
         {"ground collision faller", "faller collision ground"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        // A new engine and log for each case, so the fault count starts again from zero.
        Engine engine;
        Lines notes;
        SceneObject& ground = engine.GetScene().CreateObject("ground");
        // The box is 1 high, so its top face lies at y = 0.
        ground.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>(Vec3(10, 1, 10)).SetTrigger(c.trigger);
        ground.AddComponent<ContactNotes>(notes);
        SceneObject& faller = engine.GetScene().CreateObject("faller");
        // The bottom face starts at 0.3, clear of the ground, so the contact begins during the
        // steps.
        faller.GetTransform().SetPosition(Vec3(0, 0.8f, 0));
        faller.AddComponent<BoxCollider>(Vec3(1.0f));
        faller.AddComponent<Rigidbody>().SetFreezeRotation(true);
        // Sits on the same object as the ContactNotes below, whose note must arrive in spite of
        // the throw.
        faller.AddComponent<FailingContact>();
        faller.AddComponent<ContactNotes>(notes);

        for (int i = 0; i < 30; ++i) engine.Step(0.02f);
        // One line in all, although the boxes may stay in contact for many of the 30 steps.
        EXPECT_EQ(log.errors, (Lines{"callback failed: " + c.failure}));
        EXPECT_EQ(engine.FaultCount(), 1);
        EXPECT_EQ(notes, c.notes);
    }
}

}  // namespace
}  // namespace engine
