#pragma once
// Scans every registered MonoCache subclass for engine callbacks it declares itself instead of
// overriding OnEnabled, OnDisabled, Run, FixedRun or LateRun, and logs a coloured diagnostic.
#include <string>

namespace game {

class MonoCacheExceptionsChecker {
public:
    // Operations declared by the class itself, instance ones only, of any visibility.
    static constexpr const char* MethodFlags = "DeclaredOnly | Instance | Public | NonPublic";

    void CheckForExceptions() const;

    static std::string GetExceptionBaseText(const std::string& methodName, const std::string& className);
    static std::string GetWarningBaseText(const std::string& methodName, const std::string& recommendedMethod,
                                          const std::string& className);
    static std::string GetExceptionText(const std::string& methodName, const std::string& recommendedMethod,
                                        const std::string& className);
};

}  // namespace game
