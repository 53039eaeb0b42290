// Lets the owner of a row of page dots refuse a change of page.
#pragma once

class TPointPageShowerListener {
public:
    virtual ~TPointPageShowerListener() = default;
    virtual bool CanChangePage() { return true; }
};
