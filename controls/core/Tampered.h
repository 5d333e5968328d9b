#pragma once

#include <utility>

// One kind of change the skinning made to a widget the program owns (its
// palette, its style, an attribute), with the program's own value kept from
// before the first change: taking the skin away gives exactly that back, once.
template <typename T>
class TTampered
{
public:
    // Keeps the program's value, unless a change is already recorded.
    void Keep(T programValue)
    {
        if (tampered_)
            return;
        programValue_ = std::move(programValue);
        tampered_ = true;
    }
    bool Tampered() const { return tampered_; }
    // The program's value changed while the change stands: this one is given back.
    void Amend(T programValue)
    {
        if (tampered_)
            programValue_ = std::move(programValue);
    }
    // Hands the program's value to restore when a change is recorded, and forgets it.
    template <typename Restore>
    void GiveBack(Restore&& restore)
    {
        if (!tampered_)
            return;
        tampered_ = false;
        restore(std::as_const(programValue_));
    }

private:
    T programValue_{};
    bool tampered_ = false;
};
