#pragma once
// The ritual spot: a trigger volume where the pizza counts as offered once it is dropped in.
#include "game/world/Door.h"

namespace game {

class ExitObryadChecker;

class PizzaChecker : public Component {
public:
    Ref<ExitObryadChecker> exitObryad;

protected:
    void OnTriggerEnter(Collider& other) override;

private:
    MissingFields missing_;

public:
    LB_COMPONENT(PizzaChecker, lb::Component, (exitObryad), ())
};

}  // namespace game
