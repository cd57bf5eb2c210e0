// The delivery of one pointer event. Elements removed from the tree while it runs are
// freed when it ends, so that a handler may remove its own element (or one of its
// ancestors) and the delivery still returns through live objects.
#pragma once

#include <memory>
#include <vector>

class TRendererBase;

// Scopes nest as deliveries do (a cancelled press delivers an up inside another event);
// the outermost one frees. The UI thread is the only user.
class TPointerEventScope {
public:
    TPointerEventScope();
    // The outermost scope frees what was retired, in the order it was retired.
    ~TPointerEventScope();
    TPointerEventScope(const TPointerEventScope&) = delete;
    TPointerEventScope& operator=(const TPointerEventScope&) = delete;

    // Takes a removed element: kept until the outermost scope ends, or freed at once when
    // no event is being delivered.
    static void Retire(std::unique_ptr<TRendererBase> element);

private:
    static inline TPointerEventScope* Outermost = nullptr;
    std::vector<std::unique_ptr<TRendererBase>> Retired;
};
