/*
 * Builds small scenes of box colliders, steps the physics a set number of times, and turns contact
 * callbacks into strings a test can compare. A test makes its boxes, adds a recorder to one of
 * them, runs the steps, and then reads the recorder's lists.
 */
#pragma once
// Small scenes for the physics tests: boxes, bodies and a component that writes down every
// contact callback it receives.
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "support/EngineFixture.h"

namespace lbtest {

class ContactRecorder : public lb::Component {
public:
    std::vector<std::string> events;
    std::vector<lb::Collision> collisions;
    int Count(const std::string& e) const {
        // Compares whole strings: after "enter:Ball", Count("enter:Ball") is 1 and Count("enter")
        // is 0.
        int n = 0;
        for (const auto& x : events) n += x == e;
        return n;
    }

protected:
    void OnTriggerEnter(lb::Collider& o) override { events.push_back("enter:" + o.object().name); }
    void OnTriggerStay(lb::Collider& o) override { events.push_back("stay:" + o.object().name); }
    void OnTriggerExit(lb::Collider& o) override { events.push_back("exit:" + o.object().name); }
    void OnCollisionEnter(const lb::Collision& c) override {
        events.push_back("collision:" + c.object->name);
        // Collision entries go into both lists in the same order, so the nth "collision:" string
        // belongs to collisions[n].
        collisions.push_back(c);
    }

public:
    LB_COMPONENT(ContactRecorder, lb::Component, (), ())
};

class PhysicsTest : public EngineTest {
protected:
    lb::SceneObject* Box(const std::string& name, lb::Vector3 pos, lb::Vector3 size, int layer = 0, bool trigger = false) {
        lb::SceneObject* o = Make(name);
        o->transform().SetPosition(pos);
        o->SetLayer(layer);
        auto* b = o->AddComponent<lb::BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        return o;
    }
    lb::PhysicsWorld& world() { return lb::PhysicsWorld::Of(*engine); }
    // One fixed step per frame.
    void Steps(int n) { Frames(n, lb::Engine::kFixedStep); }
};

}  // namespace lbtest
