#pragma once
// A phone's host code as a test scripts it: every call is recorded, and each method answers what the test set for
// it (a failure by default, as a host without that method would).
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/platform/QKNativeBridge.h"

namespace nf::test {

class ScriptedHost final : public NativeHost {
public:
    struct Call {
        std::string className, method;
        BridgeList list;
        std::optional<BridgeNamed> named;
        std::string signature;
    };

    /// What the method (of any class) answers from now on.
    void answer(const std::string& method, BridgeResult result) { answers_[method] = std::move(result); }
    void answerText(const std::string& method, std::string text) { answer(method, {true, std::move(text)}); }
    void answerNumber(const std::string& method, double value) { answer(method, {true, value}); }
    void fail(const std::string& method, int code = -3) { answer(method, {false, double(code)}); }

    BridgeResult callAndroid(const std::string& classPath, const std::string& method, const BridgeList& args,
                             const std::string& signature) override {
        calls.push_back({classPath, method, args, std::nullopt, signature});
        return result(method);
    }
    BridgeResult callIos(const std::string& className, const std::string& method,
                         const std::optional<BridgeNamed>& args) override {
        calls.push_back({className, method, {}, args, {}});
        return result(method);
    }

    /// The methods called, in order.
    std::vector<std::string> methods() const {
        std::vector<std::string> out;
        for (const auto& call : calls) out.push_back(call.method);
        return out;
    }
    const Call* last(const std::string& method) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->method == method) return &*it;
        return nullptr;
    }

    std::vector<Call> calls;

private:
    BridgeResult result(const std::string& method) const {
        const auto it = answers_.find(method);
        return it == answers_.end() ? BridgeResult{false, -3.0} : it->second;
    }
    std::map<std::string, BridgeResult> answers_;
};

}  // namespace nf::test
