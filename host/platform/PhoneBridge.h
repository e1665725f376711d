#pragma once
// PhoneBridge: our own stand-in for the phone platform's Java classes.
//
// The game reaches a few phone classes by name (the package manager's installed-package query, a quit
// helper plugin). On this host there is no Java: the bridge records every call (class, method, text
// arguments) so tests and logs can see what the game asked for, and answers it — the installed-package
// query from a configurable set, any other call from a handler registered for its class and method,
// else with "". Main thread only.

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host
{

struct BridgeCall
{
    std::string className;
    std::string method;
    std::vector<std::string> args;

    bool operator==(const BridgeCall&) const = default;
};

class PhoneBridge
{
public:
    using Handler = std::function<std::string(const std::vector<std::string>& args)>;

    // Whether the app with this package name is installed (recorded as the package manager's
    // getPackageInfo call).
    bool IsPackageInstalled(std::string_view package);
    void SetInstalledPackages(std::set<std::string, std::less<>> packages)
    {
        m_installed = std::move(packages);
    }
    void AddInstalledPackage(std::string package) { m_installed.insert(std::move(package)); }

    // Records the call and returns the registered handler's answer, or "" when there is none.
    std::string Call(std::string_view className, std::string_view method, std::vector<std::string> args = {});
    // Answers calls of className.method (the app wires, e.g., a quit helper to AppServices::Quit).
    void SetHandler(std::string className, std::string method, Handler handler);

    // The calls made so far, the first kMaxRecordedCalls of them: a long session must not grow with
    // every query.
    const std::vector<BridgeCall>& Calls() const { return m_calls; }
    static constexpr std::size_t kMaxRecordedCalls = 1000;
    void ClearCalls() { m_calls.clear(); }

    static constexpr const char* kPackageManagerClass = "android.content.pm.PackageManager";

private:
    std::set<std::string, std::less<>> m_installed;
    std::map<std::pair<std::string, std::string>, Handler> m_handlers;
    void Record(BridgeCall call);

    std::vector<BridgeCall> m_calls;
};

} // namespace host
