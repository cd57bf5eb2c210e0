// Tells whether an element outlived a handler it called: a handler may free the
// element that called it (a row that rebuilds its own list, for instance).
#pragma once

class TRendererBase;

// Watches stack up as calls nest; the UI thread is the only user.
class TLifeWatch {
public:
    explicit TLifeWatch(const TRendererBase* element);
    ~TLifeWatch();
    TLifeWatch(const TLifeWatch&) = delete;
    TLifeWatch& operator=(const TLifeWatch&) = delete;

    bool Alive() const { return Element != nullptr; }

    // Called by the element's destructor: every watch on it sees it gone.
    static void Forget(const TRendererBase* element);

private:
    const TRendererBase* Element;
    TLifeWatch* Outer;
    static inline TLifeWatch* Innermost = nullptr;
};
