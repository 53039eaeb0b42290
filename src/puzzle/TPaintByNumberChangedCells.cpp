/*
 * Appends painted cells, repeats included, until the list would outgrow the board and one flag
 * replaces it.
 */
#include "puzzle/TPaintByNumberChangedCells.h"

void TPaintByNumberChangedCells::NotePainted(size_t cell, size_t cellCount)
{
    if (mAll) return;
    if (mPainted.size() >= cellCount) {
        mPainted.clear();
        mAll = true;
        return;
    }
    mPainted.push_back(cell);
}

void TPaintByNumberChangedCells::Looked()
{
    mAll = false;
    mPainted.clear();
}
