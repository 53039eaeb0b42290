// Derive from it to forbid copying; it holds nothing and adds no virtual operations.
#pragma once

class TUncopyable {
public:
    TUncopyable(const TUncopyable&) = delete;
    TUncopyable& operator=(const TUncopyable&) = delete;

protected:
    TUncopyable() = default;
    ~TUncopyable() = default;
};
