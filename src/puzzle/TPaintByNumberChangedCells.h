// The cells whose look may have changed since a picture of the board last looked at them: those
// strokes painted, or every cell. The list stays shorter than the board: a picture never looked at
// again would let it grow for ever, so past that every cell counts as changed.
#pragma once
#include <cstddef>
#include <vector>

class TPaintByNumberChangedCells {
public:
    void NotePainted(size_t cell, size_t cellCount);
    void NoteAll() { mAll = true; }
    bool IsAll() const { return mAll; }
    const std::vector<size_t>& GetPainted() const { return mPainted; }  // when not all
    void Looked();                                                      // every change taken in

private:
    std::vector<size_t> mPainted;
    bool mAll = true;
};
