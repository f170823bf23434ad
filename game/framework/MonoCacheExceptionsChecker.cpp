/*
 * Walks the class registry and tests the callback bits of each MonoCache subclass against a rule
 * table, logging one message per match. A declared enable or disable callback is logged as an
 * exception, a per-frame, fixed-step or late one as a warning. The text helpers nest colour spans,
 * so the outer colour resumes after an inner one closes.
 */
#include "game/framework/MonoCacheExceptionsChecker.h"

#include "game/framework/ColoredText.h"
#include "game/framework/GlobalUpdate.h"
#include "game/framework/MonoCache.h"

namespace game {

// Ends in "Use " so that GetExceptionText can append the replacement.
std::string MonoCacheExceptionsChecker::GetExceptionBaseText(const std::string& methodName, const std::string& className) {
    using C = ColoredText;
    return C::GetColoredText(C::RedColor, methodName) + " " +
           C::GetColoredText(C::WhiteColor, "can't be implemented in subclass " + C::GetColoredText(C::RedColor, className) +
                                                " of " + C::GetColoredText(C::OrangeColor, "MonoCache") + ". Use ");
}

// Without the tags, OnEnable in a class Door gives: OnEnable can't be implemented in subclass Door
// of MonoCache. Use protected override void OnEnabled()
std::string MonoCacheExceptionsChecker::GetExceptionText(const std::string& methodName, const std::string& recommendedMethod,
                                                         const std::string& className) {
    using C = ColoredText;
    return GetExceptionBaseText(methodName, className) + C::GetColoredText(C::BlueColor, "protected override void") + " " +
           C::GetColoredText(C::OrangeColor, recommendedMethod);
}

std::string MonoCacheExceptionsChecker::GetWarningBaseText(const std::string& methodName, const std::string& recommendedMethod,
                                                           const std::string& className) {
    using C = ColoredText;
    return C::GetColoredText(
        C::WhiteColor, "It is recommended to replace " + C::GetColoredText(C::OrangeColor, methodName) + " method with " +
                           C::GetColoredText(C::BlueColor, "protected override void ") +
                           C::GetColoredText(C::OrangeColor, recommendedMethod) + " in subclass " +
                           C::GetColoredText(C::OrangeColor, className) + " of " + C::GetColoredText(C::OrangeColor, "MonoCache"));
}

void MonoCacheExceptionsChecker::CheckForExceptions() const {
    struct Rule {
        uint8_t bit;
        const char* method;
        const char* replacement;
        bool error;
    };
    // The first two are errors because overriding them replaces the code that subscribes and
    // unsubscribes the object. The other three leave that code intact and only bypass the
    // dispatcher.
    static const Rule rules[] = {
        {kCbOnEnable, GlobalUpdate::OnEnableMethodName, "OnEnabled()", true},
        {kCbOnDisable, GlobalUpdate::OnDisableMethodName, "OnDisabled()", true},
        {kCbUpdate, GlobalUpdate::UpdateMethodName, "Run()", false},
        {kCbFixedUpdate, GlobalUpdate::FixedUpdateMethodName, "FixedRun()", false},
        {kCbLateUpdate, GlobalUpdate::LateUpdateMethodName, "LateRun()", false},
    };
    Log& log = GetLog();
    const ClassInfo& monoCache = MonoCache::StaticClass();
    for (const ClassInfo* cls : ClassRegistry::All()) {
        // MonoCache's own OnEnable and OnDisable are the intended ones.
        if (cls == &monoCache || !cls->IsA(monoCache)) continue;
        for (const Rule& r : rules) {
            if (!(cls->declaredCallbacks & r.bit)) continue;
            if (r.error) log.Exception(GetExceptionText(r.method, r.replacement, cls->name));
            else log.Warning(GetWarningBaseText(r.method, r.replacement, cls->name));
        }
    }
}

}  // namespace game
