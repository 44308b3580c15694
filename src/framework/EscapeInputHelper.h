// The back key: handlers asked in priority order once per frame the key is pressed, and busy keys that make
// the key do nothing while anything declares itself busy.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "framework/SingletonBehaviour.h"

namespace Corvinel::Helpers {

struct PressBackData {
    std::function<bool()> handler;  // true when it consumed the key
    int order = 0;                  // lower is asked first
    int guid = -1;                  // identity for removal; -1 when none is needed
    const void* owner = nullptr;    // identity of the handler itself, so the same one is never listed twice
};

class EscapeInputHelper : public SingletonBehaviour<EscapeInputHelper> {
public:
    std::vector<PressBackData> handlers;  // sorted by order, lowest first
    std::vector<std::string> busys;

    // Replaces any entry of the same owner (or, without an owner, the same guid other than -1), then keeps the
    // list sorted by order; equal orders keep their insertion order.
    void Append(std::function<bool()> handler, int order, int guid = -1, const void* owner = nullptr);
    void Remove(const void* owner);
    void Remove(int guid);
    void Clear() { handlers.clear(); }

    void AppendBusy(const std::string& key);
    void RemoveBusy(const std::string& key);
    void ClearBusy() { busys.clear(); }
    bool IsBusying() const { return !busys.empty(); }

    // Asks the handlers as for a back key, without the busy check.
    void EscapeKeyDown();

    void Update() override;
    std::string TypeName() const override { return "EscapeInputHelper"; }
};

}  // namespace Corvinel::Helpers
